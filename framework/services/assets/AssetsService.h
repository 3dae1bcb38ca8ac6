#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/services/CoreService.h"
#include "framework/services/assets/IAssetsService.h"

namespace Halvern::Assets {

class AssetRequest;

namespace Config {
class AssetsConfigNode;
class AssetsResource;
class AssetsResourceVariant;
class AssetsServerConfig;
}  // namespace Config

/// The asset service (see `IAssetsService`): loads configured resources from the first place that has an
/// acceptable copy (the package, the variant's former cache path, the cache, the asset server), downloads them into
/// the cache, and keeps files by URL for the cross-promotion creatives. Its start clears the cache; its stop
/// cancels the variants' downloads, whose late outcomes still find the variants they release.
///
/// URL-keyed downloads are shared: one transfer per URL at a time, recorded under a mutex together with the cache
/// check, so two threads asking for one URL never write one file twice. That record lives apart from the service,
/// so a download that ends after the service is gone still reaches its callers. Requires the engine host service.
class AssetsService : public CoreService, public virtual IAssetsService {
    HALVERN_OBJECT(AssetsService)

    AssetsService();
    ~AssetsService() override;

    void AddDefaultVariant(std::string variantIdentifier) override;
    [[nodiscard]] const std::vector<std::string>& GetDefaultVariants() const override { return defaultVariants; }

    [[nodiscard]] bool IsDownloadingResource(std::string_view resource, Variant variant = {}) const override;
    [[nodiscard]] std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource,
                                                                           Variant variant = {}) const override;
    void CancelDownload(std::string_view resource, Variant variant = {}) override;
    [[nodiscard]] bool IsResourceUpToDate(std::string_view resource, Variant variant = {}) const override;
    void DeleteCachedResource(std::string_view resource, Variant variant = {}) override;
    void DownloadResource(std::string_view resource, Variant variant = {}, ProgressCallback progressChangedTo = {},
                          DownloadCallback succeeded = {}, DownloadCallback failed = {}) override;
    [[nodiscard]] std::optional<std::string> GetCachedResourcePath(std::string_view resource,
                                                                   Variant variant = {}) const override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, Variant variant = {},
                                                 TextureCallback ended = {},
                                                 TextureCallback progressUpdated = {}) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, Variant variant = {},
                                               BundleCallback ended = {}, BundleCallback progressUpdated = {}) override;

    void DownloadTemporaryResource(std::string url, std::uint32_t resourceVersion, ProgressCallback progressChangedTo,
                                   DownloadCallback succeeded, DownloadCallback failed) override;
    [[nodiscard]] bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) const override;
    void DeleteTemporaryResource(std::string_view url) override;
    [[nodiscard]] std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) const override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string url, std::uint32_t resourceVersion,
                                                          TextureCallback ended = {},
                                                          TextureCallback progressUpdated = {}) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string url, std::uint32_t resourceVersion,
                                                        BundleCallback ended = {},
                                                        BundleCallback progressUpdated = {}) override;

protected:
    /// Read "CoreAssets", start with no default variants, and clear the cache; a denied deletion fails the start.
    void OnInitialize() override;
    /// Forget the default variants, cancel every variant download, forget the node.
    void OnDeinitialize() override;

private:
    struct TemporaryDownloads;
    struct Target {
        std::shared_ptr<Config::AssetsResource> resource;
        std::shared_ptr<Config::AssetsResourceVariant> variant;
    };

    /// Return the resource and variant of the names; raises `AssetsArgumentError`.
    [[nodiscard]] Target Find(std::string_view resource, Variant variant) const;
    [[nodiscard]] bool IsPackagedCopyUsable(const Config::AssetsResourceVariant& variant) const;
    /// Move an up-to-date former path to the cache path; return whether the cache path now holds it.
    bool MoveFormerPath(const Target& target, const std::string& cachePath) const;
    void LoadResource(const std::shared_ptr<AssetRequest>& request, const Target& target);
    void LoadTemporaryResource(const std::shared_ptr<AssetRequest>& request, std::string url,
                               std::uint32_t resourceVersion);
    static void CancelVariant(const Config::AssetsResourceVariant& variant);

    std::shared_ptr<Config::AssetsConfigNode> node;  // main thread; an empty node while stopped
    std::vector<std::string> defaultVariants;
    std::atomic<int> timeoutMilliseconds;  // read by URL-keyed downloads on any thread
    std::shared_ptr<TemporaryDownloads> temporaryDownloads;
};

}  // namespace Halvern::Assets
