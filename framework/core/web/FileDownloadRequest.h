#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/net/HttpHeaders.h"
#include "framework/core/files/TargetDirectory.h"
#include "framework/core/web/CoreWebClient.h"

// Downloading a file
// ==================
//
// A `FileDownloadRequest` downloads one URL to one file on a worker thread and ends exactly once: `Succeded` or
// `Failed`, then `Executed`.
//
//     auto request = FileDownloadRequest::Create(url, "assets/cards.bundle", TargetDirectory::PersistentDataPath,
//                                                 30'000);
//     request->SetDispatchEventsInMainThread(true);
//     request->SetOverwriteIfExists(true);
//     request->Failed.Connect([request] { Log(request->StatusCode(), request->Error()); });
//     request->StartDownload();
//
// The bytes go to "<destination>.part" beside the destination, which is renamed over the destination only once the
// whole body has arrived with a status of 200 to 299; on any failure, time-out or cancel the part file is deleted,
// so a failed download never destroys a good cached file. Only http and https are fetched, redirects included.
//
// The idle watchdog counts 500 ms steps without a progress report from the transfer; once the count exceeds the
// time-out / 500, the transfer is cancelled and the request fails with `Timeout`.
//
// The request lives in a `std::shared_ptr` (`Create`), which the transfer and every queued event hold until the end
// events are delivered. With `DispatchEventsInMainThread`, events are queued to the main thread
// (`ThreadUtility::ExecuteOnMainThread`), and so is the end itself: a `CancelDownload` made before the end is
// delivered still wins, and the file is then left as it was. Without it, events are raised on the worker thread.
//
// An engine shutdown cancels the transfers in progress; their ends are delivered only when events are not
// dispatched to the main thread, whose queue the shutdown drops.
//
// A crash leaves the part file behind. Whoever sweeps such strays (the asset cache at its start) asks
// `IsPartFileInUse` first, since a download of this process may be writing that file right now.

namespace Halvern::Web {

/// One file download over HTTP with progress, success and failure events. Any thread may use it.
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
    class Key {
        friend class FileDownloadRequest;
        Key() = default;
    };

public:
    /// Real time between two counts of the idle watchdog.
    static constexpr std::chrono::milliseconds kWatchdogStep{500};
    /// Appended to the destination for the part file the bytes go to until the download succeeds.
    static constexpr std::string_view kPartSuffix = ".part";

