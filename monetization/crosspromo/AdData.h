#pragma once

#include <mutex>
#include <string>

#include "monetization/crosspromo/DisplayedAdInfo.h"

namespace Halvern::CrossPromo {

/// One creative in a placement queue: the addresses it came with and the local files of its downloads. Owned by its
/// queue and shared with the download requests that fill it.
///
/// The remote fields are set when the element is made and never change, so any thread may read them once it was
/// handed over. The two local paths are written by the download manager and read by the queues on whatever threads
/// those run on; each is read and written whole under the element's own lock, so a reader sees no path or the whole
/// path.
class AdData {
public:
    std::string internalIdentifier;     ///< Package name of the promoted app.
    std::string name;                   ///< Name of the promoted app.
    std::string remoteHostAssetUrl;     ///< Address of the host page; empty when the creative needs none.
    std::string remoteContentAssetUrl;  ///< Address of the creative.
    std::string impressionUrl;          ///< Impression tracking address; may be empty.
    std::string clickUrl;               ///< Click or store address.
    std::string creationId;             ///< Identifier of the creative.
    std::string mediaType;              ///< Media type of the creative.
    std::string appStoreProductPageId;  ///< Product page identifier in the store.
    std::string alternativeClickUrl;    ///< Address opened instead of the click address; may be empty.

    AdData() = default;
    AdData(const AdData&) = delete;
    AdData& operator=(const AdData&) = delete;

    /// Return the local path of the downloaded creative; empty until downloaded. Any thread.
    [[nodiscard]] std::string LocalContentAssetUrl() const
    {
        const std::lock_guard lock(pathsMutex);
        return localContentAssetUrl;
    }
    /// Return the local path of the downloaded host page; empty until downloaded. Any thread.
    [[nodiscard]] std::string LocalHostAssetUrl() const
    {
        const std::lock_guard lock(pathsMutex);
        return localHostAssetUrl;
    }
    /// Set the local path of the creative. Any thread.
    void SetLocalContentAssetUrl(std::string path)
    {
        const std::lock_guard lock(pathsMutex);
        localContentAssetUrl = std::move(path);
    }
    /// Set the local path of the host page. Any thread.
    void SetLocalHostAssetUrl(std::string path)
    {
        const std::lock_guard lock(pathsMutex);
        localHostAssetUrl = std::move(path);
    }
    /// Return whether the host page is there: none is needed, or it was downloaded. Any thread.
    [[nodiscard]] bool HostAssetReady() const
    {
        const std::lock_guard lock(pathsMutex);
        return remoteHostAssetUrl.empty() || !localHostAssetUrl.empty();
    }
    /// Return whether the creative is there: none is needed, or it was downloaded. Any thread.
    [[nodiscard]] bool ContentAssetReady() const
    {
        const std::lock_guard lock(pathsMutex);
        return remoteContentAssetUrl.empty() || !localContentAssetUrl.empty();
    }

    /// Return what an ad object of this element, handed out for `placement`, knows of it.
    [[nodiscard]] DisplayedAdInfo ToDisplayedAdInfo(const std::string& placement) const
    {
        DisplayedAdInfo info;
        info.placementIdentifier = placement;
        info.creationId = creationId;
        info.promotedAppId = internalIdentifier;
        info.promotedAppName = name;
        info.clickTrackingUrl = clickUrl;
        info.impressionTrackingUrl = impressionUrl;
        info.promotedMediaType = mediaType;
        info.appStoreProductPageId = appStoreProductPageId;
        info.alternativeClickUrl = alternativeClickUrl;
        return info;
    }

private:
    mutable std::mutex pathsMutex;
    std::string localContentAssetUrl;
    std::string localHostAssetUrl;
};

}  // namespace Halvern::CrossPromo
