/*
 * Downloads each asset address at most once at a time and hands the local path to the elements
 * waiting for it. A request enters both a map by address and a priority queue; starting one takes
 * it out of the queue, while the map entry stays as the record of its result. Each finish, good or
 * bad, frees a slot and starts the next waiting request. One lock guards this state, but the asset
 * service and the failure callbacks run outside it.
 */
#include "monetization/crosspromo/AssetsDownloadManager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "framework/services/assets/IAssetFileDownloadRequest.h"
#include "framework/services/assets/IAssetsService.h"
#include "monetization/crosspromo/AdData.h"
#include "monetization/crosspromo/internal/AssetRequest.h"
#include "monetization/crosspromo/internal/LockOrder.h"
#include "monetization/crosspromo/internal/MinPriorityQueue.h"

namespace Halvern::CrossPromo {

using internal::AssetRequest;

// Kept behind a shared pointer so that a download callback can hold it weakly: one arriving after
// the manager is gone finds nothing and returns.
struct AssetsDownloadManager::State {
    using RequestPtr = std::shared_ptr<AssetRequest>;
    using DownloadRequest = std::shared_ptr<Assets::IAssetFileDownloadRequest>;

    /// Holds the request lock, marked for the lock-order check.
    class Locked {
    public:
        explicit Locked(const State& state) : lock(state.requestLock) {}

    private:
        std::unique_lock<std::recursive_mutex> lock;
        // Declared after the lock, so the mark is set once the lock is held and removed before it
        // is released.
        internal::LockOrder::RequestLockHeld held;
    };

    // Set in the constructor and only read afterwards, which is why `ProcessNext` calls it without
    // the lock.
    AssetsServiceSource assets;
    mutable std::recursive_mutex requestLock;  // everything below
    // Entries are not erased here, so an address asked for again finds its earlier request, with
    // its path or its failure, instead of starting a second download.
    std::map<std::string, RequestPtr, std::less<>> requests;
    internal::MinPriorityQueue<RequestPtr> queue;
    std::int32_t activeDownloads = 0;
    std::int32_t maximumActiveDownloads = kDefaultMaximumActiveDownloads;

    // The caller must hold the request lock. The map's transparent comparison looks up the view
    // without building a string.
    [[nodiscard]] RequestPtr Find(std::string_view url) const
    {
        const auto found = requests.find(url);
        return found == requests.end() ? nullptr : found->second;
    }

    // Takes the element's own lock under the request lock; the setters call nothing else, so the
    // two cannot be taken in reverse order here.
    static void Give(const AssetRequest::Waiting& waiting, const std::string& localUrl)
    {
        if (waiting.isContent) {
            waiting.element->SetLocalContentAssetUrl(localUrl);
        } else {
            waiting.element->SetLocalHostAssetUrl(localUrl);
        }
    }

    // Attach an element to a request once (a running download asked for again by every prewarm walk must not grow
    // the list), giving it the file at once when it landed; return whether it had.
    static bool Attach(AssetRequest& request, const AssetRequest::Waiting& waiting)
    {
        // The same element may wait twice, once for its content and once for its host page. For a
        // repeat of the same pair the first entry stays, with its own failure callback.
        const bool attached =
            std::any_of(request.elements.begin(), request.elements.end(), [&](const AssetRequest::Waiting& other) {
                return other.element == waiting.element && other.isContent == waiting.isContent;
            });
        if (!attached) request.elements.push_back(waiting);
        if (request.localUrl.empty()) return false;
        Give(waiting, request.localUrl);
        return true;
    }

    // Starts at most one download per call. Without a service it returns before taking a slot or
    // dequeuing, so the request keeps its place.
    static void ProcessNext(const std::shared_ptr<State>& self)
    {
        const std::shared_ptr<Assets::IAssetsService> service = self->assets ? self->assets() : nullptr;
        if (!service) return;  // the requests wait for a service that never comes
        std::string url;
        {
            const Locked locked(*self);
            // The check and the increment share one lock hold, so two threads cannot both take the
            // last slot.
            if (self->activeDownloads >= self->maximumActiveDownloads || self->queue.Count() == 0) return;
            ++self->activeDownloads;
            const RequestPtr request = *self->queue.Dequeue();
            request->isBeingDownloaded = true;
            url = request->remoteUrl;
        }
        // Outside the lock: the asset service reports a cached file inside this call, and a failure may walk a queue,
        // whose lock must never be taken under this one.
        const std::weak_ptr<State> weak = self;
        // A file reported inside this call runs `Succeeded`, which calls `ProcessNext` again, so a
        // run of cached files nests.
        service->DownloadTemporaryResource(
            url, kResourceVersion, {},
            [weak](const DownloadRequest& done) {
                if (const auto state = weak.lock()) Succeeded(state, done);
            },
            [weak, url](const DownloadRequest& done) {
                if (const auto state = weak.lock()) Failed(state, done ? done->FileUrl() : url);
            });
    }

    static void Succeeded(const std::shared_ptr<State>& self, const DownloadRequest& done)
    {
        const std::string url = done ? done->FileUrl() : std::string();
        const std::string path = done ? done->DestinationPath() : std::string();
        HALVERN_LOG.InfoFormat("[CP] Received asset {0} {1}", url, path);
        {
            const Locked locked(*self);
            // The address reported by the service must equal the requested one, as it is the map
            // key.
            if (const RequestPtr request = self->Find(url)) {
                // Path and list are handled under one lock hold: an element attached earlier is
                // served by the loop, a later one by `Attach`.
                request->localUrl = path;
                for (const AssetRequest::Waiting& waiting : request->elements)
                    Give(waiting, path);
            } else {
                HALVERN_LOG.WarningFormat("[CP] Could not find matching request for url {0}", url);
            }
            // Freed even when no request matched; otherwise the slot would stay taken for good.
            --self->activeDownloads;
        }
        ProcessNext(self);
    }

