/*
 * Exercises the ad server over real HTTP on the loopback interface. A test publishes queue
 * replies, creatives or scripted statuses through the AdServer object, sends requests with Fetch,
 * and checks both the answers and what the object recorded. The parameterized suites reuse the
 * same fixture, so each case starts with a fresh server and nothing published.
 */
#include "servers/AdServer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/servers/Fetch.h"

namespace {

namespace http = ServerTests::http;
using Servers::AdServer;
using ServerTests::Fetch;

class AdServerTest : public testing::Test {
protected:
    Servers::LoopbackServer server;
    // Built on `server`, so it has to be declared after it: members are constructed in this order
    // and destroyed in reverse.
    AdServer ads{server};
};

TEST_F(AdServerTest, QueueAnswersTheRequestingAppsReplyWithItsOwnAddress)
{
    // The text `{server}` stands for the server's base URL, which the test can't write out because
    // it is only known once the server runs. It occurs twice here, and both places must be
    // replaced.
    ads.PublishQueue("com.drosk.Gildmoor", R"({"appId":"com.drosk.Gildmoor","url":"{server}/crosspromo/a.video",)"
                                           R"("click":"{server}/click/302/x"})");
    ads.PublishQueue("com.drosk.Other", R"({"appId":"com.drosk.Other"})");

    // The reply is picked by the `appId` in the request body; the other field, `idfa`, plays no
    // part in the choice.
    const auto mine = Fetch(server, http::verb::post, "/api/queue", R"({"idfa":"0","appId":"com.drosk.Gildmoor"})");
    EXPECT_EQ(mine.result_int(), 200);
    EXPECT_EQ(mine[http::field::content_type], "application/json");
    EXPECT_EQ(mine.body(), R"({"appId":"com.drosk.Gildmoor","url":")" + server.BaseUrl() +
                               R"(/crosspromo/a.video","click":")" + server.BaseUrl() + R"(/click/302/x"})");
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/queue", R"({"appId":"com.drosk.Other"})").body(),
              R"({"appId":"com.drosk.Other"})");
    // The service URL ends in a slash while the base URL does not.
    EXPECT_EQ(ads.ServiceUrl(), server.BaseUrl() + "/");
}

struct QueueRequestCase {
    const char* name;
    const char* body;
    int status;
};

class AdServerQueueRequestTest : public AdServerTest, public testing::WithParamInterface<QueueRequestCase> {};

TEST_P(AdServerQueueRequestTest, AnswersWithoutAReplyOfItsOwn)
{
    // One app has a queue, so a case fails because of its own body and not because nothing was
    // published.
    ads.PublishQueue("com.drosk.Gildmoor", "{}");
    const auto answer = Fetch(server, http::verb::post, "/api/queue", GetParam().body);
    EXPECT_EQ(answer.result_int(), GetParam().status);
    // 204 means No Content, so the body must be empty; the text of a 400 answer is left open.
    if (GetParam().status == 204) EXPECT_EQ(answer.body(), "");
}

