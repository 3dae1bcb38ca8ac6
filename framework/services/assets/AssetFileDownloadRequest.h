#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Connection.h"
#include "framework/services/assets/IAssetFileDownloadRequest.h"

namespace Halvern::Web {
class FileDownloadRequest;
}

namespace Halvern::Assets {

/// One file download from the asset server into the persistent-data folder, ending with the file's sidecar.
///
/// The file is saved at its base path (`relativeSavePath`); on success the sidecar records the version, the
/// response's "Content-Type" and the extension that type gives, any earlier data file of the base is removed, and
/// the file is renamed to base + extension. A failure deletes what the base held, with its sidecar and emptied
/// folders, so a half-written download never counts as cached. Only http and https are fetched.
///
/// Create and start it on any thread; its progress, success and failure, and the callbacks, run on the main
/// thread. Lives in a `std::shared_ptr`, which the download holds until its end has been delivered.
class AssetFileDownloadRequest : public IAssetFileDownloadRequest,
                                 public std::enable_shared_from_this<AssetFileDownloadRequest> {
    class Key {
        friend class AssetFileDownloadRequest;
        Key() = default;
    };

public:
    /// Make a download of `url` to `relativeSavePath` in persistent data, for `version`, with a time-out in
    /// milliseconds; the download's events are delivered on the main thread and overwrite an existing file.
    [[nodiscard]] static std::shared_ptr<AssetFileDownloadRequest> Create(std::string url, std::string relativeSavePath,
                                                                          std::uint32_t version,
                                                                          int timeoutMilliseconds);
    /// Return the extension a "Content-Type" value gives: exact, case-sensitive matches of "video/mp4", "text/html",
    /// "image/png", "image/gif", "image/jpg" and "image/jpeg"; empty for anything else.
    [[nodiscard]] static std::string_view ExtensionForContentType(std::string_view contentType);

    /// For `Create` only.
    AssetFileDownloadRequest(Key, std::string url, std::string relativeSavePath, std::uint32_t version,
                             int timeoutMilliseconds);
    AssetFileDownloadRequest(const AssetFileDownloadRequest&) = delete;
    AssetFileDownloadRequest& operator=(const AssetFileDownloadRequest&) = delete;
    ~AssetFileDownloadRequest() override;

    [[nodiscard]] bool IsDone() const override;
    [[nodiscard]] bool IsSuccessful() const override;
    [[nodiscard]] std::int32_t StatusCode() const override;
    void SetStatusCode(std::int32_t statusCode) override;
    [[nodiscard]] std::string Error() const override;
    [[nodiscard]] std::string DestinationPath() const override;
    [[nodiscard]] std::string DownloadedFileLocation() const override;
    [[nodiscard]] const std::string& FileUrl() const override { return url; }
    /// Return the path relative to persistent data: the base until success, base + extension after it.
    [[nodiscard]] std::string RelativeSavePath() const;
    /// Return the version the sidecar records.
    [[nodiscard]] std::uint32_t Version() const { return version; }

    void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) override;
    void StartDownload() override;
    void CancelDownload() override;

    /// End the request without (more of) a download: done, `success`, and the status of the file download mapped
    /// to an asset status (0 for one that never ran). Used for cache hits and refusals; nothing once it has ended.
    void Finalize(bool success);

private:
    void OnSucceeded();
    void OnFailed();
    /// Write the sidecar and rename the file; return the final relative path, or none (logged) on failure.
    [[nodiscard]] std::optional<std::string> PlaceDownloadedFile(std::string_view contentType);
    void EndWith(bool success, std::optional<std::int32_t> statusOverride);

    const std::string url;
    const std::uint32_t version;
    mutable std::mutex mutex;  // every field below
    // Held until the start; from then on the download holds itself, so a dropped end frees both of us.
    std::shared_ptr<Web::FileDownloadRequest> unstarted;
    std::weak_ptr<Web::FileDownloadRequest> started;
    bool wasStarted = false;
    bool isDone = false;
    bool isSuccessful = false;
    std::int32_t statusCode = 0;
    std::string error;
    std::string relativeSavePath;
    std::string downloadedFileLocation;
    Callback succeeded;
    Callback failed;
    ::Engine::Connection progressConnection;
    ::Engine::Connection succeededConnection;
    ::Engine::Connection failedConnection;
};

}  // namespace Halvern::Assets
