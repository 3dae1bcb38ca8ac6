#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/services/ICoreService.h"
#include "framework/services/assets/IAssetFileDownloadRequest.h"
#include "framework/services/assets/IAssetRequest.h"
#include "framework/services/assets/IBundleRequest.h"
#include "framework/services/assets/ITextureRequest.h"

namespace Halvern::Assets {

/// The framework's remote asset service: configured resources ("CoreAssets") loaded as textures or bundles from
/// the package, the cache or the asset server, downloads of them into the cache, and files kept by URL.
///
/// A resource is named by its identifier; without a variant name the variant is chosen by the default variants.
/// Unknown names, a resource whose variants are none of the defaults, and an empty server address raise
/// `AssetsArgumentError`; every other failure is a request's status code. Callbacks may be empty.
///
/// Identifying and fatal: a failed start (the cache clearing) stops the framework start. Main thread, except the
/// URL-keyed download (`DownloadTemporaryResource`), which any thread may call.
class IAssetsService : public virtual ICoreService {
public:
    /// A variant name, or none for the variant the default variants choose.
    using Variant = std::optional<std::string_view>;
    using ProgressCallback = IAssetFileDownloadRequest::ProgressCallback;
    using DownloadCallback = IAssetFileDownloadRequest::Callback;
    using TextureCallback = std::function<void(ITextureRequest& request)>;
    using BundleCallback = std::function<void(IBundleRequest& request)>;

    /* VARIANTS */

    /// Append a variant name to the default variants (duplicates allowed).
    virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
    /// Return the default variants, in the order added.
    [[nodiscard]] virtual const std::vector<std::string>& GetDefaultVariants() const = 0;

    /* CONFIGURED RESOURCES */

    /// Return whether a download of the variant is running.
    [[nodiscard]] virtual bool IsDownloadingResource(std::string_view resource, Variant variant = {}) const = 0;
    /// Return the request downloading the variant, or null.
    [[nodiscard]] virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resource,
                                                                                   Variant variant = {}) const = 0;
    /// Cancel the variant's running download; without one, log a warning.
    virtual void CancelDownload(std::string_view resource, Variant variant = {}) = 0;
    /// Return whether the packaged copy is usable or the cache holds the variant at its required version or higher.
    [[nodiscard]] virtual bool IsResourceUpToDate(std::string_view resource, Variant variant = {}) const = 0;
    /// Delete the variant's cached file, sidecar and emptied folders.
    virtual void DeleteCachedResource(std::string_view resource, Variant variant = {}) = 0;
    /// Download the variant into the cache without loading it; an up-to-date variant reports success at once.
    virtual void DownloadResource(std::string_view resource, Variant variant = {},
                                  ProgressCallback progressChangedTo = {}, DownloadCallback succeeded = {},
                                  DownloadCallback failed = {}) = 0;
    /// Return the absolute path of the variant's cache path, whether the file exists or not; none for a path the
    /// layout refuses.
    [[nodiscard]] virtual std::optional<std::string> GetCachedResourcePath(std::string_view resource,
                                                                           Variant variant = {}) const = 0;
    /// Load the variant as a texture; the returned request has ended before the call returns when the file was
    /// in the package or the cache.
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resource, Variant variant = {},
                                                         TextureCallback ended = {},
                                                         TextureCallback progressUpdated = {}) = 0;
    /// Load the variant as an asset bundle (from memory when its `resourceName` names a loaded bundle).
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resource, Variant variant = {},
                                                       BundleCallback ended = {},
                                                       BundleCallback progressUpdated = {}) = 0;
    /// Return `IsResourceUpToDate`.
    [[nodiscard]] bool IsBundleUpToDate(std::string_view resource, Variant variant = {}) const
    {
        return IsResourceUpToDate(resource, variant);
    }
    /// Return `DeleteCachedResource`.
    void DeleteCachedBundle(std::string_view resource, Variant variant = {})
    {
        DeleteCachedResource(resource, variant);
    }
    /// Return `DownloadResource`.
    void DownloadBundle(std::string_view resource, Variant variant = {}, ProgressCallback progressChangedTo = {},
                        DownloadCallback succeeded = {}, DownloadCallback failed = {})
    {
        DownloadResource(resource, variant, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }

    /* FILES KEPT BY URL */

    /// Make sure the file of `url` is cached at `resourceVersion` or higher, downloading it when not. Any thread.
    ///
    /// A cached file calls `progressChangedTo(1)` and `succeeded` on the calling thread before the call returns. A
    /// download reports on the main thread; a call for a URL already being downloaded joins that download (one
    /// transfer; each caller gets the shared request). An empty URL logs "Invalid url ``." and calls
    /// `progressChangedTo(1)` and `failed(nullptr)` on the main thread (at once there; posted from elsewhere). No
    /// callback runs while the service holds its lock, so a callback may take locks of its own.
    virtual void DownloadTemporaryResource(std::string url, std::uint32_t resourceVersion,
                                           ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                           DownloadCallback failed) = 0;
    /// Return whether the URL's file is cached at `resourceVersion` or higher.
    [[nodiscard]] virtual bool IsTemporaryResourceUpToDate(std::string_view url,
                                                           std::uint32_t resourceVersion) const = 0;
    /// Delete the URL's cached file, sidecar and emptied folders.
    virtual void DeleteTemporaryResource(std::string_view url) = 0;
    /// Return the absolute path of the URL's cached file when its sidecar exists, else none.
    [[nodiscard]] virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) const = 0;
    /// Load the URL's file as a texture, from the cache when up to date, else downloading it first.
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string url, std::uint32_t resourceVersion,
                                                                  TextureCallback ended = {},
                                                                  TextureCallback progressUpdated = {}) = 0;
    /// Load the URL's file as an asset bundle, from the cache when up to date, else downloading it first.
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string url, std::uint32_t resourceVersion,
                                                                BundleCallback ended = {},
                                                                BundleCallback progressUpdated = {}) = 0;
};

}  // namespace Halvern::Assets