    static void Failed(const std::shared_ptr<State>& self, const std::string& url)
    {
        // Callbacks are copied under the lock and called after its release.
        std::vector<std::function<void()>> told;
        {
            const Locked locked(*self);
            --self->activeDownloads;
            if (const RequestPtr request = self->Find(url)) {
                request->failed = true;
                for (const AssetRequest::Waiting& waiting : request->elements) {
                    if (waiting.whenFailed) told.push_back(waiting.whenFailed);
                }
            }
        }
        HALVERN_LOG.ErrorFormat("[CP] Could not download asset {0}", url);
        // The freed slot goes to a request already waiting before the callbacks can add new ones.
        ProcessNext(self);
        // Outside the lock: a queue that is told takes its own lock, which always comes first.
        for (const std::function<void()>& tell : told)
            tell();
    }
};

// The service is looked up at each start of a download, not here, so it may be registered after
// the manager is made.
AssetsDownloadManager::AssetsDownloadManager()
    : AssetsDownloadManager([] { return Core::GetService<Assets::IAssetsService>(); })
{
}

AssetsDownloadManager::AssetsDownloadManager(AssetsServiceSource assets) : state(std::make_shared<State>())
{
    state->assets = std::move(assets);
}

AssetsDownloadManager::~AssetsDownloadManager() = default;

// False once the download has started, since starting it removes it from the queue.
bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const
{
    const State::Locked locked(*state);
    const State::RequestPtr request = state->Find(assetUrl);
    return request && state->queue.Contains(request);
}

// The flag is not cleared by asking for the address again.
bool AssetsDownloadManager::HasFailed(const std::string& assetUrl) const
{
    const State::Locked locked(*state);
    const State::RequestPtr request = state->Find(assetUrl);
    return request && request->failed;
}

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               const std::shared_ptr<AdData>& element, std::int32_t priority,
                                               std::function<void()> whenFailed)
{
    AssetRequest::Waiting waiting{element, isContent, std::move(whenFailed)};
    {
        const State::Locked locked(*state);
        if (const State::RequestPtr request = state->Find(remoteUrl)) {
            const bool landed = State::Attach(*request, waiting);
            if (const std::optional<float> current = state->queue.Priority(request); current && !landed) {
                // A smaller number is more urgent, so each repeated ask moves a waiting request
                // forward. Queued at 2 and asked again with 2, it gets min(1, 1) = 1; a third ask
                // gives min(0.5, 1) = 0.5.
                state->queue.UpdatePriority(request, std::min(*current * 0.5f, static_cast<float>(priority) * 0.5f));
            }
        } else {
            auto created = std::make_shared<AssetRequest>();
            created->remoteUrl = remoteUrl;
            created->isContent = isContent;
            created->elements.push_back(std::move(waiting));
            state->requests.emplace(remoteUrl, created);
            state->queue.Enqueue(created, static_cast<float>(priority));
        }
    }
    // Called after the lock is released, and also when the address was known, as a slot may be
    // free for another request.
    State::ProcessNext(state);
}

// Unlike `QueueAssetDownload`, this changes no priority and starts nothing; for an unknown address
// it does nothing.
void AssetsDownloadManager::AttachToDownload(const std::string& remoteUrl, bool isContent,
                                             const std::shared_ptr<AdData>& element, std::function<void()> whenFailed)
{
    const State::Locked locked(*state);
    if (const State::RequestPtr request = state->Find(remoteUrl))
        State::Attach(*request, {element, isContent, std::move(whenFailed)});
}

void AssetsDownloadManager::ProcessNextQueueElement()
{
    State::ProcessNext(state);
}

// Downloads already started go on and still deliver their files.
void AssetsDownloadManager::StopAllDownloads()
{
    const State::Locked locked(*state);
    state->queue.Clear();
}

std::int32_t AssetsDownloadManager::MaximumActiveDownloads() const
{
    const State::Locked locked(*state);
    return state->maximumActiveDownloads;
}

// Starts and cancels nothing itself. Lowered to 1 with 3 running, the next start waits until all 3
// have ended.
void AssetsDownloadManager::SetMaximumActiveDownloads(std::int32_t value)
{
    const State::Locked locked(*state);
    state->maximumActiveDownloads = value;
}

std::int32_t AssetsDownloadManager::ActiveDownloads() const
{
    const State::Locked locked(*state);
    return state->activeDownloads;
}

std::optional<float> AssetsDownloadManager::QueuedPriority(const std::string& assetUrl) const
{
    const State::Locked locked(*state);
    const State::RequestPtr request = state->Find(assetUrl);
    return request ? state->queue.Priority(request) : std::nullopt;
}

// Counts entries, not distinct elements, and includes those already served.
std::size_t AssetsDownloadManager::WaitingElementCount(const std::string& assetUrl) const
{
    const State::Locked locked(*state);
    const State::RequestPtr request = state->Find(assetUrl);
    return request ? request->elements.size() : 0;
}

}  // namespace Halvern::CrossPromo
