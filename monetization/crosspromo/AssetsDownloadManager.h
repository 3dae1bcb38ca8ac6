#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetization/crosspromo/AdData.h"

namespace Halvern::Assets {
class IAssetsService;
}

namespace Halvern::CrossPromo {

/// Downloads the creatives of every unit through the asset service's temporary resources: each address once per
/// run, at most `MaximumActiveDownloads` at a time, waiting downloads in order of priority (lowest first, the first
/// queued first among equals), and the local file handed to every element that waits for it.
///
/// A file asked for again while it waits moves forward (its priority is halved). A downloaded file goes at once to
/// every element that asks for it later; a failed address is not tried again in this run and its elements never
/// become ready. Every address stays known for the whole run.
///
/// Any thread. One reentrant lock guards the requests, the waiting queue and the count of running downloads; it is
/// never held while the asset service is called, which reports a cached file inside the call that asked for it. The
/// queue lock of a caller is always taken before this manager's own, and the manager never takes a queue lock.
class AssetsDownloadManager {
public:
    /// Gives the asset service to download through; null: none runs.
    using AssetsServiceSource = std::function<std::shared_ptr<Assets::IAssetsService>()>;

    static constexpr std::int32_t kDefaultMaximumActiveDownloads = 3;
    /// The version every creative is asked for at: a URL names one file for good.
    static constexpr std::uint32_t kResourceVersion = 1;

    /// Make a manager that downloads through the running asset service (`Core::GetService`).
    AssetsDownloadManager();
    /// Make a manager that downloads through what `assets` gives.
    explicit AssetsDownloadManager(AssetsServiceSource assets);
    AssetsDownloadManager(const AssetsDownloadManager&) = delete;
    AssetsDownloadManager& operator=(const AssetsDownloadManager&) = delete;
    /// Forget everything; downloads still running finish without telling anyone.
    ~AssetsDownloadManager();

    /// Return whether a request for the address waits in the queue (a running download does not count).
    [[nodiscard]] bool IsQueued(const std::string& assetUrl) const;
    /// Return whether the address failed to download in this run.
    [[nodiscard]] bool HasFailed(const std::string& assetUrl) const;
    /// Attach `element` to the download of `remoteUrl` (the creative when `isContent`, else the host page), once:
    /// a known address gives the element its file at once when it has it, or moves forward when it still waits; a
    /// new one is registered and queued with `priority`. Then start what may start. Should that download fail,
    /// `whenFailed` (when given) runs after the failure is recorded, outside this manager's lock, so that the
    /// caller can prefetch another creative instead.
    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element,
                            std::int32_t priority, std::function<void()> whenFailed = {});
    /// Attach `element` to the known download of `remoteUrl` as `QueueAssetDownload` does, without moving it
    /// forward or starting anything; nothing for an unknown address.
    void AttachToDownload(const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element,
                          std::function<void()> whenFailed = {});
    /// Start the most urgent waiting download when fewer than `MaximumActiveDownloads` run; nothing without an asset
    /// service (the downloads keep waiting).
    void ProcessNextQueueElement();
    /// Drop every waiting download; running ones finish, registered addresses stay known, so asking for a dropped
    /// one again only attaches the element.
    void StopAllDownloads();
    /// Return the bound of downloads running at once (3 at creation).
    [[nodiscard]] std::int32_t MaximumActiveDownloads() const;
    /// Set the bound of downloads running at once.
    void SetMaximumActiveDownloads(std::int32_t value);

    /// Return how many downloads run now.
    [[nodiscard]] std::int32_t ActiveDownloads() const;
    /// Return the priority of the address's waiting download; none when it does not wait.
    [[nodiscard]] std::optional<float> QueuedPriority(const std::string& assetUrl) const;
    /// Return how many elements the address's request holds; 0 for an unknown address.
    [[nodiscard]] std::size_t WaitingElementCount(const std::string& assetUrl) const;

private:
    struct State;
    std::shared_ptr<State> state;  // shared with the download callbacks, which hold it weakly
};

}  // namespace Halvern::CrossPromo
