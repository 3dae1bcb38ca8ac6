#include "framework/services/assets/config/AssetsConfigNode.h"

#include "framework/services/assets/AssetsArgumentError.h"

namespace Halvern::Assets::Config {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

}  // namespace

std::shared_ptr<AssetsResource> AssetsConfigNode::FindResource(std::string_view resourceName) const
{
    for (const std::shared_ptr<AssetsResource>& resource : resources) {
        if (resource && resource->identifier == resourceName) return resource;
    }
    throw AssetsArgumentError("Could not find resource named \"" + std::string(resourceName) + "\" in Assets config.");
}

std::chrono::seconds AssetsConfigNode::TemporaryResourcesRetentionTimeSpan() const
{
    const std::lock_guard<std::mutex> hold(retentionLock);
    // Any 32-bit day count fits in 64-bit seconds (about 1.9e14 at most), and the clearing compares ages in
    // seconds, so even the largest retention cannot overflow a clock computation.
    if (!retention)
        retention = std::chrono::seconds(static_cast<std::int64_t>(temporaryResourcesRetention) * kSecondsPerDay);
    return *retention;
}

const AssetsServerConfig& AssetsConfigNode::GetServerConfig(const AssetsResourceVariant& variant) const
{
    return variant.customServerConfig.url.empty() ? serverConfig : variant.customServerConfig;
}

void AssetsConfigNode::OnDeserialization(const Object* sender)
{
    ConfigNode::OnDeserialization(sender);
    std::erase(resources, nullptr);
}

}  // namespace Halvern::Assets::Config
