/*
 * Drives Http::Send and Http::Cancel with real requests to a loopback server. A test scripts the
 * reply for a path, sends a request and then steps the engine, because completions are delivered
 * while frames run and not inside Send. The responses collected show the error, status and body,
 * and the server's own record shows what was really sent or that nothing was. A request completes
 * exactly once, whether it succeeds, fails or is cancelled; only an engine shutdown drops it
 * without a completion.
 */
#include "engine/net/Http.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using Engine::HttpError;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Servers::HttpReply;

class HttpTest : public Engine::LoopbackServerTest {
protected:
    // Send and step frames until the completion has run; return what it got.
    std::vector<HttpResponse> SendAndWait(HttpRequest request)
    {
        // Collects every completion rather than the latest, so that callers can assert that there
        // was exactly one.
        std::vector<HttpResponse> completions;
        Engine::Http::Send(std::move(request), [&](const HttpResponse& response) {
            onMainThread = Engine::IsMainThread();
            completions.push_back(response);
        });
        // A wait that fails is only recorded here, since EXPECT does not return. Callers therefore
        // ASSERT the size before they index the result.
        EXPECT_TRUE(engine.RunUntilWorkers([&] { return !completions.empty(); }));
        engine.StepFrames(2);  // a second completion would show up here
        return completions;
    }

    HttpRequest Get(const std::string& path) const
    {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    // Set by the completion in SendAndWait. It starts false, so a completion that never ran cannot
    // pass for one on the main thread.
    bool onMainThread = false;
};

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndCompletesOnTheMainThread)
{
    HttpReply reply = HttpReply::Text(201, "{\"queued\":true}", "application/json");
    reply.headers.emplace_back("X-Served-By", "loopback");
    // Scripted by path alone: the request below adds a query, which the server matches to this
    // reply and records separately.
    server.Script("/api/queue", reply);
    HttpRequest request = Get("/api/queue?app=cardhaul");
    request.method = "PUT";
    request.headers.Set("Content-Type", "application/json");
    // An empty value is a case of its own: the header must be accepted and read back as an empty
    // string.
    request.headers.Set("X-Empty", "");
    // The visible text has 7 characters; the explicit length of 8 keeps the trailing NUL, which
    // shows that the body is sent by length and not as a C string.
    request.body = std::string("{\"a\":1}\0", 8);

    const std::vector<HttpResponse> completions = SendAndWait(request);
    ASSERT_EQ(completions.size(), 1u);
    const HttpResponse& response = completions[0];
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.reason, "Created");
    EXPECT_EQ(response.body, "{\"queued\":true}");
    EXPECT_EQ(response.headers.Get("content-type"), "application/json");
    EXPECT_EQ(response.headers.Get("x-served-by"), "loopback");

    ASSERT_EQ(server.RequestCount(), 1u);
    const Servers::RecordedRequest sent = server.Requests()[0];
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.query, "app=cardhaul");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("X-Empty"), "");
    EXPECT_EQ(sent.body, request.body);
}

TEST_F(HttpTest, ErrorStatusIsACompletedTransfer)
{
    server.Script("/missing", HttpReply::Text(404, "no such page"));
    const std::vector<HttpResponse> completions = SendAndWait(Get("/missing"));
    ASSERT_EQ(completions.size(), 1u);
    // The transfer itself worked, so there is no error. Succeeded() also takes the status into
    // account, which is why it is false for the 404.
    EXPECT_EQ(completions[0].error, HttpError::None);
    EXPECT_EQ(completions[0].status, 404);
    EXPECT_FALSE(completions[0].Succeeded());
    EXPECT_EQ(completions[0].body, "no such page");
}

TEST_F(HttpTest, RedirectIsFollowedToTheFinalAnswer)
{
    server.Script("/old", HttpReply::Redirect(server.Url("/new")));
    server.Script("/new", HttpReply::Text(200, "moved here"));
    const std::vector<HttpResponse> completions = SendAndWait(Get("/old"));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].Succeeded());
    EXPECT_EQ(completions[0].body, "moved here");
    // The effective URL is that of the last hop, not the one the caller asked for.
    EXPECT_EQ(completions[0].effectiveUrl, server.Url("/new"));
}

// A row either gives a url to request directly or a redirectTo that the server sends back from
// /hop. Rows with a redirect leave url empty, as the test does not read it then.
struct RefusedCase {
    const char* name;
    std::string url;  // "<server>" stands for the loopback server's base URL
    std::optional<std::string> redirectTo;
    HttpError error;
};

class HttpRefusalTest : public HttpTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(HttpRefusalTest, OnlyHttpAndHttpsAreEverFetched)
{
    const RefusedCase& row = GetParam();
    if (row.redirectTo) server.Script("/hop", HttpReply::Redirect(*row.redirectTo));
    HttpRequest request;
    request.url = row.redirectTo ? server.Url("/hop") : row.url;

