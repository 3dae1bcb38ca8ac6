/*
 * Serves textures and bundles either from configured resources or from bare URLs, choosing between
 * a packaged copy, the persistent cache and a download. Configured calls first resolve a resource
 * and variant through `Find`; `LoadResource` and `DownloadResource` then compare versions before
 * going to the network, and the variant's `DownloadRequest` marks the one download it may have.
 * URL downloads keep their own record, `temporaryDownloads`, in which callers asking for the same
 * URL share one flight under a mutex. `OnInitialize` replaces the configuration, and with it the
 * variants and timeout that later calls use, so it has to come before work on configured
 * resources.
 */
#include "framework/services/assets/AssetsService.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/bundles/AssetBundle.h"
#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/files/FileUtility.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/assets/AssetFileDownloadRequest.h"
#include "framework/services/assets/AssetRequest.h"
#include "framework/services/assets/AssetsRequestStatusCode.h"
#include "framework/services/assets/AssetsResourcesLoader.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/BundleRequest.h"
#include "framework/services/assets/Cache.h"
#include "framework/services/assets/TextureRequest.h"
#include "framework/services/assets/config/AssetsConfigNode.h"

namespace Halvern::Assets {

namespace {

using Code = AssetsRequestStatusCode;
using Config::AssetsConfigNode;
using Config::AssetsResourceVariant;
using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr TargetDirectory kPersistent = TargetDirectory::PersistentDataPath;
constexpr std::string_view kAlreadyDownloading =
    "Another request is already downloading the resource variant. Check if any request is downloading the variant "
    "before starting the download. ";

// The result carries its own leading space, so log formats place it straight after the closing
// quote of the resource. A variant `hd` of `hero` reads `"hero" variant "hd"`, and a variant with
// no identifier adds nothing.
std::string Describe(const AssetsResourceVariant& variant)
{
    if (variant.identifier.empty()) return {};
    return " variant \"" + variant.identifier + "\"";
}

// Connects only the callbacks that were given. Call it before loading starts, because a load can
// finish within the call and a handler connected afterwards would miss that outcome.
template <class Request, class Callback>
void Subscribe(Request& request, Callback ended, Callback progressUpdated)
{
    if (ended) request.Finished().Connect(std::move(ended));
    if (progressUpdated) request.ProgressUpdated().Connect(std::move(progressUpdated));
}

}  // namespace

// The URL-keyed downloads in flight. Each flight lists the callers waiting for it; the download's handlers hold the
// flight and only a weak link to this record, so they outlive the service if they must.
struct AssetsService::TemporaryDownloads {
    // One caller's callbacks. Any of them may be empty, so each is tested before use.
    struct Caller {
        ProgressCallback progressChangedTo;
        DownloadCallback succeeded;
        DownloadCallback failed;
    };
    struct Flight {
        std::vector<Caller> callers;  // under `mutex` while the record lives
    };

    // Guards `flights` and the caller list of each recorded flight. It is not recursive, so user
    // callbacks must run after it is released: one that calls `DownloadTemporaryResource` locks it
    // again.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Flight>, std::less<>> flights;

    // Take the flight off the record and hand back its callers. Main thread.
    static std::vector<Caller> Land(const std::weak_ptr<TemporaryDownloads>& weakTable,
                                    const std::shared_ptr<Flight>& flight, const std::string& url)
    {
        // An expired link means the service has gone and no further caller can join, so the list
        // can be taken without a lock.
        const auto table = weakTable.lock();
        if (!table) return std::move(flight->callers);
        std::lock_guard lock(table->mutex);
        const auto found = table->flights.find(url);
        // Erases only this very flight. The pointer comparison keeps a newer flight recorded under
        // the same URL in place.
        if (found != table->flights.end() && found->second == flight) table->flights.erase(found);
        // The move into the return value completes before `lock` is released, so a caller cannot
        // slip into the list while it is being taken.
        return std::move(flight->callers);
    }

