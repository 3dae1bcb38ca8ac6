/*
 * Downloads a URL into a part file beside the destination and moves it into place once the
 * transfer has succeeded. `StartDownload` checks the request on the caller's thread and queues it;
 * a worker then runs `RunTransfer`, and the ways to an end meet in `Finalize`, which places or
 * deletes the part file, and `End`, which publishes the result and raises the events. The stage
 * goes from Created through Started to Ended and never back, so a request serves for one download.
 * `mutex` guards the changing state and is released before events are raised.
 */
#include "framework/core/web/FileDownloadRequest.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "engine/net/Http.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/files/FileUtility.h"
#include "framework/core/files/internal/FileSystem.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/core/web/FileDownloadProcessor.h"
#include "framework/core/web/FileDownloaderStatusCode.h"
#include "framework/core/web/internal/UrlFileName.h"

namespace Halvern::Web {

namespace {

namespace Fs = Utility::internal;
using Code = FileDownloaderStatusCode;

// Texts with "{0}" that become a failure message are filled by `Replace0`; `kAlreadyStarted` and
// `kPartNotDeleted` are filled by the log. The two "Unhandled" texts end in a line break because
// the error's own text is appended to them.
constexpr std::string_view kCancelled = "Request has been cancelled.";
constexpr std::string_view kTimedOut = "Request timed out.";
constexpr std::string_view kDiskFullLog = "Can't start download, because disk is full";
constexpr std::string_view kDiskFull = "There is no space on the disk to download the file";
constexpr std::string_view kAlreadyExists =
    "Destination target file ({0}) exists. Set OverwriteIfExists to true, if you want to enable file overwrites.";
constexpr std::string_view kIoFailure = "Unhandled IO exception during file download.\n";
constexpr std::string_view kFailure = "Unhandled exception during file download.\n";
constexpr std::string_view kNoWorkers = "The download workers have stopped.";
constexpr std::string_view kRefusedDestination = "The destination path ({0}) is not allowed.";
constexpr std::string_view kUnusableUrlName = "The URL ({0}) does not name a file that can be saved.";
constexpr std::string_view kAlreadyStarted = "The download of {0} has been started already.";
constexpr std::string_view kPartNotDeleted = "Can't delete the partial download {0}: {1}";

// The function-local static is initialised on first use, so the value is ready even for calls made
// during static initialisation.
std::atomic<bool>& DefaultDispatch()
{
    static std::atomic<bool> value{false};
    return value;
}

// The part files of this process's requests between their start and their end.
struct PartsInUse {
    std::mutex mutex;
    std::multiset<std::string, std::less<>> paths;  // lexically normal; two requests may share a destination
};

PartsInUse& Parts()
{
    static auto* parts = new PartsInUse;  // never destroyed: a request may end while statics are destroyed
    return *parts;
}

// Works on the text alone, without asking the disk: "data/./x/../a" becomes "data/a". Listing and
// lookup must both use this form, or two spellings of one path would not match.
std::string LexicallyNormal(std::string_view path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

// An exhausted quota (EDQUOT) counts as a full disk, since the write fails for lack of room either
// way.
bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Fills the first "{0}" only and does not scan the inserted value, so a path that itself contains
// "{0}" stays intact. A format without the mark comes back unchanged.
std::string Replace0(std::string_view format, const std::string& value)
{
    std::string text(format);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// A refused path still yields a request, with an empty destination and the refusal text. The
// caller learns of it from the failure that `StartDownload` reports, not from a null result.
std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, std::string destinationPath,
                                                                 int timeoutMilliseconds)
{
    // An absolute destination follows the rules of the global folder: any path, but no ".." in it.
    std::optional<std::string> resolved =
        Utility::FileUtility::GetGlobalPathToFile(destinationPath, Utility::TargetDirectory::Global);
    std::optional<std::string> refusal;
    if (!resolved) refusal = Replace0(kRefusedDestination, destinationPath);
    return std::make_shared<FileDownloadRequest>(Key(), std::move(fileUrl), resolved.value_or(std::string()),
                                                 std::move(refusal), timeoutMilliseconds);
}

std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, std::string_view relativePath,
                                                                 Utility::TargetDirectory target,
                                                                 int timeoutMilliseconds)
{
    std::optional<std::string> resolved = Utility::FileUtility::GetGlobalPathToFile(relativePath, target);
    std::optional<std::string> refusal;
    if (!resolved) refusal = Replace0(kRefusedDestination, std::string(relativePath));
    return std::make_shared<FileDownloadRequest>(Key(), std::move(fileUrl), resolved.value_or(std::string()),
                                                 std::move(refusal), timeoutMilliseconds);
}

// Takes the file name from the URL and then resolves it under `target` like a relative path given
// by the caller.
std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, Utility::TargetDirectory target,
                                                                 int timeoutMilliseconds)
{
    const std::optional<std::string> name = internal::FileNameOfUrl(fileUrl);
    if (!name) {
        // Built before the call below moves `fileUrl` away; inside the argument list the order of
        // the two would not be certain.
        std::string refusal = Replace0(kUnusableUrlName, fileUrl);
        return std::make_shared<FileDownloadRequest>(Key(), std::move(fileUrl), std::string(), std::move(refusal),
                                                     timeoutMilliseconds);
    }
    return Create(std::move(fileUrl), *name, target, timeoutMilliseconds);
}

// `partPath` is derived from the member, as the parameter has been moved from by then; this needs
// `destinationPath` declared before `partPath` in the class. The dispatch default is read once
// here, so changing it later affects new requests only.
FileDownloadRequest::FileDownloadRequest(Key, std::string fileUrl, std::string destinationPath,
                                         std::optional<std::string> refusal, int timeoutMilliseconds)
    : fileUrl(std::move(fileUrl)),
      destinationPath(std::move(destinationPath)),
      partPath(this->destinationPath.empty() ? std::string() : this->destinationPath + std::string(kPartSuffix)),
      refusal(std::move(refusal)),
      dispatchEventsInMainThread(DefaultDispatch().load())
{
    client.SetTimeout(timeoutMilliseconds);
}

FileDownloadRequest::~FileDownloadRequest()
{
    ReleasePart();  // an end never delivered (dropped by an engine shutdown) ends the use here
}

bool FileDownloadRequest::IsPartFileInUse(std::string_view partPath)
{
    const std::string normal = LexicallyNormal(partPath);
    PartsInUse& parts = Parts();
    std::lock_guard lock(parts.mutex);
    return parts.paths.contains(normal);
}

bool FileDownloadRequest::DispatchEventsToMainThreadByDefault()
{
    return DefaultDispatch().load();
}

void FileDownloadRequest::SetDispatchEventsToMainThreadByDefault(bool value)
{
    DefaultDispatch().store(value);
}

float FileDownloadRequest::DownloadProgress() const
{
    std::lock_guard lock(mutex);
    return downloadProgress;
}

bool FileDownloadRequest::OverwriteIfExists() const
{
    std::lock_guard lock(mutex);
    return overwriteIfExists;
}

// The flag is read twice: at the start for the early check, and in `PlaceFile` to choose the move.
// A change made during the transfer therefore still decides whether an existing file is replaced.
void FileDownloadRequest::SetOverwriteIfExists(bool value)
{
    std::lock_guard lock(mutex);
    overwriteIfExists = value;
}

bool FileDownloadRequest::DispatchEventsInMainThread() const
{
    std::lock_guard lock(mutex);
    return dispatchEventsInMainThread;
}

// Read anew for each event and at the end of the transfer, so a change applies to what is
// dispatched afterwards.
void FileDownloadRequest::SetDispatchEventsInMainThread(bool value)
{
    std::lock_guard lock(mutex);
    dispatchEventsInMainThread = value;
}

bool FileDownloadRequest::Completed() const
{
    std::lock_guard lock(mutex);
    return completed;
}

std::string FileDownloadRequest::Error() const
{
    std::lock_guard lock(mutex);
    return error;
}

std::int32_t FileDownloadRequest::StatusCode() const
{
    std::lock_guard lock(mutex);
    return statusCode;
}

::Engine::HttpHeaders FileDownloadRequest::ResponseHeaders() const
{
    std::lock_guard lock(mutex);
    return responseHeaders;
}

std::optional<std::string> FileDownloadRequest::GetResponseHeader(std::string_view name) const
{
    std::lock_guard lock(mutex);
    return responseHeaders.Get(name);
}

// Turns true as soon as `Finalize` takes the end, before the file is placed; `Completed` follows
// only when the result is set.
bool FileDownloadRequest::HasEnded() const
{
    std::lock_guard lock(mutex);
    return stage == Stage::Ended;
}

// Must be called on a request owned by a `shared_ptr`, because queueing and event dispatch use
// `shared_from_this`. A repeated call does nothing but warn while the download runs, and returns
// silently after the end.
void FileDownloadRequest::StartDownload()
{
    bool overwrite = false;
    {
        std::lock_guard lock(mutex);
        if (stage != Stage::Created) {
            if (stage == Stage::Started) HALVERN_LOG.WarningFormat(kAlreadyStarted, fileUrl);
            return;
        }
        stage = Stage::Started;
        overwrite = overwriteIfExists;
        // Listed before any worker can open the part file, and until it is gone or in place.
        if (!partPath.empty()) {
            PartsInUse& parts = Parts();
            // Taken while holding the request's own mutex. The other users of the list hold its
            // mutex alone, so no opposite order can deadlock; keep it that way.
            std::lock_guard partsLock(parts.mutex);
            parts.paths.insert(LexicallyNormal(partPath));
            partHeld = true;
        }
    }
    // Failures found here end the request at once; `Finalize` settles a cancel that came in meanwhile.
    if (refusal) {
        // Comes before the other checks because a refused request has an empty `destinationPath`,
        // which they could not use.
        Finalize(Failure{Code::FileSaveFailed, *refusal});
        return;
    }
    std::error_code ignored;
    // Only spares a useless download: the file may still appear during the transfer, and the move
    // in `PlaceFile` decides. An error while looking counts as "not there" instead of throwing.
    if (!overwrite && std::filesystem::exists(destinationPath, ignored)) {
        Finalize(Failure{Code::FileAlreadyExist, Replace0(kAlreadyExists, destinationPath)});
        return;
    }
    // Checked before the folders are made, so a URL that is not allowed leaves no new directories
    // behind.
    if (!::Engine::Http::IsAllowedUrl(fileUrl)) {
        Finalize(Failure{Code::BadWebRequest, std::string(*Code::GetMessage(Code::BadWebRequest))});
        return;
    }
    const std::string folder = std::filesystem::path(destinationPath).parent_path().string();
    // A bare name such as "a.bin" has an empty parent path, and then there is no folder to create.
    if (int failure = folder.empty() ? 0 : Fs::CreateDirectories(folder)) {
        if (IsDiskFull(failure)) {
            HALVERN_LOG.Error(kDiskFullLog);
            Finalize(Failure{Code::NoSpaceOnDisk, std::string(kDiskFull)});
        } else {
            Finalize(Failure{Code::FileSaveFailed, std::string(kIoFailure) + Fs::ErrorText(failure) + " "});
        }
        return;
    }
    // The job gets shared ownership, so the caller may drop its pointer. Once queued, the request
    // may run and even end before this call returns; only a refused job is ended here.
    if (!FileDownloadProcessor::CreateRequest(shared_from_this())) {
        Finalize(Failure{Code::FileSaveFailed, std::string(kFailure) + std::string(kNoWorkers) + " "});
    }
}

void FileDownloadRequest::CancelDownload()
{
    {
        std::lock_guard lock(mutex);
        // A second cancel, or one after the end, has no effect, so a result once taken by
        // `Finalize` is not turned into a cancel.
        if (stage == Stage::Ended || cancelRequested) return;
        cancelRequested = true;
        if (stage == Stage::Started) {
            // The transfer ends by itself once stopped, and `Finalize` turns its end into the cancel.
            client.CancelAsync();
            return;
        }
        // Leaving Created under the lock makes a concurrent `StartDownload` return without
        // queueing anything.
        stage = Stage::Started;  // never started: ends here
    }
    // No failure is passed, yet this is no success: `Finalize` sees `cancelRequested` and puts the
    // cancel in its place.
    Finalize(std::nullopt);
}

// Runs on a worker thread. With main-thread dispatch the whole of `Finalize`, including the move
// of the file, happens on the main thread; otherwise it happens here.
void FileDownloadRequest::RunTransfer()
{
    std::optional<Failure> failure;
    // Nothing may leave a worker job without ending the request: an error becomes the request's failure.
    try {
        failure = Transfer();
    } catch (const std::exception& caught) {
        failure = Failure{Code::FileSaveFailed, std::string(kFailure) + Halvern::FullErrorText(caught) + " "};
    } catch (...) {
        failure = Failure{Code::FileSaveFailed, std::string(kFailure) + "Unknown error "};
    }
    // A failed transfer's part file is useless whatever comes next: gone now, even if the end is never delivered
    // (an engine shutdown drops the main-thread queue).
    if (failure) RemovePart();
    if (DispatchEventsInMainThread()) {
        auto self = shared_from_this();
        Utility::ThreadUtility::ExecuteOnMainThread([self, failure] { self->Finalize(failure); });
    } else {
        Finalize(failure);
    }
}

// Returns none when the part file is complete or when a cancel came before the start; `Finalize`
// tells the two apart by `cancelRequested`. A cancel arriving after the first check is remembered
// by the client and stops its download.
std::optional<FileDownloadRequest::Failure> FileDownloadRequest::Transfer()
{
    {
        std::lock_guard lock(mutex);
        if (cancelRequested) return std::nullopt;  // `Finalize` sees the cancel
    }
    Fs::FileWriter part;
    int writeError = part.Open(partPath);
    if (writeError == 0) {
        std::lock_guard lock(mutex);
        // From here on the part file is this request's to delete. If opening failed, `RemovePart`
        // leaves whatever lies at that path alone.
        partCreated = true;
    }
    int idleSteps = 0;  // the handlers below all run on this thread, inside the transfer
    bool timedOut = false;
    ::Engine::HttpResponse response;
    if (writeError == 0) {
        // The time-out is counted in ticks without progress, rounded down. With `maxIdleSteps` 3,
        // the fourth idle tick in a row ends the transfer, while a slow download that keeps
        // receiving goes on.
        const int maxIdleSteps = client.Timeout() / static_cast<int>(kWatchdogStep.count());
        // Starts at -1 so that 0 percent is reported too.
        int lastPercent = -1;
        response = client.DownloadFile(
            fileUrl,
            [&](std::string_view chunk) {
                // The error is kept outside the handler because returning false only stops the
                // transfer; the reason is read from `writeError` afterwards.
                writeError = part.Write(chunk);
                return writeError == 0;
            },
            [&](std::uint64_t received, std::optional<std::uint64_t> expected) {
                // Reset before the early return, so an answer of unknown length also keeps the
                // watchdog quiet.
                idleSteps = 0;
                if (!expected || *expected == 0) return;
                // Rounds down: 1999 of 2000 bytes give 99, and 100 appears only when all have
                // arrived. The cap covers a body longer than announced.
                const int percent = static_cast<int>(std::min<std::uint64_t>(100, received * 100 / *expected));
                if (percent == lastPercent) return;
                lastPercent = percent;
                ReportProgress(static_cast<float>(percent) / 100.0f);
            },
            [&] {
                if (++idleSteps <= maxIdleSteps) return true;
                timedOut = true;
                return false;
            });
        const int closeError = part.Close();
        // A close error counts only when nothing failed before it, so that it does not hide the
        // first cause.
        if (writeError == 0 && response.error == ::Engine::HttpError::None) writeError = closeError;
        std::lock_guard lock(mutex);
        responseHeaders = response.headers;
    }
    // Asked first, because the watchdog stops the transfer by cancelling it, and
    // `FailureOfTransfer` would report that as a cancel. A write error likewise goes before the
    // transfer's own error.
    if (timedOut) return Failure{Code::Timeout, std::string(kTimedOut)};
    if (writeError != 0) {
        if (IsDiskFull(writeError)) {
            HALVERN_LOG.Error(kDiskFullLog);
            return Failure{Code::NoSpaceOnDisk, std::string(kDiskFull)};
        }
        return Failure{Code::FileSaveFailed, std::string(kIoFailure) + Fs::ErrorText(writeError) + " "};
    }
    return FailureOfTransfer(response);
}

std::optional<FileDownloadRequest::Failure> FileDownloadRequest::FailureOfTransfer(
    const ::Engine::HttpResponse& response) const
{
    using ::Engine::HttpError;
    switch (response.error) {
        case HttpError::None:
            return std::nullopt;
        case HttpError::Cancelled:
            return Failure{Code::WebRequestCanceled, std::string(kCancelled)};
        case HttpError::Timeout:
            return Failure{Code::Timeout, std::string(kTimedOut)};
        case HttpError::InvalidRequest:
        case HttpError::UnsupportedScheme:
            return Failure{Code::BadWebRequest, response.errorMessage};
        default:
            break;
    }
    // Any other failure takes its code from the status of the last answer, as a web error carries it.
    const int status = client.StatusCode();
    std::int32_t code = Code::BadWebRequest;
    if (status >= 200 && status <= 299) code = Code::UnknownError;
    if (status >= 500 && status <= 599) code = Code::ServerError;
    std::string message = response.errorMessage;
    if (response.error == HttpError::HttpStatus) {
        // A 404 with the reason "Not Found" reads "The remote server returned an error: (404) Not
        // Found."; without a reason it ends after the bracket.
        message = "The remote server returned an error: (" + std::to_string(response.status) + ")" +
                  (response.reason.empty() ? "" : " " + response.reason) + ".";
    }
    return Failure{code, std::move(message)};
}

// The first caller to set Ended carries the end through; later calls return, so the result is
// delivered once. The steps after the block run unlocked because they take the mutex themselves.
void FileDownloadRequest::Finalize(std::optional<Failure> failure)
{
    {
        std::lock_guard lock(mutex);
        if (stage == Stage::Ended) return;
        stage = Stage::Ended;
        // A cancel wins over success and over other failures, even when the download finished
        // before the cancel could stop it.
        if (cancelRequested) failure = Failure{Code::WebRequestCanceled, std::string(kCancelled)};
    }
    // A failed move becomes the request's failure, and the next line then deletes the part file.
    // The path is released only after that, so it stays listed while this request still handles
    // the file.
    if (!failure) failure = PlaceFile();
    if (failure) RemovePart();
    ReleasePart();
    End(failure);
}

void FileDownloadRequest::RemovePart()
{
    {
        std::lock_guard lock(mutex);
        if (!partCreated) return;  // another request's part file is none of our business
    }
    const int removed = Fs::RemoveFile(partPath);
    // A file already gone is no error: after a failed transfer both `RunTransfer` and `Finalize`
    // come through here.
    if (removed != 0 && removed != ENOENT) HALVERN_LOG.ErrorFormat(kPartNotDeleted, partPath, Fs::ErrorText(removed));
}

void FileDownloadRequest::ReleasePart()
{
    {
        std::lock_guard lock(mutex);
        // `Finalize` and the destructor both call this; the flag lets one entry go per request, or
        // a second call could remove the entry of another request with the same path.
        if (!partHeld) return;
        partHeld = false;
    }
    PartsInUse& parts = Parts();
    std::lock_guard lock(parts.mutex);
    const auto found = parts.paths.find(LexicallyNormal(partPath));
    // Erasing by iterator removes a single entry; erasing by value would drop those of other
    // requests for this path too.
    if (found != parts.paths.end()) parts.paths.erase(found);
}

// Expects a complete, closed part file. EEXIST comes up when overwriting is off and the
// destination has appeared since the check at the start.
std::optional<FileDownloadRequest::Failure> FileDownloadRequest::PlaceFile()
{
    const int moved =
        OverwriteIfExists() ? Fs::MoveReplace(partPath, destinationPath) : Fs::MoveNoReplace(partPath, destinationPath);
    if (moved == 0) return std::nullopt;
    if (moved == EEXIST) return Failure{Code::FileAlreadyExist, Replace0(kAlreadyExists, destinationPath)};
    if (IsDiskFull(moved)) {
        HALVERN_LOG.Error(kDiskFullLog);
        return Failure{Code::NoSpaceOnDisk, std::string(kDiskFull)};
    }
    return Failure{Code::FileSaveFailed, std::string(kIoFailure) + Fs::ErrorText(moved) + " "};
}

void FileDownloadRequest::End(const std::optional<Failure>& failure)
{
    {
        std::lock_guard lock(mutex);
        // The result is stored before the events are raised, so handlers can read it through the
        // getters.
        completed = true;
        if (failure) {
            error = failure->message;
            // A failure carrying the success code is stored as `UnknownError`, so a failed request
            // never shows `Success`.
            statusCode = failure->code == Code::Success ? Code::UnknownError : failure->code;
        } else {
            statusCode = Code::Success;
        }
    }
    const bool succeeded = !failure.has_value();
    // The captured pointer keeps the request alive until the queued events have run. `Executed`
    // comes last, after either outcome.
    Dispatch([self = shared_from_this(), succeeded] {
        if (succeeded) {
            self->Succeded.Raise();
        } else {
            self->Failed.Raise();
        }
        self->Executed.Raise();
    });
}

void FileDownloadRequest::ReportProgress(float value)
{
    {
        std::lock_guard lock(mutex);
        if (stage == Stage::Ended || cancelRequested) return;
        downloadProgress = value;
    }
    Dispatch([self = shared_from_this(), value] {
        if (self->HasEnded()) return;  // queued before the end, delivered after it: too late to matter
        self->DownloadProgressChanged.Raise();
        // Passes the value of this report; `DownloadProgress` may already hold a newer one when
        // the event was queued for the main thread.
        self->DownloadProgressChangedTo.Raise(value);
    });
}

// Call without holding `mutex`: reading the flag locks it, and handlers run inline may call the
// getters. Inline means the calling thread, be it a worker or the caller of `StartDownload` or
// `CancelDownload`.
void FileDownloadRequest::Dispatch(std::function<void()> raise)
{
    if (DispatchEventsInMainThread()) {
        Utility::ThreadUtility::ExecuteOnMainThread(std::move(raise));
        return;
    }
    raise();
}

}  // namespace Halvern::Web