    /// Download `fileUrl` to the absolute `destinationPath` (which may not contain ".."); a time-out of 0 or less
    /// (milliseconds) keeps the client's 60000.
    [[nodiscard]] static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl, std::string destinationPath,
                                                                     int timeoutMilliseconds = 0);
    /// Download to `relativePath` in `target` (refused paths fail at `StartDownload` with `FileSaveFailed`).
    [[nodiscard]] static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl, std::string_view relativePath,
                                                                     Utility::TargetDirectory target,
                                                                     int timeoutMilliseconds = 0);
    /// Download into `target` under the file name of the URL; a URL that names no usable file (an empty name, ".",
    /// "..", an encoded separator) fails at `StartDownload` with `FileSaveFailed`.
    [[nodiscard]] static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl,
                                                                     Utility::TargetDirectory target,
                                                                     int timeoutMilliseconds = 0);

    /// For `Create` only.
    FileDownloadRequest(Key, std::string fileUrl, std::string destinationPath, std::optional<std::string> refusal,
                        int timeoutMilliseconds);
    FileDownloadRequest(const FileDownloadRequest&) = delete;
    FileDownloadRequest& operator=(const FileDownloadRequest&) = delete;
    ~FileDownloadRequest();

    /// Return whether new requests start with `DispatchEventsInMainThread` set (false at start). Any thread.
    [[nodiscard]] static bool DispatchEventsToMainThreadByDefault();
    /// Set the starting value of `DispatchEventsInMainThread` for requests created from now on.
    static void SetDispatchEventsToMainThreadByDefault(bool value);
    /// Return whether a request of this process that has started and not ended downloads to the part file at
    /// `partPath` (absolute; compared lexically normalised). From its start to its end, the part file of a request
    /// is either about to be written, being written, or being moved in place. Any thread.
    [[nodiscard]] static bool IsPartFileInUse(std::string_view partPath);

    /// Return the URL to download.
    [[nodiscard]] const std::string& FileUrl() const { return fileUrl; }
    /// Return the absolute destination path; empty when the path was refused.
    [[nodiscard]] const std::string& DestinationPath() const { return destinationPath; }
    /// Return the client doing the transfer.
    [[nodiscard]] CoreWebClient& Request() { return client; }

    /// Start the download: fails at once (events as below) when the destination exists and `OverwriteIfExists` is
    /// off (`FileAlreadyExist`), when the URL is not http or https (`BadWebRequest`), or when its folder cannot be
    /// created; otherwise queues the transfer on the worker pool. A second call does nothing.
    void StartDownload();
    /// Cancel: the request fails with `WebRequestCanceled` and "Request has been cancelled.", at once when it has
    /// not started, otherwise when the transfer has stopped. Nothing once the request has ended.
    void CancelDownload();

    /// Return the progress from 0 to 1 (whole percents of the announced length; 0 while the length is unknown).
    [[nodiscard]] float DownloadProgress() const;
    /// Return whether an existing destination may be replaced (false at start).
    [[nodiscard]] bool OverwriteIfExists() const;
    void SetOverwriteIfExists(bool value);
    /// Return whether the events go through the main-thread queue.
    [[nodiscard]] bool DispatchEventsInMainThread() const;
    void SetDispatchEventsInMainThread(bool value);
    /// Return whether the request has ended (succeeded or failed).
    [[nodiscard]] bool Completed() const;
    /// Return the failure text; empty unless failed.
    [[nodiscard]] std::string Error() const;
    /// Return the `FileDownloaderStatusCode` of the end; 0 before it.
    [[nodiscard]] std::int32_t StatusCode() const;
    /// Return the header fields of the last answer of the transfer (empty before one); names match in any case.
    [[nodiscard]] ::Engine::HttpHeaders ResponseHeaders() const;
    /// Return the value of one response header field ("Content-Type"), or none.
    [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;

    ::Engine::Event<float> DownloadProgressChangedTo;  ///< The new progress, 0 to 1; after `DownloadProgressChanged`.
    ::Engine::Event<> DownloadProgressChanged;         ///< The progress changed.
    ::Engine::Event<> Succeded;                        ///< The file is in place; then `Executed`.
    ::Engine::Event<> Failed;                          ///< `StatusCode` and `Error` say why; then `Executed`.
    ::Engine::Event<> Executed;                        ///< The request ended, either way.

private:
    friend class FileDownloadProcessor;

    struct Failure {
        std::int32_t code;
        std::string message;
    };

    /// The transfer, on a worker thread.
    void RunTransfer();
    std::optional<Failure> Transfer();
    void Finalize(std::optional<Failure> failure);
    std::optional<Failure> PlaceFile();
    void RemovePart();
    void ReleasePart();
    void End(const std::optional<Failure>& failure);
    void ReportProgress(float value);
    void Dispatch(std::function<void()> raise);
    [[nodiscard]] bool HasEnded() const;
    [[nodiscard]] std::optional<Failure> FailureOfTransfer(const ::Engine::HttpResponse& response) const;

    const std::string fileUrl;
    const std::string destinationPath;
    const std::string partPath;
    const std::optional<std::string> refusal;  // why the destination was refused at creation
    CoreWebClient client;

    enum class Stage { Created, Started, Ended };
    mutable std::mutex mutex;  // every field below
    Stage stage = Stage::Created;
    bool cancelRequested = false;
    bool partCreated = false;
    bool partHeld = false;  // listed among the part files in use
    bool overwriteIfExists = false;
    bool dispatchEventsInMainThread;
    bool completed = false;
    float downloadProgress = 0;
    std::string error;
    std::int32_t statusCode = 0;
    ::Engine::HttpHeaders responseHeaders;
};

}  // namespace Halvern::Web