    // Copies the progress callbacks out under the lock so that the caller can run them without it.
    // The copy is made anew for each progress step, so callers who joined meanwhile are included.
    static std::vector<ProgressCallback> Listeners(const std::weak_ptr<TemporaryDownloads>& weakTable,
                                                   const std::shared_ptr<Flight>& flight)
    {
        const auto table = weakTable.lock();
        // Starts out owning nothing and stays so if the record has expired. It is declared after
        // `table`, so the mutex is unlocked before what may be the last reference to its owner is
        // dropped.
        std::unique_lock<std::mutex> lock;
        if (table) lock = std::unique_lock(table->mutex);
        std::vector<ProgressCallback> listeners;
        for (const Caller& caller : flight->callers) {
            if (caller.progressChangedTo) listeners.push_back(caller.progressChangedTo);
        }
        return listeners;
    }
};

// Starts with a default configuration, so `node` is never null before `OnInitialize`.
// `timeoutMilliseconds` reads `node->timeout`, which requires `node` to be initialised first.
AssetsService::AssetsService()
    : node(std::make_shared<AssetsConfigNode>()),
      timeoutMilliseconds(node->timeout),
      temporaryDownloads(std::make_shared<TemporaryDownloads>())
{
}

// Downloads still in flight keep their `Flight` through their handlers. If the record goes with
// the service, `Land` and `Listeners` find the weak link expired and use the flight directly.
AssetsService::~AssetsService() = default;

// Takes the configuration from `Core`, or defaults when there is no config object or no such
// section. The new state is already in place when the cache is cleared, so a denied deletion
// throws with the node replaced and the default variants emptied.
void AssetsService::OnInitialize()
{
    std::shared_ptr<AssetsConfigNode> loaded;
    if (auto config = Core::Config()) {
        loaded = config->GetDeserializedPropertyTree<AssetsConfigNode>(AssetsConfigNode::kKey);
    }
    node = loaded ? loaded : std::make_shared<AssetsConfigNode>();
    // The timeout is kept apart from `node` because `DownloadTemporaryResource` may run on a
    // worker, where it reads this value instead of a pointer that is replaced here.
    timeoutMilliseconds.store(node->timeout);
    defaultVariants.clear();
    if (Cache::ClearCache(*node) != Utility::FileStatus::Ok) {
        throw std::runtime_error("The asset cache could not be cleared: a deletion was denied.");
    }
}

// Cancels the downloads of configured variants and returns to a default configuration. Flights in
// `temporaryDownloads` are not touched and still report to their callers.
void AssetsService::OnDeinitialize()
{
    defaultVariants.clear();
    for (const auto& resource : node->resources) {
        // A resource without variants keeps its download on `defaultVariant`, which must be set in
        // that case.
        if (resource->HasVariants()) {
            for (const auto& variant : resource->variants)
                CancelVariant(*variant);
        } else {
            CancelVariant(*resource->defaultVariant);
        }
    }
    // Replaced last, since the loop above walks the resources owned by the old node.
    node = std::make_shared<AssetsConfigNode>();
}

void AssetsService::CancelVariant(const AssetsResourceVariant& variant)
{
    // The local copy keeps the request alive during cancellation, when a handler may clear
    // `DownloadRequest` on the variant.
    const std::shared_ptr<IAssetRequest> request = variant.DownloadRequest;
    if (request && request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

// Appends in call order and does not filter duplicates. `OnInitialize` and `OnDeinitialize` both
// empty the list, so defaults have to be added after initialisation.
void AssetsService::AddDefaultVariant(std::string variantIdentifier)
{
    defaultVariants.push_back(std::move(variantIdentifier));
}

// A named variant is looked up by that name; without one, the whole list of default variants is
// handed to the resource to choose from. Callers dereference both members unchecked, so a `Target`
// has to hold a resource and a variant.
AssetsService::Target AssetsService::Find(std::string_view resource, Variant variant) const
{
    Target target;
    target.resource = node->FindResource(resource);
    target.variant = variant ? target.resource->GetVariant(*variant) : target.resource->GetVariant(defaultVariants);
    return target;
}

bool AssetsService::IsDownloadingResource(std::string_view resource, Variant variant) const
{
    return Find(resource, variant).variant->IsDownloading();
}

// Null when the variant has no download. Otherwise it is the request placed there by
// `DownloadResource` or by a load that had to download first.
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view resource,
                                                                        Variant variant) const
{
    return Find(resource, variant).variant->DownloadRequest;
}

// Having nothing to cancel is not an error and only logs a warning. A request that is present but
// no longer in the `Downloading` state is left alone silently.
void AssetsService::CancelDownload(std::string_view resource, Variant variant)
{
    const Target target = Find(resource, variant);
    const std::shared_ptr<IAssetRequest> request = target.variant->DownloadRequest;
    if (!request) {
        if (variant) {
            HALVERN_LOG.WarningFormat(
                "There is no asset download request being active for the resource: {0} with variant {1}.",
                std::string(resource), std::string(*variant));
        } else {
            HALVERN_LOG.WarningFormat("There is no asset download request being active for the resource: {0}.",
                                      std::string(resource));
        }
        return;
    }
    if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

// The packaged version may equal or exceed the required one: with 3 required, 3 and 4 qualify and
// 2 does not. The file system is asked last, only when the path and version already fit.
bool AssetsService::IsPackagedCopyUsable(const AssetsResourceVariant& variant) const
{
    return !variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
           FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
}

// A usable packaged copy answers before the cache is looked at. A variant for which no cache path
// can be formed counts as out of date.
bool AssetsService::IsResourceUpToDate(std::string_view resource, Variant variant) const
{
    const Target target = Find(resource, variant);
    if (IsPackagedCopyUsable(*target.variant)) return true;
    const std::optional<std::string> cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    return cachePath && Cache::IsCachedVersionUpToDate(*cachePath, target.variant->requiredVersion);
}

// Affects the cache path only. A packaged copy stays, so `IsResourceUpToDate` can still return
// true afterwards.
void AssetsService::DeleteCachedResource(std::string_view resource, Variant variant)
{
    const Target target = Find(resource, variant);
    if (auto cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant)) {
        (void)Cache::DeleteFile(*cachePath, true);
    }
}

// Tells where the cached file belongs, without checking its version. Empty only when no cache path
// can be formed for the variant.
std::optional<std::string> AssetsService::GetCachedResourcePath(std::string_view resource, Variant variant) const
{
    const Target target = Find(resource, variant);
    const std::optional<std::string> cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    if (!cachePath) return std::nullopt;
    return FileUtility::GetGlobalPathToFile(Cache::Resolve(*cachePath).filePath, kPersistent);
}

// Brings a copy from the variant's former cache path to the current one, but only if it meets the
// required version: with 5 required, a former copy at 4 stays where it is. False covers both
// having no usable former copy and a failed move.
bool AssetsService::MoveFormerPath(const Target& target, const std::string& cachePath) const
{
    const std::optional<std::string> former = AssetsUtility::GetFormerCachePath(*target.variant);
    if (!former || !Cache::IsCachedVersionUpToDate(*former, target.variant->requiredVersion)) return false;
    // When both paths are the same the file is already in place, and moving it onto itself is
    // avoided.
    if (*former == cachePath) return true;
    HALVERN_LOG.InfoFormat("Moving resource \"{0}\"{1} to the new path...", target.resource->identifier,
                           Describe(*target.variant));
    // A failed move leaves whatever stands at the cache path unproven: the caller checks it as usual.
    return Cache::MoveFile(*former, cachePath);
}

// Fetches a configured variant into the cache without loading it. Refusals and up-to-date hits are
// reported within the call; otherwise the outcome comes through the download's handlers. Unlike
// `DownloadTemporaryResource`, a second caller is refused rather than joined to the running
// download.
void AssetsService::DownloadResource(std::string_view resource, Variant variant, ProgressCallback progressChangedTo,
                                     DownloadCallback succeeded, DownloadCallback failed)
{
    const Target target = Find(resource, variant);
    const Config::AssetsServerConfig& server = node->GetServerConfig(*target.variant);
    std::string url = AssetsUtility::CombineUri(server.url, target.variant->serverRelativePath);
    const std::optional<std::string> cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const std::uint32_t version = target.variant->requiredVersion;
    const int timeout = node->timeout;

    // Reports a failure through a request that was never started, so `failed` receives the same
    // kind of object as after a real download. It captures locals by reference and must only run
    // within this call, before `url` is moved away.
    auto refuse = [&](std::int32_t status) {
        auto request = AssetFileDownloadRequest::Create(url, cachePath.value_or(std::string()), version, timeout);
        request->Finalize(false);
        request->SetStatusCode(status);
        if (progressChangedTo) progressChangedTo(1);
        if (failed) failed(request);
    };
    if (!cachePath) {
        refuse(Code::BadWebRequest);
        return;
    }
    bool upToDate = IsResourceUpToDate(resource, variant);
    // The former path is tried only when nothing current was found. The version is checked again
    // after the move, since a successful move alone does not prove what now stands at the cache
    // path.
    if (!upToDate) upToDate = MoveFormerPath(target, *cachePath) && Cache::IsCachedVersionUpToDate(*cachePath, version);
    if (upToDate) {
        auto request = AssetFileDownloadRequest::Create(url, Cache::Resolve(*cachePath).filePath, version, timeout);
        if (progressChangedTo) progressChangedTo(1);
        request->Finalize(true);
        if (succeeded) succeeded(request);
        return;
    }
    if (target.variant->IsDownloading()) {
        refuse(Code::AlreadyDownloading);
        return;
    }

    auto assetRequest = std::make_shared<AssetRequest>();
    assetRequest->SetState(AssetRequestState::Downloading);
    // Published on the variant before the download starts, so `IsDownloading` already holds for
    // anything that asks during the start, and an outcome that arrives early finds the slot to
    // release.
    target.variant->DownloadRequest = assetRequest;
    auto download = AssetFileDownloadRequest::Create(std::move(url), *cachePath, version, timeout);
    assetRequest->SetFileDownloadRequest(download);
    // The asset request is settled, and the variant released, before the caller hears of the outcome. The handlers
    // hold the variant, never the service: a late outcome after a stop still finds it.
    const std::shared_ptr<AssetsResourceVariant> held = target.variant;
    // Clears the slot only if it still holds this request. A late outcome would otherwise wipe out
    // a newer download of the same variant.
    auto release = [held, assetRequest] {
        if (held->DownloadRequest == std::static_pointer_cast<IAssetRequest>(assetRequest)) {
            held->DownloadRequest = nullptr;
        }
    };
    HALVERN_LOG.InfoFormat("Downloading resource \"{0}\"{1} from remote server...", target.resource->identifier,
                           Describe(*target.variant));
    download->StartDownload(
        [held, assetRequest, progressChangedTo](float progress) {
            // Once the variant has been released or taken by another request, progress no longer
            // reaches this asset request, though the caller's own callback still gets it.
            if (held->DownloadRequest == std::static_pointer_cast<IAssetRequest>(assetRequest)) {
                assetRequest->SetProgress(progress);
            }
            if (progressChangedTo) progressChangedTo(progress);
        },
        [assetRequest, release, succeeded](const std::shared_ptr<IAssetFileDownloadRequest>& request) {
            // A request that is already done, for example through cancellation, keeps its outcome.
            // The status code is set before `Finish`, so whoever reacts to the finish reads the
            // right code.
            if (!assetRequest->IsDone()) {
                assetRequest->SetStatusCode(Code::Success);
                assetRequest->Finish(true);
                assetRequest->SetState(AssetRequestState::Idle);
            }
            release();
            if (succeeded) succeeded(request);
        },
        [assetRequest, release, failed](const std::shared_ptr<IAssetFileDownloadRequest>& request) {
            if (!assetRequest->IsDone()) {
                assetRequest->SetError(request->Error());
                // The downloader's status is translated into the codes of asset requests; `failed`
                // still receives the download request with its own status.
                assetRequest->SetStatusCode(Code::AnalyzeFileDownloaderStatusCode(request->StatusCode()));
                assetRequest->SetState(AssetRequestState::Idle);
                assetRequest->Finish(false);
            }
            // With the slot free, a `failed` callback can start the same download again without
            // being refused as already downloading.
            release();
            if (failed) failed(request);
        });
}

// Tries the packaged copy, then the cache, including a copy brought over from the former path, and
// downloads only if neither is current. Failures found here end the request instead of throwing,
// possibly before the call returns.
void AssetsService::LoadResource(const std::shared_ptr<AssetRequest>& request, const Target& target)
{
    const AssetsResourceVariant& variant = *target.variant;
    const std::string& identifier = target.resource->identifier;
    const std::string description = Describe(variant);

    if (IsPackagedCopyUsable(variant)) {
        // A newer packaged copy is still loaded: with 3 required and 4 packaged, this only adds a
        // warning.
        if (variant.requiredVersion < variant.versionInStreamingAssets) {
            HALVERN_LOG.WarningFormat(
                "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause unexpected "
                "error in future updates.",
                identifier, description);
        }
        HALVERN_LOG.InfoFormat("Loading resource \"{0}\"{1} from streaming assets...", identifier, description);
        AssetsResourcesLoader::LoadResourceFromFile(request, variant.streamingAssetsPath,
                                                    TargetDirectory::StreamingAssets);
        return;
    }
    const std::optional<std::string> cachePath = AssetsUtility::GetVariantCachePath(*target.resource, variant);
    if (!cachePath) {
        request->SetError(std::string(*Code::GetMessage(Code::BadWebRequest)));
        request->SetStatusCode(Code::BadWebRequest);
        request->Finish(false);
        return;
    }
    // Only what is proven up to date at the cache path is loaded: a failed move falls through to the check and
    // the download, never to whatever older file the move left there.
    (void)MoveFormerPath(target, *cachePath);
    const bool cached = Cache::IsCachedVersionUpToDate(*cachePath, variant.requiredVersion);
    if (!cached) {
        // A variant has a single `DownloadRequest` slot, so a load that needs the network cannot
        // run beside another download of the same variant.
        if (variant.IsDownloading()) {
            request->SetStatusCode(Code::AlreadyDownloading);
            request->SetState(AssetRequestState::Idle);
            request->SetError(std::string(kAlreadyDownloading));
            request->Finish(false);
            return;
        }
        HALVERN_LOG.InfoFormat("Downloading resource \"{0}\"{1} from remote server...", identifier, description);
        AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, node->GetServerConfig(variant),
                                                                 *target.resource, target.variant, node->timeout);
        return;
    }
    HALVERN_LOG.InfoFormat("Loading resource \"{0}\"{1} from local cache...", identifier, description);
    AssetsResourcesLoader::LoadResourceFromFile(request, Cache::Resolve(*cachePath).filePath, kPersistent);
}

// `ended` can run before this returns, because a texture from a file is decoded within the call.
// The returned request may therefore already be finished.
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resource, Variant variant,
                                                            TextureCallback ended, TextureCallback progressUpdated)
{
    const Target target = Find(resource, variant);
    auto request = std::make_shared<TextureRequest>();
    Subscribe(*request, std::move(ended), std::move(progressUpdated));
    LoadResource(request, target);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resource, Variant variant,
                                                          BundleCallback ended, BundleCallback progressUpdated)
{
    const Target target = Find(resource, variant);
    auto request = std::make_shared<BundleRequest>();
    Subscribe(*request, std::move(ended), std::move(progressUpdated));
    const std::string& bundleName = target.variant->resourceName;
    // An empty name would match any loaded bundle without a name, so the search in memory is
    // skipped for it.
    if (!bundleName.empty()) {
        for (const auto& bundle : ::Engine::AssetBundle::GetAllLoadedAssetBundles()) {
            if (bundle->name() != bundleName) continue;
            HALVERN_LOG.InfoFormat("Loading asset bundle \"{0}\" from memory...", bundleName);
            // A bundle with the same name that is already loaded is reused without touching files
            // or the network. The request finishes before it is returned to the caller.
            request->SetBundle(bundle);
            request->Finish(true);
            return request;
        }
    }
    LoadResource(request, target);
    return request;
}

