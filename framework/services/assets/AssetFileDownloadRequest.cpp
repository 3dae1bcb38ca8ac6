/*
 * Wraps one `Web::FileDownloadRequest` and turns its end into an asset outcome. The constructor
 * prepares the download, and `StartDownload` connects the handlers and lets it run. `OnSucceeded`
 * or `OnFailed` then puts the files on disk in order, records the outcome through `EndWith` and
 * calls the caller's callback last. `mutex` guards the changing fields; it is not recursive, so it
 * is released before the file work and before the callbacks, which may query this request.
 */
#include "framework/services/assets/AssetFileDownloadRequest.h"

#include <array>
#include <utility>

#include "framework/core/Log.h"
#include "framework/core/files/FileUtility.h"
#include "framework/core/web/FileDownloadRequest.h"
#include "framework/services/assets/AssetsRequestStatusCode.h"
#include "framework/services/assets/Cache.h"

namespace Halvern::Assets {

namespace {

using Utility::FileStatus;
using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr TargetDirectory kPersistent = TargetDirectory::PersistentDataPath;

struct ContentTypeExtension {
    std::string_view contentType;
    std::string_view extension;
};

// Sidecars naming an extension outside this set count as corrupt, so a new row here also needs the
// sidecar check to accept its extension.
constexpr std::array<ContentTypeExtension, 6> kExtensions = {{
    {"video/mp4", ".mp4"},
    {"text/html", ".html"},
    {"image/png", ".png"},
    {"image/gif", ".gif"},
    {"image/jpg", ".jpg"},
    {"image/jpeg", ".jpg"},
}};

}  // namespace

// `make_shared` needs a public constructor; the private `Key` still keeps others from calling it,
// so the object is owned by a shared pointer, as `shared_from_this` requires.
std::shared_ptr<AssetFileDownloadRequest> AssetFileDownloadRequest::Create(std::string url,
                                                                           std::string relativeSavePath,
                                                                           std::uint32_t version,
                                                                           int timeoutMilliseconds)
{
    return std::make_shared<AssetFileDownloadRequest>(Key(), std::move(url), std::move(relativeSavePath), version,
                                                      timeoutMilliseconds);
}

std::string_view AssetFileDownloadRequest::ExtensionForContentType(std::string_view contentType)
{
    // The whole value is compared: "text/html" gives ".html", but "text/html; charset=utf-8"
    // matches no row, and its file keeps the bare base path.
    for (const auto& entry : kExtensions) {
        if (entry.contentType == contentType) return entry.extension;
    }
    return {};
}

// In the body, `url` means the parameter: the member already has its own copy, so moving the
// parameter into the download leaves `FileUrl` intact.
AssetFileDownloadRequest::AssetFileDownloadRequest(Key, std::string url, std::string relativeSavePath,
                                                   std::uint32_t version, int timeoutMilliseconds)
    : url(url), version(version), relativeSavePath(relativeSavePath)
{
    // A refused path (one leaving the folder) makes a download that fails at its start with a save failure.
    unstarted = Web::FileDownloadRequest::Create(std::move(url), relativeSavePath, kPersistent, timeoutMilliseconds);
    unstarted->SetDispatchEventsInMainThread(true);
    // A file whose type gives no extension stays at the base path itself, so its next version
    // downloads onto an occupied path.
    unstarted->SetOverwriteIfExists(true);
}

AssetFileDownloadRequest::~AssetFileDownloadRequest() = default;

bool AssetFileDownloadRequest::IsDone() const
{
    std::lock_guard lock(mutex);
    return isDone;
}

bool AssetFileDownloadRequest::IsSuccessful() const
{
    std::lock_guard lock(mutex);
    return isSuccessful;
}

std::int32_t AssetFileDownloadRequest::StatusCode() const
{
    std::lock_guard lock(mutex);
    return statusCode;
}

// A value set before the request ends is replaced by the one `EndWith` records; a value set
// afterwards stays.
void AssetFileDownloadRequest::SetStatusCode(std::int32_t value)
{
    std::lock_guard lock(mutex);
    statusCode = value;
}

std::string AssetFileDownloadRequest::Error() const
{
    std::lock_guard lock(mutex);
    return error;
}

std::string AssetFileDownloadRequest::DestinationPath() const
{
    std::lock_guard lock(mutex);
    // Follows `relativeSavePath`, so the result gains the extension on success; a path that cannot
    // be resolved gives an empty string.
    return FileUtility::GetGlobalPathToFile(relativeSavePath, kPersistent).value_or(std::string());
}

std::string AssetFileDownloadRequest::DownloadedFileLocation() const
{
    std::lock_guard lock(mutex);
    return downloadedFileLocation;
}

std::string AssetFileDownloadRequest::RelativeSavePath() const
{
    std::lock_guard lock(mutex);
    return relativeSavePath;
}

void AssetFileDownloadRequest::StartDownload()
{
    StartDownload({}, {}, {});
}

void AssetFileDownloadRequest::StartDownload(ProgressCallback progressChangedTo, Callback succeededCallback,
                                             Callback failedCallback)
{
    std::shared_ptr<Web::FileDownloadRequest> download;
    {
        std::lock_guard lock(mutex);
        // A finalized or already started request is refused with a log line only: the callbacks
        // passed in are dropped without being called.
        if (isDone) {
            HALVERN_LOG.Error("The download process has already been finalized.");
            return;
        }
        if (wasStarted) {
            HALVERN_LOG.Error("The download process has already been started");
            return;
        }
        wasStarted = true;
        succeeded = std::move(succeededCallback);
        failed = std::move(failedCallback);
        // The local pointer keeps the download alive until it has been started, because from here
        // on the request itself refers to it only weakly.
        download = std::move(unstarted);
        started = download;
        // The handlers keep this request alive until the download's end is delivered; the download does not hold
        // itself through us, so an end that is never delivered (an engine shutdown) frees both.
        auto self = shared_from_this();
        if (progressChangedTo) {
            progressConnection = download->DownloadProgressChangedTo.Connect(std::move(progressChangedTo));
        }
        succeededConnection = download->Succeded.Connect([self] { self->OnSucceeded(); });
        failedConnection = download->Failed.Connect([self] { self->OnFailed(); });
    }
    // Started after the lock is released: an event delivered during this call runs a handler that
    // takes the same mutex.
    download->StartDownload();
}

// Passes the cancel on and changes no field here; the outcome is recorded when an end event of the
// started download arrives.
void AssetFileDownloadRequest::CancelDownload()
{
    std::shared_ptr<Web::FileDownloadRequest> download;
    {
        std::lock_guard lock(mutex);
        download = unstarted ? unstarted : started.lock();
    }
    if (download) download->CancelDownload();
}

void AssetFileDownloadRequest::Finalize(bool success)
{
    EndWith(success, std::nullopt);
}

// The first end wins. The lock is dropped while the download is queried, so another thread may end
// the request in between; hence the second `isDone` check.
void AssetFileDownloadRequest::EndWith(bool success, std::optional<std::int32_t> statusOverride)
{
    std::shared_ptr<Web::FileDownloadRequest> download;
    {
        std::lock_guard lock(mutex);
        if (isDone) return;
        download = unstarted ? unstarted : started.lock();
    }
    // Read outside our lock: the download takes its own.
    const std::int32_t downloadStatus = download ? download->StatusCode() : 0;
    std::string downloadError = download ? download->Error() : std::string();
    std::lock_guard lock(mutex);
    if (isDone) return;
    isDone = true;
    isSuccessful = success;
    // The override serves a download that succeeded but could not be put in place, where the
    // downloader's own status would not tell of the failure.
    statusCode = statusOverride.value_or(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(downloadStatus));
    // A text set earlier, such as the save failure from `OnSucceeded`, takes precedence over the
    // downloader's.
    if (error.empty()) error = std::move(downloadError);
    // Fills the location for a request finalized as successful without a download; after a real
    // one, `OnSucceeded` has already set it.
    if (success && downloadedFileLocation.empty()) downloadedFileLocation = relativeSavePath;
    progressConnection.Disconnect();
    succeededConnection.Disconnect();
    failedConnection.Disconnect();
}

void AssetFileDownloadRequest::OnSucceeded()
{
    std::shared_ptr<Web::FileDownloadRequest> download;
    {
        std::lock_guard lock(mutex);
        download = started.lock();
    }
    const std::string contentType =
        download ? download->GetResponseHeader("Content-Type").value_or(std::string()) : std::string();
    // Must run without the lock, since it calls `RelativeSavePath`, which takes it.
    const std::optional<std::string> placed = PlaceDownloadedFile(contentType);
    Callback callback;
    if (placed) {
        {
            // The final path is stored before `Finalize`, so whoever sees the request done also
            // sees where the file is. One callback is moved out and the other cleared, which lets
            // go of what they captured.
            std::lock_guard lock(mutex);
            relativeSavePath = *placed;
            downloadedFileLocation = *placed;
            callback = std::move(succeeded);
            failed = nullptr;
        }
        Finalize(true);
    } else {
        {
            std::lock_guard lock(mutex);
            callback = std::move(failed);
            succeeded = nullptr;
            error = std::string(*AssetsRequestStatusCode::GetMessage(AssetsRequestStatusCode::ResourceSaveFailed));
        }
        EndWith(false, AssetsRequestStatusCode::ResourceSaveFailed);
    }
    if (callback) callback(shared_from_this());
}

std::optional<std::string> AssetFileDownloadRequest::PlaceDownloadedFile(std::string_view contentType)
{
    // For base "img/a" and type "image/png", the sidecar describes "img/a" and the data file ends
    // up as "img/a.png".
    const std::string base = RelativeSavePath();
    const std::string extension(ExtensionForContentType(contentType));
    const std::string target = base + extension;
    // An earlier download of this base may have left its data under another extension, or under the one this
    // download gets: either would be found instead of the new file, or block its rename.
    FileStatus status = Cache::DeleteEarlierDataFiles(base, kPersistent);
    if (status == FileStatus::Ok) {
        // Written before the rename: a crash in between leaves a sidecar whose data file is missing, which counts
        // as not cached.
        status = Cache::CreateFileMeta(base, version, contentType, extension);
        if (status == FileStatus::NotFound) {
            HALVERN_LOG.ErrorFormat(
                "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.", base,
                version);
        }
    }
    // Without an extension, base and target are the same path and there is nothing to rename.
    if (status == FileStatus::Ok && !extension.empty()) status = FileUtility::MoveFile(base, target, kPersistent);
    // A failure at whichever step falls through to the deletions, so neither the data nor a
    // sidecar stays at the base; their own results no longer matter, as the call fails anyway.
    if (status == FileStatus::Ok) return target;
    (void)FileUtility::DeleteFile(base, kPersistent);
    (void)FileUtility::DeleteFile(base + ".meta", kPersistent);
    return std::nullopt;
}

void AssetFileDownloadRequest::OnFailed()
{
    // Whatever the base holds now is no good: the partial or the earlier file, with its sidecar.
    (void)Cache::DeleteFile(RelativeSavePath(), true);
    Callback callback;
    {
        std::lock_guard lock(mutex);
        callback = std::move(failed);
        succeeded = nullptr;
    }
    // Takes status and text from the downloader, unlike a save failure, and comes before the
    // callback so that it finds the request done.
    Finalize(false);
    if (callback) callback(shared_from_this());
}

}  // namespace Halvern::Assets
