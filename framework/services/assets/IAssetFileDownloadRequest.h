#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Halvern::Assets {

/// One file download from a server into the asset cache, with its sidecar. Requests live in `std::shared_ptr`;
/// one may be created and started on any thread, and its progress, success and failure, with everything after
/// them, run on the main thread.
class IAssetFileDownloadRequest {
public:
    /// Told the progress, 0 to 1.
    using ProgressCallback = std::function<void(float progress)>;
    /// Told the request once it ended; the request may be null where no download could be made (an empty URL).
    using Callback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>& request)>;

    virtual ~IAssetFileDownloadRequest() = default;

    /// Return whether it has ended.
    [[nodiscard]] virtual bool IsDone() const = 0;
    /// Return whether it ended successfully.
    [[nodiscard]] virtual bool IsSuccessful() const = 0;
    /// Return the `AssetsRequestStatusCode` of the outcome.
    [[nodiscard]] virtual std::int32_t StatusCode() const = 0;
    virtual void SetStatusCode(std::int32_t statusCode) = 0;
    /// Return the error text of the download; empty unless it failed.
    [[nodiscard]] virtual std::string Error() const = 0;
    /// Return the absolute path of the file in the persistent-data folder (with its extension once downloaded).
    [[nodiscard]] virtual std::string DestinationPath() const = 0;
    /// Return the path of the downloaded file relative to the persistent-data folder; empty before success.
    [[nodiscard]] virtual std::string DownloadedFileLocation() const = 0;
    /// Return the URL downloaded.
    [[nodiscard]] virtual const std::string& FileUrl() const = 0;
    /// Start the download once; each callback may be empty. A second start, or a start after the end, logs an
    /// error and changes nothing.
    virtual void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) = 0;
    /// Start the download once, without callbacks.
    virtual void StartDownload() = 0;
    /// Cancel the download: it fails with the cancel's status.
    virtual void CancelDownload() = 0;
};

}  // namespace Halvern::Assets
