#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/core/files/TargetDirectory.h"

namespace Halvern::Assets {

class AssetRequest;
class BundleRequest;

namespace Config {
class AssetsResource;
class AssetsResourceVariant;
class AssetsServerConfig;
}  // namespace Config

/// Turns a file into the texture or bundle of a request, downloading it into the cache first when asked.
///
/// Textures are read and decoded at once, within the call; bundles load asynchronously on the engine host's
/// per-frame routine. Bytes that are not a PNG or JPEG (or claim more than 8192 pixels a side) end a texture
/// request with 200. A download's outcome arrives on the main thread; a request that was cancelled meanwhile keeps
/// its cancel outcome. Main thread.
class AssetsResourcesLoader {
public:
    AssetsResourcesLoader() = delete;

    /// Load the file at `relativePath` in `targetDirectory` into `request` (a `TextureRequest` or `BundleRequest`;
    /// another type is refused through `Exceptions::Throw` with "Unsupported AssetRequest type: <name>."). A request
    /// fed by a download reads the download's destination instead.
    static void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request, std::string_view relativePath,
                                     Utility::TargetDirectory targetDirectory);
    /// Download `url` to `relativeSavePath` in persistent data at `version`, then load it into `request`.
    static void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                  std::string relativeSavePath, std::string url, std::uint32_t version,
                                                  int timeoutMilliseconds);
    /// Download a configured variant from `serverConfig` to its cache path, then load it into `request`; the
    /// variant's `DownloadRequest` is the request meanwhile. Raises `AssetsArgumentError` for an empty server
    /// address; a cache path that the layout refuses ends the request with 400 and no download.
    static void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                  const Config::AssetsServerConfig& serverConfig,
                                                  const Config::AssetsResource& resource,
                                                  const std::shared_ptr<Config::AssetsResourceVariant>& variant,
                                                  int timeoutMilliseconds);

private:
    static void LoadTexture(AssetRequest& request, const std::string& path);
    static ::Engine::Routine LoadBundle(std::shared_ptr<BundleRequest> request, std::string path);
    static void Download(const std::shared_ptr<AssetRequest>& request, std::string relativeSavePath, std::string url,
                         std::uint32_t version, int timeoutMilliseconds,
                         std::shared_ptr<Config::AssetsResourceVariant> variant);
};

}  // namespace Halvern::Assets