// A well-formed request for an app without a queue gets 204. Whatever does not yield a textual
// `appId` gets 400: text that is not JSON, an object without the key, a number as its value, or an
// array in place of the object.
INSTANTIATE_TEST_SUITE_P(Bodies, AdServerQueueRequestTest,
                         testing::Values(QueueRequestCase{"UnknownApp", R"({"appId":"com.drosk.Unknown"})", 204},
                                         QueueRequestCase{"NotJson", "appId=com.drosk.Gildmoor", 400},
                                         QueueRequestCase{"NoAppId", R"({"idfa":"0"})", 400},
                                         QueueRequestCase{"AppIdNotText", R"({"appId":7})", 400},
                                         QueueRequestCase{"NotAnObject", R"(["com.drosk.Gildmoor"])", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServerTest, RemovedQueueAnswersNoContentAgain)
{
    ads.PublishQueue("com.drosk.Gildmoor", "{}");
    // Once removed, the app is answered like one that never had a queue: 204 and not 404, since
    // the path itself still exists.
    ads.RemoveQueue("com.drosk.Gildmoor");
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/queue", R"({"appId":"com.drosk.Gildmoor"})").result_int(), 204);
}

TEST_F(AdServerTest, EventsAreRecordedInOrderAndOnlyPostsCount)
{
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/event", R"({"eventType":"display","n":1})").result_int(), 200);
    // A GET on either API path is refused with 405 and leaves no event, so the list below holds
    // just the two posts, with their bodies unchanged.
    EXPECT_EQ(Fetch(server, http::verb::get, "/api/event").result_int(), 405);
    EXPECT_EQ(Fetch(server, http::verb::get, "/api/queue").result_int(), 405);
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/event", R"({"eventType":"display","n":2})").result_int(), 200);
    EXPECT_EQ(ads.Events(),
              (std::vector<std::string>{R"({"eventType":"display","n":1})", R"({"eventType":"display","n":2})"}));
    // This path begins with `/api/event` but is a different one. The 404 shows that the event path
    // is matched whole and not as a prefix.
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/eventual", "{}").result_int(), 404);
}

struct ClickCase {
    const char* name;
    const char* target;
    int status;
    const char* location;  // empty: none
};

class AdServerClickTest : public AdServerTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(AdServerClickTest, ClickEndpointsAnswerAsTheirStatusSays)
{
    const auto answer = Fetch(server, http::verb::get, GetParam().target);
    EXPECT_EQ(answer.result_int(), GetParam().status);
    // Beast yields an empty string for a header that is absent, so the empty `location` of a case
    // also checks that no redirect target was sent.
    EXPECT_EQ(std::string(answer[http::field::location]), GetParam().location);
}

// The path has the form `/click/<status>/<package>`. The redirect statuses 301, 302 and 307 lead
// to the store page of the package, and 200 answers without a location. The query `?c=1` does not
// become part of the package. An unsupported status such as 303, an empty package or one with a
// further slash gives 404.
INSTANTIATE_TEST_SUITE_P(Clicks, AdServerClickTest,
                         testing::Values(ClickCase{"Found", "/click/302/com.drosk.Tide", 302,
                                                   "https://play.google.com/store/apps/details?id=com.drosk.Tide"},
                                         ClickCase{"Moved", "/click/301/com.drosk.Tide", 301,
                                                   "https://play.google.com/store/apps/details?id=com.drosk.Tide"},
                                         ClickCase{"Temporary", "/click/307/com.drosk.Tide?c=1", 307,
                                                   "https://play.google.com/store/apps/details?id=com.drosk.Tide"},
                                         ClickCase{"Ok", "/click/200/com.drosk.Tide", 200, ""},
                                         ClickCase{"UnknownStatus", "/click/303/x", 404, ""},
                                         ClickCase{"NoPackage", "/click/302/", 404, ""},
                                         ClickCase{"NestedPackage", "/click/302/a/b", 404, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServerTest, CreativesAndImpressionsAreServed)
{
    ads.PublishCreative("square.video", "duration=2\n", "video/mp4");
    const auto video = Fetch(server, http::verb::get, "/crosspromo/square.video");
    EXPECT_EQ(video.result_int(), 200);
    EXPECT_EQ(video.body(), "duration=2\n");
    EXPECT_EQ(video[http::field::content_type], "video/mp4");
    EXPECT_EQ(ads.CreativeUrl("square.video"), server.Url("/crosspromo/square.video"));
    EXPECT_EQ(Fetch(server, http::verb::get, "/crosspromo/missing.png").result_int(), 404);
    // The creative exists, so a wrong method gives 405, whereas the unknown name above gives 404.
    EXPECT_EQ(Fetch(server, http::verb::post, "/crosspromo/square.video", "{}").result_int(), 405);
    // Nothing was published for this impression path; it is answered with 200 all the same.
    EXPECT_EQ(Fetch(server, http::verb::get, "/impression/abc?ad=1").result_int(), 200);
}

TEST_F(AdServerTest, ScriptedStatusesComeFirstThenThePathAnswersAsBefore)
{
    ads.PublishQueue("com.drosk.Gildmoor", "{}");
    // Each scripted status serves one request. The three posts to the queue therefore get 500, 503
    // and then the published reply with 200, and the requests to other paths in between use up
    // none of them.
    ads.ScriptStatuses("/api/queue", {500, 503});
    ads.ScriptStatuses("/impression/a", {404});
    const std::string body = R"({"appId":"com.drosk.Gildmoor"})";
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/queue", body).result_int(), 500);
    EXPECT_EQ(Fetch(server, http::verb::get, "/impression/a").result_int(), 404);
    EXPECT_EQ(Fetch(server, http::verb::get, "/impression/b").result_int(), 200);  // a sequence is per exact path
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/queue", body).result_int(), 503);
    EXPECT_EQ(Fetch(server, http::verb::post, "/api/queue", body).result_int(), 200);
    EXPECT_EQ(Fetch(server, http::verb::get, "/impression/a").result_int(), 200);
    // Scripted answers count as hits too: 500, 503 and 200 make three. The hit on `/impression/b`
    // is not added to that of `/impression/a`.
    EXPECT_EQ(ads.HitCount("/api/queue"), 3u);
    EXPECT_EQ(ads.HitCount("/impression/a"), 2u);
    EXPECT_EQ(ads.HitCount("/api/event"), 0u);
}

}  // namespace
