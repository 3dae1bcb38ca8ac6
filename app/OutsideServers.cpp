#include "app/OutsideServers.h"

#include <array>
#include <optional>

#include "device/DesktopRemoteConfig.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/json/JsonNode.h"

namespace App {

namespace {

// Read from "<folder><stem><extension>" and served as "/crosspromo/<stem><extension>".
struct ShippedCreative {
    std::string_view stem;
    std::string_view extension;
    std::string_view contentType;  // decides the extension of the file the asset cache keeps
};

constexpr std::array<ShippedCreative, 7> kShippedCreatives = {{
    {"host", ".html", "text/html"},
    {"banner_container", ".html", "text/html"},
    {"banner", ".png", "image/png"},
    {"banner_ipad", ".png", "image/png"},
    {"square", ".video", "video/mp4"},
    {"interstitial", ".video", "video/mp4"},
    {"rewarded", ".video", "video/mp4"},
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
