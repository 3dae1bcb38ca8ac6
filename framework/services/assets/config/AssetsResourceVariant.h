#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/reflection/Object.h"
#include "framework/services/assets/config/AssetsServerConfig.h"

namespace Halvern::Assets {
class IAssetRequest;
}

namespace Halvern::Assets::Config {

/// One variant of a configured resource: where its file is on the server and in the package, and which versions
/// of it are acceptable. Configuration data, plus the request that is downloading it (run time only). Main thread.
class AssetsResourceVariant : public Object {
    HALVERN_OBJECT(AssetsResourceVariant)

    std::string identifier;             ///< The variant's name; empty for the default variant of a plain resource.
    std::string resourceName;           ///< Name of an already loaded asset bundle that satisfies a bundle request.
    std::uint32_t requiredVersion = 1;  ///< The lowest version accepted from the cache or the package copy.
    /// The file's path on the asset server; also the variant's former cache path ("AssetBundles/" + it).
    std::string serverRelativePath;
    AssetsServerConfig customServerConfig;       ///< A server of its own; used when its `url` is not empty.
    std::string streamingAssetsPath;             ///< Path of a copy packaged with the application; empty: none.
    std::uint32_t versionInStreamingAssets = 1;  ///< The version of that packaged copy.

    /// The asset request downloading this variant, or null when idle. Not configuration: set by the asset service
    /// when a download starts and cleared when it ends; its presence refuses a second download of the variant.
    std::shared_ptr<IAssetRequest> DownloadRequest;

    /// Return whether a download of this variant is running (`DownloadRequest` is set).
    [[nodiscard]] bool IsDownloading() const { return DownloadRequest != nullptr; }
};

}  // namespace Halvern::Assets::Config
