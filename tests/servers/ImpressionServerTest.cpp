/*
 * Checks the server that receives impression records on two separate paths. Tests post JSON bodies
 * with Fetch, then compare the answers and the uploads the ImpressionServer object has kept for
 * each path. Scripted statuses and replies take precedence over the normal answer until they are
 * used up.
 */
#include "servers/ImpressionServer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/servers/Fetch.h"

namespace {

namespace http = ServerTests::http;
using Servers::ImpressionServer;
using ServerTests::Fetch;

// Copied into strings because Fetch and the calls on the server object take the path as text.
const std::string kIronSource(ImpressionServer::kIronSourcePath);
const std::string kMoPub(ImpressionServer::kMoPubPath);

class ImpressionServerTest : public testing::Test {
protected:
    Servers::LoopbackServer server;
    ImpressionServer impressions{server};
};

TEST_F(ImpressionServerTest, EachPathAcceptsRecordsAndKeepsThemApart)
{
    const auto first = Fetch(server, http::verb::post, kIronSource, R"({"revenue":0.002,"adNetwork":"X"})");
    EXPECT_EQ(first.result_int(), 200);
    EXPECT_EQ(first[http::field::content_type], "application/json");
    EXPECT_EQ(first.body(), R"({"status":"ok"})");
    EXPECT_EQ(Fetch(server, http::verb::post, kMoPub, R"({"n":1})").body(), R"({"status":"ok"})");
    EXPECT_EQ(Fetch(server, http::verb::post, kIronSource, R"({"n":2})").result_int(), 200);

    // Uploads are kept per path, in order of arrival and as the exact text received, so the record
    // sent to the other path in between does not appear here.
    EXPECT_EQ(impressions.Uploads(kIronSource),
              (std::vector<std::string>{R"({"revenue":0.002,"adNetwork":"X"})", R"({"n":2})"}));
    EXPECT_EQ(impressions.Uploads(kMoPub), std::vector<std::string>{R"({"n":1})"});
    EXPECT_EQ(impressions.BaseUrl(), server.BaseUrl() + "/");
}

struct RefusedCase {
    const char* name;
    http::verb method;
    const char* path;
    const char* body;
    int status;
};

class ImpressionServerRefusedTest : public ImpressionServerTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(ImpressionServerRefusedTest, AnswersWithAnError)
{
    const auto answer = Fetch(server, GetParam().method, GetParam().path, GetParam().body);
    EXPECT_EQ(answer.result_int(), GetParam().status);
    // Only a 400 is checked for the JSON error body; for 404 and 405 the status alone matters.
    if (GetParam().status == 400) EXPECT_NE(answer.body().find(R"("status":"error")"), std::string::npos);
}

// A body must be a JSON object: plain text, an array holding an object and an empty body all give
// 400. A GET on a known path gives 405. A different version or network segment makes the path
// unknown, which gives 404 even though `{}` is a valid record.
INSTANTIATE_TEST_SUITE_P(
    Requests, ImpressionServerRefusedTest,
    testing::Values(RefusedCase{"NotJson", http::verb::post, "/send-data/ironsource/v1", "revenue=1", 400},
                    RefusedCase{"NotAnObject", http::verb::post, "/send-data/v1", R"([{"n":1}])", 400},
                    RefusedCase{"EmptyBody", http::verb::post, "/send-data/v1", "", 400},
                    RefusedCase{"Get", http::verb::get, "/send-data/ironsource/v1", "", 405},
                    RefusedCase{"OtherVersion", http::verb::post, "/send-data/ironsource/v2", "{}", 404},
                    RefusedCase{"OtherNetwork", http::verb::post, "/send-data/mopub/v1", "{}", 404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImpressionServerTest, ScriptedStatusesComeFirstThenTheNormalAnswer)
{
    impressions.ScriptStatuses(kIronSource, {500, 429, 201});
    std::vector<int> statuses;
    std::vector<std::string> bodies;
    // Three statuses are scripted and four requests sent, so the last one shows the return to the
    // normal 200.
    for (int n = 0; n < 4; ++n) {
        const auto answer = Fetch(server, http::verb::post, kIronSource, "{}");
        statuses.push_back(answer.result_int());
        bodies.push_back(answer.body());
    }
    EXPECT_EQ(statuses, (std::vector<int>{500, 429, 201, 200}));
    EXPECT_EQ(bodies[2], R"({"status":"ok"})");  // any success carries the accepting body
    EXPECT_EQ(Fetch(server, http::verb::post, kMoPub, "{}").result_int(), 200);  // the other path was not scripted
    EXPECT_EQ(impressions.Uploads(kIronSource).size(), 4u);  // refused uploads were received all the same
}

TEST_F(ImpressionServerTest, ScriptedReplyCarriesItsOwnBody)
{
    // A success status can carry an error body this way, which lets a client be tested on reading
    // the body and not just the status. The single reply serves one request; the next gets the
    // normal answer.
    impressions.ScriptReplies(
        kMoPub, {Servers::HttpReply::Text(200, R"({"status":"error","message":"x"})", "application/json")});
    EXPECT_EQ(Fetch(server, http::verb::post, kMoPub, "{}").body(), R"({"status":"error","message":"x"})");
    EXPECT_EQ(Fetch(server, http::verb::post, kMoPub, "{}").body(), R"({"status":"ok"})");
}

}  // namespace
