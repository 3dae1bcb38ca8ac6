/*
 * Tests the loopback HTTP server at the level of bytes on a socket. A test scripts replies or
 * routes, sends a hand-written request through a raw client, and checks the exact text that came
 * back and whether the connection was closed. This makes delays, cut-off bodies and stalls
 * visible, which an ordinary HTTP client would hide or report as errors. The requests the server
 * has logged are checked as well.
 */
#include "servers/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Servers::HttpReply;

constexpr auto kAnswerBound = 10s;  // generous: a correct server answers in milliseconds
// How long a stalled server is watched for output it must never send: a failure shows up at once, so a short
// watch catches it without slowing the suite.
constexpr auto kQuietWatch = 200ms;

struct Received {
    std::string bytes;
    // Stays false when reading ended at the time limit or at the awaited text, which is how the
    // stall tests tell a silent connection from a closed one.
    bool closedByServer = false;
};

// A bare client on a socket, so a test sees exactly what the server sent and whether it closed the connection.
class RawClient {
public:
    explicit RawClient(std::uint16_t port) : socketFd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socketFd < 0 || ::connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to the loopback server");
        }
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { ::close(socketFd); }

    void Send(const std::string& bytes) const
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // One send may take only part of the data, hence the loop with an offset. MSG_NOSIGNAL
            // turns a write to a closed connection into an error return; otherwise SIGPIPE could
            // end the whole test process.
            const ssize_t n = ::send(socketFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("send failed");
            sent += static_cast<std::size_t>(n);
        }
    }

    // Read until the server closes, `enough` bytes holding `until` have come, or `bound` passes.
    Received Read(std::chrono::milliseconds bound, const std::string& until = {}) const
    {
        Received received;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (true) {
            // Looked for before the deadline is checked, so text that has already arrived is
            // reported even if time has just run out. The search covers all bytes so far, because
            // the text may be split across two chunks.
            if (!until.empty() && received.bytes.find(until) != std::string::npos) return received;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return received;
            pollfd wait{socketFd, POLLIN, 0};
            // Zero means the wait timed out and a negative value that it failed, for example on a
            // signal. Either way the loop starts over and the deadline decides whether to go on.
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(socketFd, chunk, sizeof chunk, 0);
            // Zero is an orderly close by the peer and a negative value an error such as a reset;
            // both are recorded as closed.
            if (n <= 0) {
                received.closedByServer = true;
                return received;
            }
            received.bytes.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int socketFd;
};

std::string Get(const std::string& target)
{
    // `Connection: close` makes the server close after its answer. Read without an awaited text
    // depends on that to end before its time limit.
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

std::string BodyOf(const std::string& answer)
{
    // The first blank line ends the headers, and 4 is the length of that separator. An answer
    // without one yields an empty body.
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class LoopbackServerTest : public testing::Test {
protected:
    // Uses a new connection for each request. The request should ask for the connection to be
    // closed, or Read waits for the full bound.
    Received Exchange(const std::string& request, std::chrono::milliseconds bound = kAnswerBound)
    {
        RawClient client(server.Port());
        client.Send(request);
        return client.Read(bound);
    }

    Servers::LoopbackServer server;
};

TEST_F(LoopbackServerTest, AnswersAsScriptedAndLogsTheRawRequest)
{
    HttpReply reply = HttpReply::Text(201, "{\"id\":7}", "application/json");
    reply.headers.emplace_back("X-Request-Id", "abc");
    server.Script("/api/event", reply);
    // The length is given explicitly because a plain C string would end at the NUL and leave just
    // `ev`. The 6 bytes match the Content-Length below.
    const std::string body("ev\0nt\xff", 6);  // raw bytes: a NUL and a byte that is not UTF-8
    const Received answer = Exchange(
        "POST /api/event?source=test HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/octet-stream\r\nContent-Length: 6\r\nConnection: close\r\n\r\n" +
        body);

    EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 201 Created\r\n")) << answer.bytes;
    EXPECT_NE(answer.bytes.find("X-Request-Id: abc\r\n"), std::string::npos);
    EXPECT_NE(answer.bytes.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_EQ(BodyOf(answer.bytes), "{\"id\":7}");
    ASSERT_EQ(server.RequestCount(), 1u);
    const Servers::RecordedRequest logged = server.Requests()[0];
    EXPECT_EQ(logged.method, "POST");
    // The target is split at the question mark: the path is logged without it and the query is
    // logged separately, also without it.
    EXPECT_EQ(logged.path, "/api/event");
    EXPECT_EQ(logged.query, "source=test");
    // The request spelled the name `Content-Type`; looking it up in lower case shows that case
    // does not matter.
    EXPECT_EQ(logged.Header("content-type"), "application/octet-stream");
    EXPECT_EQ(logged.body, body);
}

TEST_F(LoopbackServerTest, ExactScriptBeatsTheLongestPrefixWhichBeatsShorterOnes)
{
    // All three entries match `/assets/cards/special.png`, and the exact script wins. For
    // `ace.png` the two routes match and the longer prefix wins. `/assets/sleeve.png` is left to
    // the shorter one, and `/elsewhere` matches nothing and gives 404.
    server.Route("/assets/", [](const Servers::RecordedRequest&) { return HttpReply::Text(200, "assets"); });
    server.Route("/assets/cards/", [](const Servers::RecordedRequest& request) {
        return HttpReply::Text(200, "cards:" + request.path.substr(std::string("/assets/cards/").size()));
    });
    server.Script("/assets/cards/special.png", HttpReply::Text(200, "scripted"));

    EXPECT_EQ(BodyOf(Exchange(Get("/assets/cards/ace.png")).bytes), "cards:ace.png");
    EXPECT_EQ(BodyOf(Exchange(Get("/assets/cards/special.png")).bytes), "scripted");
    EXPECT_EQ(BodyOf(Exchange(Get("/assets/sleeve.png")).bytes), "assets");
    EXPECT_TRUE(Exchange(Get("/elsewhere")).bytes.starts_with("HTTP/1.1 404 Not Found\r\n"));
}

TEST_F(LoopbackServerTest, ScriptedSequenceAnswersInTurnThenRepeatsTheLast)
{
    server.Script("/flaky", std::vector<HttpReply>{HttpReply::Text(503, "busy"), HttpReply::Text(200, "ok")});
    EXPECT_TRUE(Exchange(Get("/flaky")).bytes.starts_with("HTTP/1.1 503"));
    EXPECT_TRUE(Exchange(Get("/flaky")).bytes.starts_with("HTTP/1.1 200"));
    // The third request goes past the end of the two replies and gets the last one again.
    EXPECT_TRUE(Exchange(Get("/flaky")).bytes.starts_with("HTTP/1.1 200"));
}

TEST_F(LoopbackServerTest, ThrowingHandlerAnswers500WithTheError)
{
    // The prefix `/` matches every path, so this handler receives the request for `/catalogue`.
    // The text of its exception becomes the body of the 500 answer.
    server.Route("/", [](const Servers::RecordedRequest&) -> HttpReply { throw std::runtime_error("no catalogue"); });
    const Received answer = Exchange(Get("/catalogue"));
    EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 500")) << answer.bytes;
    EXPECT_EQ(BodyOf(answer.bytes), "no catalogue");
}

TEST_F(LoopbackServerTest, RedirectNamesAnyScheme)
{
    // The target goes into the Location header unchanged, even with a scheme other than HTTP. This
    // client only reads the header and does not follow it.
    server.Script("/go", HttpReply::Redirect("file:///etc/passwd"));
    const Received answer = Exchange(Get("/go"));
    EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 302 Found\r\n"));
    EXPECT_NE(answer.bytes.find("Location: file:///etc/passwd\r\n"), std::string::npos);
}

TEST_F(LoopbackServerTest, DelayedAnswerStillArrivesWhole)
{
    HttpReply reply = HttpReply::Text(200, "late");
    reply.delay = 50ms;
    server.Script("/slow", reply);
    const Received answer = Exchange(Get("/slow"));
    EXPECT_EQ(BodyOf(answer.bytes), "late");
    EXPECT_TRUE(answer.closedByServer);
}

TEST_F(LoopbackServerTest, CutOffBodyAnnouncesTheFullLengthAndClosesAfterTheGivenBytes)
{
    HttpReply reply = HttpReply::Text(200, "0123456789");
    // The announced length stays that of the full body, 10, while only `0123` is sent. A client
    // can thus detect the loss by comparing the two.
    reply.closeAfterBodyBytes = 4;
    server.Script("/cut", reply);
    const Received answer = Exchange(Get("/cut"));
    EXPECT_NE(answer.bytes.find("Content-Length: 10\r\n"), std::string::npos);
    EXPECT_EQ(BodyOf(answer.bytes), "0123");
    EXPECT_TRUE(answer.closedByServer);
}

TEST_F(LoopbackServerTest, StallBeforeHeadersSendsNothingAndKeepsTheConnection)
{
    HttpReply reply = HttpReply::Text(200, "never");
    reply.stall = HttpReply::Stall::BeforeHeaders;
    server.Script("/hang", reply);
    RawClient client(server.Port());
    client.Send(Get("/hang"));
    // Makes sure the request has reached the server before the silence is measured; otherwise no
    // output could just mean that the request was still on its way.
    ASSERT_TRUE(server.WaitForRequests(1, kAnswerBound));
    const Received quiet = client.Read(kQuietWatch);
    EXPECT_EQ(quiet.bytes, "");
    EXPECT_FALSE(quiet.closedByServer);

    server.Stop();  // closes the stalled connection instead of waiting for it
    EXPECT_TRUE(client.Read(kAnswerBound).closedByServer);
}

TEST_F(LoopbackServerTest, StallAfterHeadersSendsOnlyTheHeaders)
{
    HttpReply reply = HttpReply::Text(200, "never sent");
    reply.stall = HttpReply::Stall::AfterHeaders;
    server.Script("/half", reply);
    RawClient client(server.Port());
    client.Send(Get("/half"));
    // The server keeps this connection open, so reading stops at the blank line after the headers
    // instead of waiting for a close.
    const Received headers = client.Read(kAnswerBound, "\r\n\r\n");
    EXPECT_TRUE(headers.bytes.starts_with("HTTP/1.1 200 OK\r\n")) << headers.bytes;
    // Read starts with an empty buffer on each call, so whatever appears here was sent after the
    // part already returned.
    const Received more = client.Read(kQuietWatch);
    EXPECT_EQ(more.bytes, "");
    EXPECT_FALSE(more.closedByServer);
}

TEST_F(LoopbackServerTest, KeptAliveConnectionServesSeveralRequests)
{
    server.Script("/a", HttpReply::Text(200, "first"));
    server.Script("/b", HttpReply::Text(200, "second"));
    RawClient client(server.Port());
    // Leaves out `Connection: close`, since HTTP/1.1 keeps a connection open by default and the
    // second request is to use it again.
    client.Send("GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // Waiting for the body text matters here: with no close to end the read, it would otherwise
    // last the full 10 seconds.
    EXPECT_NE(client.Read(kAnswerBound, "first").bytes.find("first"), std::string::npos);
    client.Send(Get("/b"));
    EXPECT_NE(client.Read(kAnswerBound).bytes.find("second"), std::string::npos);
    // The requests are logged separately by path, although both came over one connection.
    EXPECT_EQ(server.RequestsTo("/b").size(), 1u);
}

}  // namespace
