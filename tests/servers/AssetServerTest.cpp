/*
 * Checks how published assets are served over HTTP, with their content type and version, and how
 * the server refuses paths that are unknown or malformed. Tests publish through the AssetServer
 * object, fetch under `/assets/`, and read back its hit counts and versions.
 */
#include "servers/AssetServer.h"

#include <string>

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/servers/Fetch.h"

namespace {

namespace http = ServerTests::http;
using Servers::AssetServer;
using Servers::HttpReply;
using ServerTests::Fetch;

class AssetServerTest : public testing::Test {
protected:
    Servers::LoopbackServer server;
    // Needs a live `server` for its whole life, hence the order of these two members.
    AssetServer assets{server};
};

TEST_F(AssetServerTest, ServesThePublishedVersionWithItsType)
{
    assets.Publish("cards/back.png", "v1", "image/png");
    // Publishing under a name already in use replaces body, type and version together, so nothing
    // of the first call may show in the answer.
    assets.Publish("cards/back.png", "v2", "image/jpeg", 2);
    const auto response = Fetch(server, http::verb::get, "/assets/cards/back.png");

    EXPECT_EQ(response.result_int(), 200);
    EXPECT_EQ(response.body(), "v2");
    EXPECT_EQ(response[http::field::content_type], "image/jpeg");
    EXPECT_EQ(response["X-Asset-Version"], "2");
    EXPECT_EQ(assets.Url("cards/back.png"), server.Url("/assets/cards/back.png"));
    EXPECT_EQ(assets.HitCount("cards/back.png"), 1u);
}

struct AnswerCase {
    const char* name;
    http::verb method;
    const char* target;
    unsigned status;
};

class AssetServerAnswerTest : public AssetServerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AssetServerAnswerTest, RefusesWhatItDoesNotHold)
{
    // Only `a.png` exists. The DotDot case would lead to it if the path were normalised, yet must
    // be refused.
    assets.Publish("a.png", "x", "image/png");
    EXPECT_EQ(Fetch(server, GetParam().method, GetParam().target).result_int(), GetParam().status);
}

// A clean path that is not published gives 404 and a wrong method 405. Parent segments, empty
// segments and backslashes give 400, before it matters whether such an asset exists.
INSTANTIATE_TEST_SUITE_P(Table, AssetServerAnswerTest,
                         testing::Values(AnswerCase{"Unknown", http::verb::get, "/assets/b.png", 404},
                                         AnswerCase{"Post", http::verb::post, "/assets/a.png", 405},
                                         AnswerCase{"DotDot", http::verb::get, "/assets/x/../a.png", 400},
                                         AnswerCase{"EmptySegment", http::verb::get, "/assets//a.png", 400},
                                         AnswerCase{"Backslash", http::verb::get, "/assets/x\\a.png", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetServerTest, AFaultLastsUntilTheNextPublish)
{
    assets.Publish("a.png", "x", "image/png");
    // The fault hides the asset published just before, until the next Publish clears it.
    assets.Fail("a.png", HttpReply::Text(503, "busy"));
    EXPECT_EQ(Fetch(server, http::verb::get, "/assets/a.png").result_int(), 503);
    assets.Publish("a.png", "y", "image/png", 2);
    EXPECT_EQ(Fetch(server, http::verb::get, "/assets/a.png").body(), "y");
    EXPECT_EQ(assets.VersionOf("a.png"), 2u);
    assets.Remove("a.png");
    EXPECT_EQ(Fetch(server, http::verb::get, "/assets/a.png").result_int(), 404);
    // The 503, the 200 and the 404 all count, so a request is a hit even when it is refused.
    EXPECT_EQ(assets.TotalHits(), 3u);
}

}  // namespace
