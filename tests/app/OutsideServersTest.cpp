#include "app/OutsideServers.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/JsonNode.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "framework/core/json/Json.h"
#include "tests/servers/Fetch.h"
#include "tests/support/TestEngine.h"

namespace {

namespace http = ServerTests::http;
using ServerTests::Fetch;

TEST(OutsideServersTest, TheShippedQueueNamesCreativesTheAdServerServes)
{
    Engine::TestEngine engine;
    App::OutsideServers servers;
    const auto queue = Fetch(servers.Server(), http::verb::post, "/api/queue", R"({"appId":"com.drosk.Gildmoor"})");
    ASSERT_EQ(queue.result_int(), 200);
    const std::optional<Engine::JsonNode> reply = Engine::ParseJson(queue.body());
    ASSERT_TRUE(reply && reply->is_object()) << queue.body();
    EXPECT_EQ(reply->value("appId", ""), "com.drosk.Gildmoor");

    // Every unit has ads, and every creative they name is served here.
    const std::string base = servers.AdServiceUrl();
    std::vector<std::string> creatives;
    for (const char* unit : {"banners", "interstitials", "rewarded", "embeddedSquares"}) {
        const Engine::JsonNode& ads = reply->at("queueAdUnits").at(unit);
        ASSERT_TRUE(ads.is_array() && !ads.empty()) << unit;
        for (const Engine::JsonNode& ad : ads) {
            for (const auto& [kind, url] : ad.at("assets").items())
                creatives.push_back(url.get<std::string>());
        }
    }
    for (const std::string& url : creatives) {
        ASSERT_TRUE(url.starts_with(base)) << url;
        const auto creative = Fetch(servers.Server(), http::verb::get, "/" + url.substr(base.size()));
        EXPECT_EQ(creative.result_int(), 200) << url;
        EXPECT_FALSE(creative.body().empty()) << url;
    }
    EXPECT_EQ(Fetch(servers.Server(), http::verb::get, "/crosspromo/banner_container.html").result_int(), 200);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

struct PointCase {
    const char* name;
    const char* node;        // the "CrossPromo.Tovix" node
    const char* serviceUrl;  // read afterwards
    const char* bannerPage;  // read afterwards
};

class OutsideServersPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(OutsideServersPointTest, OnlyTheShippedLoopbackAddressNamesTheStandIn)
{
    const std::shared_ptr<Halvern::PropertyTree> parsed = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(
        std::string(R"({"CrossPromo.Tovix":)") + GetParam().node + "}");
    Halvern::Config::Config config(*parsed);
    App::OutsideServers::PointAtAdServer(config, "http://127.0.0.1:4711/");
    const auto value = [&config](const char* key) {
        const auto property = config.GetProperty(std::string("CrossPromo.Tovix/") + key);
        return property ? property->Value() : std::string("<none>");
    };
    EXPECT_EQ(value("serviceUrl"), GetParam().serviceUrl);
    EXPECT_EQ(value("bannerHtmlContainer"), GetParam().bannerPage);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, OutsideServersPointTest,
    testing::Values(PointCase{"Shipped",
                              R"({"serviceUrl":"http://127.0.0.1:0/","bannerHtmlContainer":)"
                              R"("http://127.0.0.1:0/crosspromo/banner_container.html"})",
                              "http://127.0.0.1:4711/", "http://127.0.0.1:4711/crosspromo/banner_container.html"},
                    PointCase{"ElsewhereStays",
                              R"({"serviceUrl":"https://ads.tovix.invalid/","bannerHtmlContainer":)"
                              R"("http://127.0.0.1:0/b.html"})",
                              "https://ads.tovix.invalid/", "http://127.0.0.1:4711/b.html"},
                    PointCase{"OtherPortStays", R"({"serviceUrl":"http://127.0.0.1:8080/"})", "http://127.0.0.1:8080/",
                              "<none>"},
                    PointCase{"NoSettings", "{}", "<none>", "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
