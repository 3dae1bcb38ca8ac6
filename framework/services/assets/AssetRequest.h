#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/reflection/Object.h"
#include "framework/services/assets/IAssetFileDownloadRequest.h"
#include "framework/services/assets/IAssetRequest.h"

namespace Halvern::Assets {

/// A plain asset request: the state and outcome of a download into the cache, and the base of texture and bundle
/// requests. It ends exactly once: the first `Finish` or successful `CancelDownload` settles the outcome, and later
/// ones change nothing, so a cancelled request keeps its 499 when the cancelled download reports its own failure.
/// Main thread.
class AssetRequest : public Object, public virtual IAssetRequest {
    HALVERN_OBJECT(AssetRequest)

    AssetRequest() = default;
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;
    ~AssetRequest() override = default;

    [[nodiscard]] AssetRequestState State() const override { return state; }
    void SetState(AssetRequestState value) { state = value; }
    [[nodiscard]] bool IsDone() const override { return isDone; }
    [[nodiscard]] bool IsSuccessful() const override { return isSuccessful; }
    [[nodiscard]] const std::string& Error() const override { return error; }
    void SetError(std::string value) override { error = std::move(value); }
    [[nodiscard]] std::int32_t StatusCode() const override { return statusCode; }
    void SetStatusCode(std::int32_t value) override { statusCode = value; }
    [[nodiscard]] float Progress() const override { return progress; }
    /// Set the progress; texture and bundle requests also raise their `ProgressUpdated`.
    virtual void SetProgress(float value) { progress = value; }

    /// Return the file download that feeds this request, or null. Held weakly: the download keeps itself alive
    /// until its end is delivered, and holds this request through its callbacks, so a strong link back would keep
    /// both forever when an engine shutdown drops that end.
    [[nodiscard]] std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest() const
    {
        return fileDownloadRequest.lock();
    }
    /// Return whether a file download was ever set (it may have ended and gone since).
    [[nodiscard]] bool HasFileDownloadRequest() const { return hasFileDownloadRequest; }
    void SetFileDownloadRequest(const std::shared_ptr<IAssetFileDownloadRequest>& value)
    {
        fileDownloadRequest = value;
        hasFileDownloadRequest = value != nullptr;
    }

    /// End the request: success logs "Asset request has been completed."; a failure without an error text becomes
    /// status 1 with "Unknown texture request error.", and is logged. Then progress 1, done, idle; texture and
    /// bundle requests raise `Finished`. Nothing once the request has ended.
    virtual void Finish(bool success);
    /// Cancel while downloading (see `IAssetRequest`); the file download is cancelled too, and its later failure
    /// no longer changes this request.
    void CancelDownload() override;

protected:
    /// Told once, when the request has ended (by `Finish` or a cancel).
    virtual void OnEnded() {}

private:
    void End();

    std::weak_ptr<IAssetFileDownloadRequest> fileDownloadRequest;
    bool hasFileDownloadRequest = false;
    AssetRequestState state = AssetRequestState::Idle;
    bool isDone = false;
    bool ending = false;  // the outcome is settled; `isDone` follows once the progress is 1
    bool isSuccessful = false;
    std::string error;
    std::int32_t statusCode = 0;
    float progress = 0;
};

}  // namespace Halvern::Assets
