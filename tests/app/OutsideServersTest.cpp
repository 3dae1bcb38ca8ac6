#include "app/OutsideServers.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/json/JsonNode.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "framework/core/json/Json.h"
#include "monetization/publisher_sdk/TrackingSettings.h"
#include "servers/ImpressionServer.h"
#include "servers/ProbeServer.h"
#include "tests/servers/Fetch.h"
#include "tests/support/TestEngine.h"

namespace {

namespace http = ServerTests::http;
using ServerTests::Fetch;

TEST(OutsideServersTest, TheShippedQueueNamesCreativesTheAdServerServes)
{
    Engine::TestEngine engine;
    // Declared after the engine and so destroyed before it; the engine's log is still there for
    // the last check.
    App::OutsideServers servers;
    const auto queue = Fetch(servers.Server(), http::verb::post, "/api/queue", R"({"appId":"com.drosk.Gildmoor"})");
    ASSERT_EQ(queue.result_int(), 200);
    const std::optional<Engine::JsonNode> reply = Engine::ParseJson(queue.body());
    // Fatal on text that is not a JSON object, because the lookups below rely on its shape.
    ASSERT_TRUE(reply && reply->is_object()) << queue.body();
    EXPECT_EQ(reply->value("appId", ""), "com.drosk.Gildmoor");

    // Every unit has ads, and every creative they name is served here.
    const std::string base = servers.AdServiceUrl();
    // Addresses are gathered from all four units first and fetched afterwards; one named by two
    // ads is simply fetched twice.
    std::vector<std::string> creatives;
    for (const char* unit : {"banners", "interstitials", "rewarded", "embeddedSquares"}) {
        const Engine::JsonNode& ads = reply->at("queueAdUnits").at(unit);
        // An empty list would let the inner loop pass without checking a single creative, so it is
        // refused here.
        ASSERT_TRUE(ads.is_array() && !ads.empty()) << unit;
        for (const Engine::JsonNode& ad : ads) {
            for (const auto& [kind, url] : ad.at("assets").items())
                creatives.push_back(url.get<std::string>());
        }
    }
    for (const std::string& url : creatives) {
        ASSERT_TRUE(url.starts_with(base)) << url;
        // Fetch takes a path and not a full address: the base, closing slash included, is cut off
        // and a slash is put back in front.
        const auto creative = Fetch(servers.Server(), http::verb::get, "/" + url.substr(base.size()));
        EXPECT_EQ(creative.result_int(), 200) << url;
        EXPECT_FALSE(creative.body().empty()) << url;
    }
    EXPECT_EQ(Fetch(servers.Server(), http::verb::get, "/crosspromo/banner_container.html").result_int(), 200);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

struct PointCase {
    const char* name;
    const char* node;    // the node, under `nodeKey`
    const char* first;   // its first setting, read afterwards
    const char* second;  // its second setting, read afterwards
};

// Both nodes that name stand-ins, with their two settings each.
struct PointedNode {
    const char* name;
    const char* nodeKey;
    // firstKey and secondKey match `first` and `second` of PointCase, so one case serves both
    // nodes.
    const char* firstKey;
    const char* secondKey;
};

constexpr PointedNode kConnector{"Connector", "CrossPromo.Tovix", "serviceUrl", "bannerHtmlContainer"};
constexpr PointedNode kTracking{"Tracking", "LxSDK.Tracking", "impressionServerUrl", "connectivityProbeUrl"};

// Each run pairs one node with one case, so a new case is tried on both nodes without further
// code.
class OutsideServersPointTest : public testing::TestWithParam<std::tuple<PointedNode, PointCase>> {};

TEST_P(OutsideServersPointTest, OnlyTheShippedLoopbackAddressNamesTheStandIn)
{
    const auto& [pointed, point] = GetParam();
    // The node's JSON is written with the connector's keys; the tracking node's keys take their place.
    std::string node = point.node;
    for (const auto& [from, to] :
         {std::pair{kConnector.firstKey, pointed.firstKey}, std::pair{kConnector.secondKey, pointed.secondKey}}) {
        // Replaces the first occurrence only, which is the key itself. For the tracking node
        // "serviceUrl" becomes "impressionServerUrl"; for the connector the key is replaced by
        // itself. A key missing from the case, as in NoSettings, is skipped.
        if (const std::size_t at = node.find(from); at != std::string::npos) node.replace(at, std::strlen(from), to);
    }
    // Wraps the node under its own name and adds an untouched neighbour called "other", whose
    // address also has port 0.
    const std::shared_ptr<Halvern::PropertyTree> parsed = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(
        std::string(R"({")") + pointed.nodeKey + R"(":)" + node + R"(,"other":{"serviceUrl":"http://127.0.0.1:0/"}})");
    Halvern::Config::Config config(*parsed);
    App::OutsideServers::PointAtStandIns(config, "http://127.0.0.1:4711/");
    const auto value = [&config](const std::string& path) {
        const auto property = config.GetProperty(path);
        return property ? property->Value() : std::string("<none>");
    };
    // A path is the node's name, a slash and the key; the dot in a name such as "LxSDK.Tracking"
    // belongs to the name and separates nothing.
    EXPECT_EQ(value(std::string(pointed.nodeKey) + "/" + pointed.firstKey), point.first);
    EXPECT_EQ(value(std::string(pointed.nodeKey) + "/" + pointed.secondKey), point.second);
    EXPECT_EQ(value("other/serviceUrl"), "http://127.0.0.1:0/");  // a node that names no stand-in
}

// Two nodes times four cases give eight tests, with names such as Connector_Shipped. Shipped shows
// that the path survives while port 0 becomes 4711. ElsewhereStays mixes a foreign host with a
// loopback address, so each setting is judged by itself. OtherPortStays keeps port 8080, which
// shows that being a loopback address is not enough.
INSTANTIATE_TEST_SUITE_P(
    Nodes, OutsideServersPointTest,
    testing::Combine(testing::Values(kConnector, kTracking),
                     testing::Values(PointCase{"Shipped",
                                               R"({"serviceUrl":"http://127.0.0.1:0/","bannerHtmlContainer":)"
                                               R"("http://127.0.0.1:0/crosspromo/banner_container.html"})",
                                               "http://127.0.0.1:4711/",
                                               "http://127.0.0.1:4711/crosspromo/banner_container.html"},
                                     PointCase{"ElsewhereStays",
                                               R"({"serviceUrl":"https://ads.tovix.invalid/","bannerHtmlContainer":)"
                                               R"("http://127.0.0.1:0/b.html"})",
                                               "https://ads.tovix.invalid/", "http://127.0.0.1:4711/b.html"},
                                     PointCase{"OtherPortStays", R"({"serviceUrl":"http://127.0.0.1:8080/"})",
                                               "http://127.0.0.1:8080/", "<none>"},
                                     PointCase{"NoSettings", "{}", "<none>", "<none>"})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// Uses the real configuration resource, so a changed key or address in the shipped data is noticed
// here and not only in the hand-written cases.
TEST(OutsideServersTest, TheShippedConfigurationNamesTheTrackingStandIns)
{
    Engine::TestEngine engine;
    App::OutsideServers servers;
    const std::optional<std::string> shipped = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(shipped.has_value());
    const std::shared_ptr<Halvern::PropertyTree> parsed =
        Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(*shipped);
    ASSERT_NE(parsed, nullptr);
    Halvern::Config::Config config(*parsed);
    App::OutsideServers::PointAtStandIns(config, servers.Server().Url("/"));

    // A missing setting reads as empty text, which then differs from the server's address and
    // fails the comparison.
    const auto setting = [&config](std::string_view key) {
        const auto property = config.GetProperty(std::string(Lx::TrackingSettings::kNode) + "/" + std::string(key));
        return property ? property->Value() : std::string();
    };
    EXPECT_EQ(setting(Lx::TrackingSettings::kImpressionServerUrlKey), servers.Impressions().BaseUrl());
    EXPECT_EQ(setting(Lx::TrackingSettings::kConnectivityProbeUrlKey), servers.ProbeUrl());
    // Matching addresses alone would not show that something answers there, so both paths are also
    // requested: a post with an empty JSON object here and a plain get for the probe.
    EXPECT_EQ(Fetch(servers.Server(), http::verb::post, std::string(Servers::ImpressionServer::kIronSourcePath), "{}")
                  .result_int(),
              200);
    EXPECT_EQ(Fetch(servers.Server(), http::verb::get, std::string(Servers::ProbeServer::kPath)).result_int(), 200);
}

}  // namespace