    const std::vector<HttpResponse> completions = SendAndWait(request);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, row.error) << completions[0].errorMessage;
    EXPECT_FALSE(completions[0].Succeeded());
    // Only the redirecting hop may have reached the server; the target of the redirect never does.
    EXPECT_EQ(server.RequestCount(), row.redirectTo ? 1u : 0u);
}

// A string without a scheme is an invalid request, while a complete URL of another scheme is an
// unsupported one. The scheme check has to hold for redirect targets too, so the last two rows
// expect the same error as the direct ones.
INSTANTIATE_TEST_SUITE_P(
    Urls, HttpRefusalTest,
    testing::Values(RefusedCase{"File", "file:///etc/passwd", std::nullopt, HttpError::UnsupportedScheme},
                    RefusedCase{"Ftp", "ftp://127.0.0.1/catalogue.json", std::nullopt, HttpError::UnsupportedScheme},
                    RefusedCase{"NoScheme", "catalogue.json", std::nullopt, HttpError::InvalidRequest},
                    RefusedCase{"RedirectToFile", "", "file:///etc/passwd", HttpError::UnsupportedScheme},
                    RefusedCase{"RedirectToFtp", "", "ftp://127.0.0.1/x", HttpError::UnsupportedScheme}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, HeaderWithALineBreakIsRefusedBeforeSending)
{
    HttpRequest request = Get("/anything");
    // CR LF ends a header line in HTTP/1.1, so if this value were written out as it is, the server
    // would read X-Admin as a second header.
    request.headers.Set("X-Injected", "a\r\nX-Admin: yes");
    std::vector<HttpResponse> completions;
    // Sent by hand instead of through SendAndWait, so that the list can be examined between Send
    // and the first frame. Even a request refused at once reports through a later frame, which
    // lets callers rely on one order of events.
    Engine::Http::Send(request, [&](const HttpResponse& response) { completions.push_back(response); });
    EXPECT_TRUE(completions.empty());  // never during Send
    engine.Step();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, HttpError::InvalidRequest);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpTest, BodyOverTheCapEndsTheTransfer)
{
    server.Script("/big", HttpReply::Text(200, std::string(4096, 'x')));
    HttpRequest request = Get("/big");
    // The reply has 4096 bytes against a cap of 1000, so the transfer ends in an error even though
    // the server answers 200.
    request.maxBodyBytes = 1000;
    const std::vector<HttpResponse> completions = SendAndWait(request);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, HttpError::BodyTooLarge);
}

TEST_F(HttpTest, SilentServerEndsInTheTimeOut)
{
    HttpReply reply;
    reply.stall = HttpReply::Stall::BeforeHeaders;
    server.Script("/hang", reply);
    HttpRequest request = Get("/hang");
    // The server takes the request but sends no headers, so this limit is what ends the transfer.
    // The status stays 0 because no status line ever arrived.
    request.timeout = 300ms;
    const std::vector<HttpResponse> completions = SendAndWait(request);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, HttpError::Timeout);
    EXPECT_EQ(completions[0].status, 0);
}

TEST_F(HttpTest, CancelCompletesOnceInTheNextFrame)
{
    HttpReply reply;
    reply.stall = HttpReply::Stall::BeforeHeaders;
    server.Script("/hang", reply);
    std::vector<HttpResponse> completions;
    const auto id =
        Engine::Http::Send(Get("/hang"), [&](const HttpResponse& response) { completions.push_back(response); });
    // Waiting until the server has the request makes sure that the cancel hits a transfer in
    // flight and not one that has yet to start.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return server.RequestCount() == 1; }));

    EXPECT_TRUE(Engine::Http::Cancel(id));
    // The first Cancel has already claimed the request, so a second one reports that there was
    // nothing to cancel. The completion is still outstanding at this point and needs a frame to
    // run.
    EXPECT_FALSE(Engine::Http::Cancel(id));
    EXPECT_TRUE(completions.empty());
    // More frames than the one needed, so that a duplicate completion would be caught by the
    // count.
    engine.StepFrames(3);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, HttpError::Cancelled);
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

TEST(HttpShutdownTest, ShutdownDropsRequestsInFlightWithoutCompleting)
{
    // The server and the flag live outside the inner scope so that they outlast the engine:
    // leaving that scope shuts the engine down while the request is still stalled, and a
    // completion run during the shutdown would still have a valid flag to set.
    Servers::LoopbackServer server;
    HttpReply reply;
    reply.stall = HttpReply::Stall::BeforeHeaders;
    server.Script("/hang", reply);
    bool completed = false;
    {
        Engine::TestEngine engine;
        HttpRequest request;
        request.url = server.Url("/hang");
        Engine::Http::Send(request, [&](const HttpResponse&) { completed = true; });
        engine.Step();
    }
    EXPECT_FALSE(completed);
    Engine::TestEngine next;  // a later engine starts with no request of the earlier one
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

}  // namespace
