/*
 * Gives asset status codes their texts and translates file-download statuses into asset statuses.
 * Both are plain lookups without state.
 */
#include "framework/services/assets/AssetsRequestStatusCode.h"

#include "framework/core/web/FileDownloaderStatusCode.h"

namespace Halvern::Assets {

// The returned views point at string literals and stay valid for the whole run. Some callers
// dereference the result unchecked, so a code they pass must keep its case here.
std::optional<std::string_view> AssetsRequestStatusCode::GetMessage(std::int32_t statusCode)
{
    switch (statusCode) {
        case Success:
            return "Loading the resource has loaded successfully.";
        case UnknownError:
            return "Unknown assets request error.";
        case ResourceSaveFailed:
            return "Unknown error while saving the resource on disk.";
        case NoSpaceOnDisk:
            return "Not enough space on disk to save the resource.";
        case ResourceLoadFailed:
            return "Unknown error while loading the resource to memory.";
        case BadWebRequest:
            return "Invalid web request. Check settings of the resource variant in the config.";
        case WebRequestCanceled:
            return "Web request has been cancelled.";
        case AlreadyDownloading:
            return "Already downloading the assets resource by another request.";
        case ClientClosedRequest:
            return "Client closed the request.";
        case ServerError:
            return "Unknown server error.";
        default:
            return std::nullopt;
    }
}

std::int32_t AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(std::int32_t fileDownloaderStatusCode)
{
    using Downloader = Web::FileDownloaderStatusCode;
    switch (fileDownloaderStatusCode) {
        case Downloader::Success:
        case Downloader::UnknownError:
        case Downloader::FileSaveFailed:
        case Downloader::NoSpaceOnDisk:
        case Downloader::BadWebRequest:
        case Downloader::WebRequestCanceled:
        case Downloader::ServerError:
            // Returned unchanged, which relies on both code sets using the same numbers for these
            // cases. It also lets a status be mapped twice, as happens between `EndWith` and
            // `AssetsResourcesLoader`: a save failure of 100 stays 100.
            return fileDownloaderStatusCode;
        case Downloader::FileAlreadyExist:
            return ResourceSaveFailed;
        default:
            return UnknownError;
    }
}

}  // namespace Halvern::Assets