// Takes one of three ways: join a running flight for the URL, answer from the cache, or start a
// flight. The choice is made under the lock, while callbacks and the start of the download come
// after it.
void AssetsService::DownloadTemporaryResource(std::string url, std::uint32_t resourceVersion,
                                              ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                              DownloadCallback failed)
{
    if (url.empty()) {
        HALVERN_LOG.ErrorFormat("Invalid url `{0}`.", url);
        // At once on the main thread; from a worker, posted there like every other outcome of a download.
        Utility::ThreadUtility::ExecuteOnMainThread([progressChangedTo, failed] {
            // There is no request to hand over for an empty URL, so `failed` has to accept null
            // here.
            if (progressChangedTo) progressChangedTo(1);
            if (failed) failed(nullptr);
        });
        return;
    }
    const int timeout = timeoutMilliseconds.load();
    using Flight = TemporaryDownloads::Flight;
    std::shared_ptr<AssetFileDownloadRequest> request;
    std::shared_ptr<Flight> flight;
    std::optional<std::string> cachedPath;
    {
        // The cache check and the record of a new download happen under one lock, and a flight leaves the record
        // only once its file and sidecar are final: a second caller either joins the flight or finds the file.
        std::lock_guard lock(temporaryDownloads->mutex);
        if (auto found = temporaryDownloads->flights.find(url); found != temporaryDownloads->flights.end()) {
            // The new caller shares the outcome of the running download and hears progress from
            // its next step on.
            found->second->callers.push_back({std::move(progressChangedTo), std::move(succeeded), std::move(failed)});
            return;
        }
        const Cache::UrlLookup lookup = Cache::GetCachedFilePathForUrl(url, resourceVersion);
        if (lookup.upToDate && lookup.path) {
            cachedPath = lookup.path;
        } else {
            flight = std::make_shared<Flight>();
            flight->callers.push_back({std::move(progressChangedTo), std::move(succeeded), std::move(failed)});
            // The flight is recorded before its download starts, so a caller arriving between the
            // two joins it instead of starting a second one.
            temporaryDownloads->flights.emplace(url, flight);
        }
    }
    // The callbacks are still intact on this path, since only the branches that add a caller move
    // them. The lock is released by now, so they may call back into the service.
    if (cachedPath) {
        if (progressChangedTo) progressChangedTo(1);
        auto hit = AssetFileDownloadRequest::Create(url, *cachedPath, resourceVersion, timeout);
        hit->Finalize(true);
        if (succeeded) succeeded(hit);
        return;
    }
    HALVERN_LOG.InfoFormat("Downloading resource \"{0}\" from remote server...", url);
    // Always saved to the base: the download gives the file its extension once it knows the Content-Type.
    request =
        AssetFileDownloadRequest::Create(url, AssetsUtility::GetTemporaryCacheBasePath(url), resourceVersion, timeout);
    const std::weak_ptr<TemporaryDownloads> table = temporaryDownloads;
    request->StartDownload(
        [table, flight](float progress) {
            for (const auto& listener : TemporaryDownloads::Listeners(table, flight))
                listener(progress);
        },
        [table, flight, url](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            // `Land` takes the flight off the record before any callback runs. A callback asking
            // for the same URL again therefore gets a fresh decision instead of joining a flight
            // that has already ended.
            for (const auto& caller : TemporaryDownloads::Land(table, flight, url)) {
                if (caller.succeeded) caller.succeeded(done);
            }
        },
        [table, flight, url](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            for (const auto& caller : TemporaryDownloads::Land(table, flight, url)) {
                if (caller.failed) caller.failed(done);
            }
        });
}

