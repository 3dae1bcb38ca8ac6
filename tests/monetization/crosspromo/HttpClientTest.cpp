/*
 * Runs the HTTP client against a scripted local server and checks both what the caller receives
 * and what the server saw. A test scripts a reply by path, starts a request and passes the task to
 * the fixture's `Await`, which runs the engine until the result is there; the assertions on the
 * recorded requests come after that. The refusal cases turn this round and require that the server
 * saw nothing. The status names at the end need neither server nor engine, as they come from a
 * static function.
 */
#include "monetization/crosspromo/HttpClient.h"

#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"

namespace {

using Halvern::CrossPromo::HttpClient;
using Halvern::CrossPromo::HttpErrorKind;
using Halvern::CrossPromo::HttpResult;
using Halvern::Tasks::Task;
using Servers::HttpReply;

class HttpClientTest : public CrossPromoTests::CrossPromoTest {
protected:
    // Run frames until the task has completed; return its result, noting whether it completed on the main thread.
    HttpResult Await(const Task<HttpResult>& task)
    {
        // The continuation has to be attached before the frames run, as it records which thread
        // completion arrives on. It writes to the fixture, which outlives the task because the
        // wait below happens inside the test.
        task.ContinueWith([this](const Task<HttpResult>&) { onMainThread = Engine::IsMainThread(); });
        // When the wait yields no value, a default result stands in, so the test goes on to fail
        // on its own expectations rather than reading an empty optional.
        return CrossPromoTests::Await(engine, task).value.value_or(HttpResult{});
    }

