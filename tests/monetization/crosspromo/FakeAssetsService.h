#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/assets/IAssetsService.h"

namespace CrossPromoTests {

/// An asset service for the creative downloads: a URL marked cached succeeds inside `DownloadTemporaryResource`, on
/// the calling thread, as the real cache does; any other download waits until the test ends it (`Succeed`, `Fail`).
/// The rest of the service is inert. Any thread.
class FakeAssetsService final : public Halvern::Assets::IAssetsService {
public:
    /// Return the local file a URL's download lands in: "/cache/<url without its scheme>".
    [[nodiscard]] static std::string LocalPathOf(std::string_view url);

    /// Answer later downloads of `url` at once with success; the file is `localPath` when given (a real file a test
    /// wrote), else `LocalPathOf(url)`.
    void MarkCached(std::string url, std::optional<std::string> localPath = std::nullopt);
    /// End the oldest open download of `url` with success, reporting it as a download of `reportedUrl` when given;
    /// return whether there was one.
    bool Succeed(const std::string& url, const std::optional<std::string>& reportedUrl = std::nullopt);
    /// End the oldest open download of `url` with failure (a null request when `withoutRequest`); return whether
    /// there was one.
    bool Fail(const std::string& url, bool withoutRequest = false);
    /// Return the URLs asked for, in order, cached ones included.
    [[nodiscard]] std::vector<std::string> Asked() const;
    /// Return how many times `url` was asked for.
    [[nodiscard]] std::size_t AskedCount(const std::string& url) const;
    /// Return the URLs of the open downloads, oldest first.
    [[nodiscard]] std::vector<std::string> Open() const;

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}

    void DownloadTemporaryResource(std::string url, std::uint32_t resourceVersion, ProgressCallback progressChangedTo,
                                   DownloadCallback succeeded, DownloadCallback failed) override;

    void AddDefaultVariant(std::string) override {}
    [[nodiscard]] const std::vector<std::string>& GetDefaultVariants() const override { return variants; }
    [[nodiscard]] bool IsDownloadingResource(std::string_view, Variant) const override { return false; }
    [[nodiscard]] std::shared_ptr<Halvern::Assets::IAssetRequest> GetCurrentDownloadRequest(std::string_view,
                                                                                            Variant) const override
    {
        return nullptr;
    }
    void CancelDownload(std::string_view, Variant) override {}
    [[nodiscard]] bool IsResourceUpToDate(std::string_view, Variant) const override { return false; }
    void DeleteCachedResource(std::string_view, Variant) override {}
    void DownloadResource(std::string_view, Variant, ProgressCallback, DownloadCallback, DownloadCallback) override {}
    [[nodiscard]] std::optional<std::string> GetCachedResourcePath(std::string_view, Variant) const override
    {
        return std::nullopt;
    }
    std::shared_ptr<Halvern::Assets::ITextureRequest> LoadTexture(std::string_view, Variant, TextureCallback,
                                                                  TextureCallback) override
    {
        return nullptr;
    }
    std::shared_ptr<Halvern::Assets::IBundleRequest> LoadBundle(std::string_view, Variant, BundleCallback,
                                                                BundleCallback) override
    {
        return nullptr;
    }
    [[nodiscard]] bool IsTemporaryResourceUpToDate(std::string_view, std::uint32_t) const override { return false; }
    void DeleteTemporaryResource(std::string_view) override {}
    [[nodiscard]] std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view) const override
    {
        return std::nullopt;
    }
    std::shared_ptr<Halvern::Assets::ITextureRequest> LoadTemporaryTexture(std::string, std::uint32_t, TextureCallback,
                                                                           TextureCallback) override
    {
        return nullptr;
    }
    std::shared_ptr<Halvern::Assets::IBundleRequest> LoadTemporaryBundle(std::string, std::uint32_t, BundleCallback,
                                                                         BundleCallback) override
    {
        return nullptr;
    }

private:
    struct Download {
        std::string url;
        DownloadCallback succeeded;
        DownloadCallback failed;
    };

    std::optional<Download> TakeOpen(const std::string& url);

    mutable std::mutex mutex;
    std::map<std::string, std::string> cached;  // URL to its local file
    std::vector<std::string> asked;
    std::vector<Download> open;
    std::vector<std::string> variants;
};

}  // namespace CrossPromoTests