// Judges by what the cache holds for the URL at this version; a download that is still running
// does not count by itself.
bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) const
{
    return Cache::GetCachedFilePathForUrl(url, resourceVersion).upToDate;
}

// Addresses the entry by its base path, the same one downloads are saved under, so the caller need
// not know the file's extension.
void AssetsService::DeleteTemporaryResource(std::string_view url)
{
    (void)Cache::DeleteFile(AssetsUtility::GetTemporaryCacheBasePath(url), true);
}

// Requires the entry's metadata but compares no version, so the path may belong to an older
// version than the caller wants. `IsTemporaryResourceUpToDate` answers that question.
std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) const
{
    const CachedFile entry = AssetsUtility::GetTemporaryCachePathForUrl(url);
    if (!entry.metadata) return std::nullopt;
    return FileUtility::GetGlobalPathToFile(entry.filePath, kPersistent);
}

// Loads from the cache when the lookup gives both a path and a current version; otherwise it
// downloads to the URL's base path and then loads.
void AssetsService::LoadTemporaryResource(const std::shared_ptr<AssetRequest>& request, std::string url,
                                          std::uint32_t resourceVersion)
{
    const Cache::UrlLookup lookup = Cache::GetCachedFilePathForUrl(url, resourceVersion);
    if (lookup.upToDate && lookup.path) {
        HALVERN_LOG.InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", url, *lookup.path);
        AssetsResourcesLoader::LoadResourceFromFile(request, *lookup.path, kPersistent);
        return;
    }
    HALVERN_LOG.InfoFormat("Will download resource '{0}' from remote server.", url);
    // Worked out in a statement of its own because `url` is moved in the call below, and the order
    // in which arguments are evaluated is not fixed.
    std::string base = AssetsUtility::GetTemporaryCacheBasePath(url);
    AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, std::move(base), std::move(url), resourceVersion,
                                                             timeoutMilliseconds.load());
}

// Callbacks are connected before the load for the same reason as in `LoadTexture`: a cached image
// can finish the request within this call.
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string url, std::uint32_t resourceVersion,
                                                                     TextureCallback ended,
                                                                     TextureCallback progressUpdated)
{
    auto request = std::make_shared<TextureRequest>();
    Subscribe(*request, std::move(ended), std::move(progressUpdated));
    LoadTemporaryResource(request, std::move(url), resourceVersion);
    return request;
}

// Goes straight to the cache or the download. Unlike `LoadBundle`, it has no configured bundle
// name by which to search the bundles already in memory.
std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string url, std::uint32_t resourceVersion,
                                                                   BundleCallback ended, BundleCallback progressUpdated)
{
    auto request = std::make_shared<BundleRequest>();
    Subscribe(*request, std::move(ended), std::move(progressUpdated));
    LoadTemporaryResource(request, std::move(url), resourceVersion);
    return request;
}

}  // namespace Halvern::Assets
