/*
 * Fills the in-process servers with the shipped answers and creatives, then waits for the
 * framework to start before touching its configuration. At each start the shipped placeholder
 * addresses are replaced by the address the loopback server really got. A file that cannot be read
 * costs only its own content: it is logged and the rest is still published.
 */
#include "app/OutsideServers.h"

#include <array>
#include <memory>
#include <optional>

#include "device/DesktopRemoteConfig.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/json/JsonNode.h"
#include "framework/core/Core.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "monetization/publisher_sdk/TrackingSettings.h"

namespace App {

namespace {

// Read from "<folder><stem><extension>" and served as "/crosspromo/<stem><extension>".
struct ShippedCreative {
    // Kept apart from the extension because the resource loader takes the path and the accepted
    // extensions separately.
    std::string_view stem;
    std::string_view extension;
    std::string_view contentType;  // decides the extension of the file the asset cache keeps
};

// The count must match the list: with fewer entries than 9, the rest would be empty and looked up
// as files without a name.
constexpr std::array<ShippedCreative, 9> kShippedCreatives = {{
    {"host", ".html", "text/html"},
    {"banner_container", ".html", "text/html"},
    {"banner", ".png", "image/png"},
    {"banner_ipad", ".png", "image/png"},
    {"square", ".mp4", "video/mp4"},
    {"square_tidepool", ".mp4", "video/mp4"},
    {"broken", ".mp4", "video/mp4"},  // cut short: for runs that check a creative the player refuses
    {"interstitial", ".video", "video/mp4"},
    {"rewarded", ".video", "video/mp4"},
}};

// The settings that name a stand-in, by node.
struct StandInSettings {
    // Serves both as the path the settings are read under and as the node's name in the patch.
    std::string_view node;
    std::array<std::string_view, 2> settings;
};

constexpr std::array<StandInSettings, 2> kStandInSettings = {{
    {"CrossPromo.Tovix", {"serviceUrl", "bannerHtmlContainer"}},
    {Lx::TrackingSettings::kNode,
     {Lx::TrackingSettings::kImpressionServerUrlKey, Lx::TrackingSettings::kConnectivityProbeUrlKey}},
}};

void LogMissing(std::string_view resource, std::string_view what)
{
    Engine::Debug::LogError("The shipped " + std::string(what) + " " + std::string(resource) +
                            " is missing or malformed; the stand-in serves none.");
}

}  // namespace

OutsideServers::OutsideServers()
{
    PublishRemoteConfig();
    PublishAds();
    // Not at once: reading the configuration now would start the framework before the program has set it up.
    pointing = Halvern::Core::WillInitialize.Connect([url = server.Url("/")] {
        // A start without a configuration is left alone. The address was copied into the handler
        // when it was connected, when the server already existed.
        if (const auto config = Halvern::Core::Config()) PointAtStandIns(*config, url);
    });
}

void OutsideServers::PointAtStandIns(Halvern::Config::Config& config, const std::string& baseUrl)
{
    // Applied as a patch, so a node that was read already follows too.
    Halvern::PropertyTree patch;
    for (const StandInSettings& standIn : kStandInSettings) {
        auto node = std::make_shared<Halvern::PropertyTree>();
        for (const std::string_view setting : standIn.settings) {
            const auto property = config.GetProperty(std::string(standIn.node) + "/" + std::string(setting));
            // A setting that is absent or names any other address is skipped, so a deliberately
            // configured server survives.
            if (!property || !property->Value().starts_with(kShippedStandIns)) continue;
            // The prefix is cut off with its final slash, which is why `baseUrl` has to end with
            // one: a value ending in "crosspromo/host.html" keeps exactly that after the new base.
            node->AddProperty(std::string(setting), baseUrl + property->Value().substr(kShippedStandIns.size()));
        }
        if (!node->Properties().Empty()) patch.AddPropertyTree(std::string(standIn.node), node);
    }
    // With nothing to replace, the configuration is not updated at all.
    if (!patch.PropertyTrees().Empty()) config.Update(patch);
}

void OutsideServers::PublishRemoteConfig()
{
    const std::optional<std::string> shipped = Engine::Resources::LoadText(kRemoteConfigResource);
    // A missing file and a malformed one both end as an empty value, so one check covers them.
    const auto parameters = shipped ? Device::DesktopRemoteConfig::ParseAnswer(*shipped) : std::nullopt;
    if (!parameters) {
        Engine::Debug::LogError("The shipped remote configuration " + std::string(kRemoteConfigResource) +
                                " is missing or not one JSON object; the source serves none.");
        return;
    }
    remoteConfig.Publish(*parameters);
}

void OutsideServers::PublishAds()
{
    const std::optional<std::string> text = Engine::Resources::LoadText(kAdQueuesResource);
    const std::optional<Engine::JsonNode> queues = text ? Engine::ParseJson(*text) : std::nullopt;
    // Each key is an app id, and its reply is turned back into text because the queue is published
    // as text. Bad queues do not stop the creatives below.
    if (queues && queues->is_object()) {
        for (const auto& [appId, reply] : queues->items())
            ads.PublishQueue(appId, Engine::JsonText(reply));
    } else {
        LogMissing(kAdQueuesResource, "ad queue replies");
    }
    for (const ShippedCreative& creative : kShippedCreatives) {
        const std::string name = std::string(creative.stem) + std::string(creative.extension);
        // A single accepted extension, so that "banner" finds the picture and not another file of
        // the same stem.
        const std::array<std::string_view, 1> extension = {creative.extension};
        std::optional<std::string> body =
            Engine::Resources::LoadFile(std::string(kCreativesFolder) + std::string(creative.stem), extension);
        if (!body) {
            LogMissing(std::string(kCreativesFolder) + name, "creative");
            continue;
        }
        ads.PublishCreative(name, std::move(*body), std::string(creative.contentType));
    }
}

}  // namespace App
