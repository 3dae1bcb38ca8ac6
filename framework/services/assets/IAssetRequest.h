#pragma once

#include <cstdint>
#include <string>

#include "framework/services/assets/AssetRequestState.h"

namespace Halvern::Assets {

/// One load or download of an asset, followed from start to end: its state, outcome, status code
/// (`AssetsRequestStatusCode`) and error text. Requests live in `std::shared_ptr`. Main thread.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;

    /// Return what the request is doing now.
    [[nodiscard]] virtual AssetRequestState State() const = 0;
    /// Return whether it has ended.
    [[nodiscard]] virtual bool IsDone() const = 0;
    /// Return whether it ended successfully.
    [[nodiscard]] virtual bool IsSuccessful() const = 0;
    /// Return the error text; empty unless it failed.
    [[nodiscard]] virtual const std::string& Error() const = 0;
    virtual void SetError(std::string error) = 0;
    /// Return the `AssetsRequestStatusCode` of the outcome.
    [[nodiscard]] virtual std::int32_t StatusCode() const = 0;
    virtual void SetStatusCode(std::int32_t statusCode) = 0;
    /// Return the progress from 0 to 1.
    [[nodiscard]] virtual float Progress() const = 0;
    /// Cancel the download in progress: the request ends at once with 499 "Client closed the request.". A request
    /// that is not downloading logs a warning and stays as it is.
    virtual void CancelDownload() = 0;
};

}  // namespace Halvern::Assets
