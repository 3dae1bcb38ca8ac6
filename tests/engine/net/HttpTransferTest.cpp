/*
 * Exercises HttpTransfer directly, below the frame-driven Http interface. Perform blocks until the
 * transfer ends and returns the outcome, while the callbacks set beforehand take the body, report
 * progress or stop it. Most tests stream into a string in the fixture and then compare what
 * arrived with the error reported. Cancelling is tried before the start, from another thread, from
 * a tick and through the engine's shutdown. A transfer object is good for one Perform.
 */
#include "engine/net/HttpTransfer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "servers/LoopbackServer.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace std::chrono_literals;
using Engine::HttpError;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpTransfer;
using Servers::HttpReply;

constexpr auto kWorkerBound = Engine::TestEngine::kWorkerBound;

// Blocking transfers run on the test's thread: the server answers from its own.
class HttpTransferTest : public testing::Test {
protected:
    HttpRequest Get(const std::string& path) const
    {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    // A transfer whose body goes to `written`, the way a download writes a file.
    HttpTransfer& Sinking(const std::string& path)
    {
        // Replaces any transfer made earlier in the same test, so a reference from a previous call
        // is no longer valid.
        transfer.emplace(Get(path));
        transfer->onData = [this](std::string_view chunk) {
            written.append(chunk);
            // True asks for more data; returning false ends the transfer with SinkFailed.
            return true;
        };
        return *transfer;
    }

    static HttpReply Stalled(HttpReply::Stall stall)
    {
        HttpReply reply = HttpReply::Text(200, "never sent");
        reply.stall = stall;
        return reply;
    }

    // Declared first and so destroyed last, which keeps the server up until the transfer is gone.
    Servers::LoopbackServer server;
    std::optional<HttpTransfer> transfer;
    std::string written;
};

TEST_F(HttpTransferTest, SinkReceivesTheBodyWithProgressUpToItsLength)
{
    const std::string content(300'000, 'c');
    server.Script("/cards.bundle", HttpReply::Text(200, content, "application/octet-stream"));
    HttpTransfer& download = Sinking("/cards.bundle");
    std::vector<std::uint64_t> received;
    std::optional<std::uint64_t> expected;
    // The running count must not fall from one call to the next, and the last one must equal the
    // full 300000 bytes. The total is optional, since a server need not announce a length.
    download.onProgress = [&](std::uint64_t now, std::optional<std::uint64_t> total) {
        received.push_back(now);
        expected = total;
    };

    const HttpResponse response = download.Perform();
    EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
    EXPECT_EQ(written, content);
    // The sink took the bytes, so the response does not hold a second copy of them.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.headers.Get("content-type"), "application/octet-stream");
    ASSERT_FALSE(received.empty());
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    EXPECT_EQ(received.back(), content.size());
    EXPECT_EQ(expected, content.size());
}

TEST_F(HttpTransferTest, ErrorAnswerNeverReachesTheSink)
{
    server.Script("/missing.png", HttpReply::Text(404, "<html>not here</html>"));
    const HttpResponse response = Sinking("/missing.png").Perform();
    // With a sink, an error status is an error of the transfer, unlike the 404 in HttpTest, which
    // completes with None. The page goes to response.body, so a download cannot save an error page
    // as its file.
    EXPECT_EQ(response.error, HttpError::HttpStatus);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.errorMessage, "HTTP 404 Not Found");
    EXPECT_EQ(response.body, "<html>not here</html>");
    EXPECT_EQ(written, "");
}

TEST_F(HttpTransferTest, CutOffBodyIsALostConnection)
{
    HttpReply reply = HttpReply::Text(200, std::string(1000, 'x'));
    // Breaks the connection after 100 of the 1000 bytes.
    reply.closeAfterBodyBytes = 100;
    server.Script("/cut", reply);
    const HttpResponse response = Sinking("/cut").Perform();
    EXPECT_EQ(response.error, HttpError::ConnectionLost);
    // The headers had arrived before the break, so a status of 200 does not prove a complete body;
    // the error has to be checked. Up to 100 bytes may already be in the sink.
    EXPECT_EQ(response.status, 200);
    EXPECT_LE(written.size(), 100u);
}

TEST_F(HttpTransferTest, SinkThatRefusesStopsTheTransfer)
{
    server.Script("/file", HttpReply::Text(200, std::string(1000, 'x')));
    HttpTransfer download(Get("/file"));
    download.onData = [](std::string_view) { return false; };  // a full disk
    EXPECT_EQ(download.Perform().error, HttpError::SinkFailed);
}

TEST_F(HttpTransferTest, TickThatGivesUpEndsAStalledTransfer)
{
    server.Script("/stall", Stalled(HttpReply::Stall::AfterHeaders));
    HttpTransfer& download = Sinking("/stall");
    download.tickInterval = 20ms;
    int ticks = 0;
    // Ticks 1 and 2 return true and tick 3 returns false, which ends the transfer as Cancelled.
    // The count of exactly 3 also shows that no tick follows the refusal.
    download.onTick = [&] { return ++ticks < 3; };  // a watchdog that has seen no progress for three ticks

    const HttpResponse response = download.Perform();
    EXPECT_EQ(response.error, HttpError::Cancelled);
    EXPECT_EQ(ticks, 3);
}

TEST_F(HttpTransferTest, CancelFromAnotherThreadEndsTheTransfer)
{
    server.Script("/stall", Stalled(HttpReply::Stall::BeforeHeaders));
    HttpTransfer& download = Sinking("/stall");
    // Perform blocks this thread, so the cancel has to come from another one. It waits for the
    // server to see the request, so that a running transfer is interrupted.
    std::thread canceller([&] {
        if (server.WaitForRequests(1, kWorkerBound)) download.Cancel();
    });
    const HttpResponse response = download.Perform();
    // Joined before anything can leave the test, since destroying a joinable std::thread
    // terminates the program.
    canceller.join();
    EXPECT_EQ(response.error, HttpError::Cancelled);
}

TEST_F(HttpTransferTest, CancelledBeforeItStartsSendsNothing)
{
    HttpTransfer& download = Sinking("/file");
    // The cancel is remembered, so the Perform that follows gives up before it contacts the
    // server.
    download.Cancel();
    EXPECT_EQ(download.Perform().error, HttpError::Cancelled);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(download.Perform().error, HttpError::InvalidRequest);  // one transfer, one run
}

TEST_F(HttpTransferTest, RedirectToAnotherSchemeIsRefused)
{
    server.Script("/asset", HttpReply::Redirect("file:///etc/passwd"));
    const HttpResponse response = Sinking("/asset").Perform();
    EXPECT_EQ(response.error, HttpError::UnsupportedScheme);
    EXPECT_EQ(written, "");
}

TEST(HttpBackgroundTest, EngineShutdownCancelsBackgroundTransfersAndWaitsForThem)
{
    Servers::LoopbackServer server;
    HttpReply reply;
    reply.stall = HttpReply::Stall::BeforeHeaders;
    server.Script("/stall", reply);
    // Outside the engine's scope because the job still writes to it during the shutdown.
    std::promise<HttpError> ended;
    {
        Engine::TestEngine engine;
        HttpRequest request;
        request.url = server.Url("/stall");
        // The job holds a share of the transfer, which keeps it alive after the local pointer has
        // gone out of scope and while the shutdown is still ending it.
        auto transfer = std::make_shared<HttpTransfer>(request);
        ASSERT_TRUE(Engine::Http::RunInBackground([transfer, &ended] { ended.set_value(transfer->Perform().error); }));
        ASSERT_TRUE(server.WaitForRequests(1, kWorkerBound));
    }  // the shutdown returns only once the job has ended
    std::future<HttpError> result = ended.get_future();
    // A wait of zero seconds does not give the job extra time: the result must already be there
    // when the engine's destructor returns.
    ASSERT_EQ(result.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(result.get(), HttpError::Cancelled);
}

}  // namespace