    HttpClient client;
    // Starts false, so a completion that never came cannot pass for one on the main thread.
    bool onMainThread = false;
};

// The reply is scripted for the path alone while the request carries "?id=1"; the server matches
// on the path and hands the query back separately, without the question mark.
TEST_F(HttpClientTest, AnswerCarriesStatusBodyAndHeaders)
{
    HttpReply reply = HttpReply::Text(200, "pixel");
    reply.headers.emplace_back("X-Creative", "7");
    server.Script("/impression", reply);
    const HttpResult result = Await(client.Get(server.Url("/impression?id=1")));
    EXPECT_EQ(result.error, HttpErrorKind::None);
    EXPECT_TRUE(result.IsSuccessStatusCode());
    EXPECT_EQ(result.body, "pixel");
    // The header was sent as "X-Creative" and is looked up in lower case, so this also holds the
    // lookup to ignoring case.
    EXPECT_EQ(result.headers.Get("x-creative"), std::optional<std::string>("7"));
    EXPECT_TRUE(onMainThread);
    // This must be an assertion that stops the test, since the next line indexes the first
    // request.
    ASSERT_EQ(server.RequestsTo("/impression").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/impression")[0].query, "id=1");
}

TEST_F(HttpClientTest, RedirectIsTheResultUnlessFollowed)
{
    server.Script("/click", HttpReply::Redirect(server.Url("/landing"), 302));
    server.Script("/landing", HttpReply::Text(200, "landed"));

    // The second argument decides whether redirects are followed. With false the 302 itself is the
    // result and its target stays in the "Location" header for the caller to judge.
    const HttpResult kept = Await(client.Get(server.Url("/click"), false));
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(kept.headers.Get("Location"), std::optional<std::string>(server.Url("/landing")));
    // Has to be checked before the second request, which does visit the landing page.
    EXPECT_TRUE(server.RequestsTo("/landing").empty());

    const HttpResult followed = Await(client.Get(server.Url("/click"), true));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "landed");
}

struct RefusedCase {
    const char* name;
    const char* url;  // "{base}" stands for the server's address
};

// Inherits the fixture as well as the parameter, so the rows run with the same server, client and
// `Await` as the plain tests.
class HttpClientRefusalTest : public HttpClientTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(HttpClientRefusalTest, OnlyHttpAndHttpsAreRequested)
{
    std::string url = GetParam().url;
    if (const auto at = url.find("{base}"); at != std::string::npos) url.replace(at, 6, server.BaseUrl());
    const HttpResult result = Await(client.Get(url));
    // The kind is Protocol and not Transport: the address was turned down for what it is, which a
    // caller can tell apart from a connection that failed.
    EXPECT_EQ(result.error, HttpErrorKind::Protocol);
    EXPECT_FALSE(result.IsSuccessStatusCode());
    EXPECT_EQ(server.RequestCount(), 0u);
}

// The first field of a row becomes the end of the test's name, so it must be unique in the list
// and hold only letters, digits or underscores. The relative and the empty address belong here
// too, since neither names a scheme.
INSTANTIATE_TEST_SUITE_P(Cases, HttpClientRefusalTest,
                         testing::Values(RefusedCase{"File", "file:///etc/passwd"},
                                         RefusedCase{"Ftp", "ftp://127.0.0.1/creative.mp4"},
                                         RefusedCase{"Gopher", "gopher://127.0.0.1/"},
                                         RefusedCase{"Javascript", "javascript:alert(1)"},
                                         RefusedCase{"Relative", "/api/queue"}, RefusedCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused)
{
    // The first address is a permitted one, so the refusal has to happen while following the
    // redirect. That is why one request is expected here and none in the cases above.
    server.Script("/click", HttpReply::Redirect("file:///etc/passwd", 302));
    const HttpResult result = Await(client.Get(server.Url("/click"), true));
    EXPECT_EQ(result.error, HttpErrorKind::Protocol);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpClientTest, NoAnswerIsATransportErrorWithStatusZero)
{
    HttpReply cut = HttpReply::Text(200, "0123456789");
    // The connection closes after 3 of the 10 body bytes. A body cut short must count as a
    // transport error even though the server had begun a 200 answer; handing on "012" as a success
    // would pass off a broken download as whole.
    cut.closeAfterBodyBytes = 3;
    server.Script("/cut", cut);
    const HttpResult result = Await(client.Get(server.Url("/cut")));
    EXPECT_EQ(result.error, HttpErrorKind::Transport);
    EXPECT_FALSE(result.IsSuccessStatusCode());
    EXPECT_FALSE(result.errorMessage.empty());

    // The address is built while the server is up, so after the stop it points to a place where
    // nothing answers. With no answer there is no status either: it stays 0 and its name is "0".
    const std::string closed = server.Url("/gone");
    server.Stop();
    const HttpResult refused = Await(client.Get(closed));
    EXPECT_EQ(refused.error, HttpErrorKind::Transport);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.statusName, "0");
}

TEST_F(HttpClientTest, PostSendsTheJsonTextAsItIs)
{
    // A 500 is still an answer, so its status, name and body must all reach the caller.
    server.Script("/api/event", HttpReply::Text(500, "down"));
    const std::string body = R"({"idfa":"00000000-0000-0000-0000-000000000000","idfv":null,"appId":"a"})";
    const HttpResult result = Await(client.PostJson(server.Url("/api/event"), body));
    EXPECT_EQ(result.status, 500);
    EXPECT_EQ(result.statusName, "InternalServerError");
    EXPECT_EQ(result.body, "down");
    const auto requests = server.RequestsTo("/api/event");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Compares the whole text, so parsing the JSON and writing it again, with other spacing,
    // another key order or the null dropped, would fail here.
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Content-Type"), std::optional<std::string>("application/json"));
}

TEST_F(HttpClientTest, RequestFromAWorkerThreadCompletesOnTheMainThread)
{
    server.Script("/impression", HttpReply::Text(204, ""));
    std::optional<Task<HttpResult>> task;
    std::thread worker([&] { task = client.Get(server.Url("/impression")); });
    // The join guarantees that the optional is filled and that the worker's write is visible
    // before the test thread reads it, so no lock is needed.
    worker.join();
    const HttpResult result = Await(*task);
    EXPECT_EQ(result.status, 204);
    EXPECT_TRUE(onMainThread);
}

struct StatusNameCase {
    const char* name;
    int status;
    const char* text;
};

// Needs no fixture of its own, as the function under test is static.
class StatusNameTest : public testing::TestWithParam<StatusNameCase> {};

TEST_P(StatusNameTest, NamesTheStatusAsLogLinesDo)
{
    EXPECT_EQ(HttpClient::StatusName(GetParam().status), GetParam().text);
}

// The eight failure codes listed first have names; other codes come out as their decimal number.
// That holds for 418, for the success code 200 and for 0, which stands for no answer.
INSTANTIATE_TEST_SUITE_P(Cases, StatusNameTest,
                         testing::Values(StatusNameCase{"BadRequest", 400, "BadRequest"},
                                         StatusNameCase{"NotFound", 404, "NotFound"},
                                         StatusNameCase{"RequestTimeout", 408, "RequestTimeout"},
                                         StatusNameCase{"TooManyRequests", 429, "TooManyRequests"},
                                         StatusNameCase{"InternalServerError", 500, "InternalServerError"},
                                         StatusNameCase{"BadGateway", 502, "BadGateway"},
                                         StatusNameCase{"ServiceUnavailable", 503, "ServiceUnavailable"},
                                         StatusNameCase{"GatewayTimeout", 504, "GatewayTimeout"},
                                         StatusNameCase{"Teapot", 418, "418"}, StatusNameCase{"Ok", 200, "200"},
                                         StatusNameCase{"NoAnswer", 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
