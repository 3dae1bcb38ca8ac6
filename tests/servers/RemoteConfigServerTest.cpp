/*
 * Checks the server that hands out a remote configuration as one JSON object. Tests publish
 * parameters or a fault through the RemoteConfigServer object and fetch the result over HTTP. The
 * escaping of texts is tested directly on the static ToJson, without a server.
 */
#include "servers/RemoteConfigServer.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/servers/Fetch.h"

namespace {

namespace http = ServerTests::http;
using Servers::HttpReply;
using Servers::RemoteConfigServer;
using ServerTests::Fetch;

class RemoteConfigServerTest : public testing::Test {
protected:
    Servers::LoopbackServer server;
    RemoteConfigServer remote{server};
};

TEST_F(RemoteConfigServerTest, ServesThePublishedParametersAsOneJsonObject)
{
    // Before anything is published the answer is an empty object, not an error.
    EXPECT_EQ(Fetch(server, http::verb::get, "/remote_config").body(), "{}");
    remote.Publish({{"useFakeMultiplayer", "true"}, {"maxGenerosity", "0.85"}});
    remote.Publish({{"RATEME_VERSION", "2"}, {"REVIEW_MODE", "9.0"}});  // a new configuration replaces the old
    const auto response = Fetch(server, http::verb::get, "/remote_config?cache=1");
    EXPECT_EQ(response.result_int(), 200);
    EXPECT_EQ(response[http::field::content_type], "application/json");
    // Values are sent as JSON strings even when they look like numbers, so `2` arrives as `"2"`.
    EXPECT_EQ(response.body(), R"({"RATEME_VERSION":"2","REVIEW_MODE":"9.0"})");
    EXPECT_EQ(remote.Url(), server.Url("/remote_config"));
    EXPECT_EQ(remote.HitCount(), 2u);
}

struct EscapeCase {
    const char* name;
    std::string value;
    const char* json;
};

class RemoteConfigServerEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(RemoteConfigServerEscapeTest, TextsAreEscapedAsJsonRequires)
{
    // The expected object is put together around the value: the Plain case gives `{"k":"abc"}`.
    EXPECT_EQ(RemoteConfigServer::ToJson({{"k", GetParam().value}}), std::string(R"({"k":)") + GetParam().json + "}");
}

INSTANTIATE_TEST_SUITE_P(Texts, RemoteConfigServerEscapeTest,
                         testing::Values(EscapeCase{"Plain", "abc", R"("abc")"},
                                         EscapeCase{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
                                         EscapeCase{"LineBreaksAndTab", "a\nb\r\tc", R"("a\nb\r\tc")"},
                                         EscapeCase{"OtherControl", std::string("a\x01", 2), R"("a\u0001")"},
                                         EscapeCase{"Utf8Kept", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
                                         EscapeCase{"NestedJsonText", R"({"x":1})", R"("{\"x\":1}")"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServerTest, ScriptedFaultLastsUntilTheNextPublish)
{
    remote.Fail(HttpReply::Text(503, "down"));
    EXPECT_EQ(Fetch(server, http::verb::get, "/remote_config").result_int(), 503);
    // Publishing clears the fault as well as setting the parameters.
    remote.Publish({{"a", "1"}});
    EXPECT_EQ(Fetch(server, http::verb::get, "/remote_config").body(), R"({"a":"1"})");
}

TEST_F(RemoteConfigServerTest, OnlyGetOfItsOwnPathIsServed)
{
    const auto post = Fetch(server, http::verb::post, "/remote_config");
    EXPECT_EQ(post.result_int(), 405);
    // The 405 answer also names the method that is allowed.
    EXPECT_EQ(post[http::field::allow], "GET");
    EXPECT_EQ(Fetch(server, http::verb::get, "/remote_config/more").result_int(), 404);
    // Neither refused request counts as a hit.
    EXPECT_EQ(remote.HitCount(), 0u);
}

}  // namespace
