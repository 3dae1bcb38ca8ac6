#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Halvern::Assets {

/// The status codes of asset requests (`IAssetRequest::StatusCode`), with their texts.
class AssetsRequestStatusCode {
public:
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t UnknownError = 1;
    static constexpr std::int32_t ResourceSaveFailed = 100;
    static constexpr std::int32_t NoSpaceOnDisk = 101;
    static constexpr std::int32_t ResourceLoadFailed = 200;
    static constexpr std::int32_t BadWebRequest = 400;
    static constexpr std::int32_t WebRequestCanceled = 401;
    static constexpr std::int32_t AlreadyDownloading = 402;
    static constexpr std::int32_t ClientClosedRequest = 499;
    static constexpr std::int32_t ServerError = 500;

    /// Return the text of a code, or none for a value that is not one.
    [[nodiscard]] static std::optional<std::string_view> GetMessage(std::int32_t statusCode);
    /// Return the asset status a file download's status (`Web::FileDownloaderStatusCode`) stands for: success,
    /// unknown error, save failures, bad request, cancel and server error keep their value, an occupied target is a
    /// save failure, and everything else (a time-out among them) is an unknown error.
    [[nodiscard]] static std::int32_t AnalyzeFileDownloaderStatusCode(std::int32_t fileDownloaderStatusCode);
};

}  // namespace Halvern::Assets
