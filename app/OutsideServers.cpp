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

namespace App {

namespace {

// Read from "<folder><stem><extension>" and served as "/crosspromo/<stem><extension>".
struct ShippedCreative {
    std::string_view stem;
    std::string_view extension;
    std::string_view contentType;  // decides the extension of the file the asset cache keeps
};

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

// The node of the connector and its settings that name the ad server.
constexpr std::string_view kConnectorNode = "CrossPromo.Tovix";
constexpr std::array<std::string_view, 2> kAdServerSettings = {"serviceUrl", "bannerHtmlContainer"};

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
    pointing = Halvern::Core::WillInitialize.Connect([url = AdServiceUrl()] {
        if (const auto config = Halvern::Core::Config()) PointAtAdServer(*config, url);
    });
}

void OutsideServers::PointAtAdServer(Halvern::Config::Config& config, const std::string& adServiceUrl)
{
    // Applied as a patch, so a node that was read already follows too.
    auto node = std::make_shared<Halvern::PropertyTree>();
    for (const std::string_view setting : kAdServerSettings) {
        const auto property = config.GetProperty(std::string(kConnectorNode) + "/" + std::string(setting));
        if (!property || !property->Value().starts_with(kShippedAdServer)) continue;
        node->AddProperty(std::string(setting), adServiceUrl + property->Value().substr(kShippedAdServer.size()));
    }
    if (node->Properties().Empty()) return;
    Halvern::PropertyTree patch;
    patch.AddPropertyTree(std::string(kConnectorNode), node);
    config.Update(patch);
}

void OutsideServers::PublishRemoteConfig()
{
    const std::optional<std::string> shipped = Engine::Resources::LoadText(kRemoteConfigResource);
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
    if (queues && queues->is_object()) {
        for (const auto& [appId, reply] : queues->items())
            ads.PublishQueue(appId, Engine::JsonText(reply));
    } else {
        LogMissing(kAdQueuesResource, "ad queue replies");
    }
    for (const ShippedCreative& creative : kShippedCreatives) {
        const std::string name = std::string(creative.stem) + std::string(creative.extension);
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
