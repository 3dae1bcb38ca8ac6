#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "monetization/crosspromo/AdData.h"

namespace Halvern::CrossPromo {

/// Downloads the creatives of every unit through the asset service's temporary resources: each address once per
/// run, at most `MaximumActiveDownloads` at a time, waiting downloads in order of priority (lowest first), and the
/// local file handed to every element that waits for it. Any thread; the queue lock of a caller is always taken
/// before this manager's own.
class AssetsDownloadManager {
public:
    AssetsDownloadManager();
    AssetsDownloadManager(const AssetsDownloadManager&) = delete;
    AssetsDownloadManager& operator=(const AssetsDownloadManager&) = delete;
    ~AssetsDownloadManager();

    /// Return whether a request for the address waits in the queue (a running download does not count).
    [[nodiscard]] bool IsQueued(const std::string& assetUrl) const;
    /// Attach `element` to the download of `remoteUrl` (the creative when `isContent`, else the host page),
    /// registering and queueing that download with `priority` when it is new, then start what may start.
    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element,
                            std::int32_t priority);
    /// Start the most urgent waiting download when fewer than `MaximumActiveDownloads` run.
    void ProcessNextQueueElement();
    /// Drop every waiting download; running ones finish, registered addresses stay known.
    void StopAllDownloads();
    /// Return the bound of downloads running at once (3 at creation).
    [[nodiscard]] std::int32_t MaximumActiveDownloads() const;
    /// Set the bound of downloads running at once.
    void SetMaximumActiveDownloads(std::int32_t value);
};

}  // namespace Halvern::CrossPromo
