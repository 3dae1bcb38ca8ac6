#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "framework/services/assets/config/AssetsServerConfig.h"

namespace Halvern::Assets::Config {

/// The asset service's settings, under "CoreAssets": the download time-out, how long files kept by URL survive
/// unused, the default asset server and the configured resources.
///
/// Plain data: the default variants a look-up needs are passed in by the asset service. The service reads the node
/// at its start; from then on the node is only read (the retention span is computed once, under a lock), so the
/// URL-keyed paths may read it from any thread. The variants' `DownloadRequest`s are main-thread state.
class AssetsConfigNode : public ::Halvern::Config::ConfigNode {
    HALVERN_OBJECT(AssetsConfigNode)

    static constexpr std::string_view kKey = "CoreAssets";  ///< The node's key in the configuration.

    std::int32_t timeout = 60000;  ///< Time-out of every file download, in milliseconds.
    /// Days after its last access (UTC) at which a file kept by URL is removed at start-up; 0 or less removes every
    /// one.
    std::int32_t temporaryResourcesRetention = 7;
    AssetsServerConfig serverConfig;                         ///< The default asset server.
    std::vector<std::shared_ptr<AssetsResource>> resources;  ///< The configured resources.

    /// Return "CoreAssets".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }

    /// Return the first resource with this identifier (exact comparison); raise `AssetsArgumentError` "Could not
    /// find resource named \"<name>\" in Assets config." when there is none. Never null.
    [[nodiscard]] std::shared_ptr<AssetsResource> FindResource(std::string_view resourceName) const;
    /// Return `temporaryResourcesRetention` days in seconds, computed on the first call and kept afterwards (a
    /// later patch of the days does not change it). Any thread.
    [[nodiscard]] std::chrono::seconds TemporaryResourcesRetentionTimeSpan() const;
    /// Return the server of a variant: its `customServerConfig` when that has a `url`, else `serverConfig`.
    [[nodiscard]] const AssetsServerConfig& GetServerConfig(const AssetsResourceVariant& variant) const;

    /// Drop null resources read from the data, so that no look-up meets a null.
    void OnDeserialization(const Object* sender) override;

private:
    mutable std::mutex retentionLock;                       // guards the first computation of `retention`
    mutable std::optional<std::chrono::seconds> retention;  // none until first asked
};

}  // namespace Halvern::Assets::Config
