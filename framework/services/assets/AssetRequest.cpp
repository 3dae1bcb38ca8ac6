#include "framework/services/assets/AssetRequest.h"

#include "framework/core/Log.h"
#include "framework/services/assets/AssetsRequestStatusCode.h"

namespace Halvern::Assets {

void AssetRequest::Finish(bool success)
{
    if (ending) return;  // a cancel or an earlier end has settled the outcome
    isSuccessful = success;
    if (success) {
        HALVERN_LOG.Info("Asset request has been completed.");
    } else if (error.empty()) {
        statusCode = AssetsRequestStatusCode::UnknownError;
        error = "Unknown texture request error.";
        HALVERN_LOG.Error("Asset request finished with an unknown error.");
    } else {
        HALVERN_LOG.ErrorFormat("Asset request finished with an error: \"{0}\".", error);
    }
    End();
}

void AssetRequest::CancelDownload()
{
    if (state != AssetRequestState::Downloading || ending) {
        HALVERN_LOG.Warning("Cannot cancel request which is currently not downloading file.");
        return;
    }
    // Settled before the file download is told: its failure may arrive at once and must find the request ended.
    isSuccessful = false;
    statusCode = AssetsRequestStatusCode::ClientClosedRequest;
    error = "Client closed the request.";
    End();
    if (auto download = fileDownloadRequest.lock()) download->CancelDownload();
}

void AssetRequest::End()
{
    ending = true;  // first, so a progress handler that finishes again changes nothing
    SetProgress(1);
    isDone = true;
    state = AssetRequestState::Idle;
    OnEnded();
}

}  // namespace Halvern::Assets
