#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Halvern::Web {

/// The status codes of a file download (`FileDownloadRequest::StatusCode`), with their texts.
class FileDownloaderStatusCode {
public:
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t UnknownError = 1;
    static constexpr std::int32_t Timeout = 2;
    static constexpr std::int32_t FileSaveFailed = 100;
    static constexpr std::int32_t NoSpaceOnDisk = 101;
    static constexpr std::int32_t FileAlreadyExist = 102;
    static constexpr std::int32_t BadWebRequest = 400;
    static constexpr std::int32_t WebRequestCanceled = 401;
    static constexpr std::int32_t ServerError = 500;

    /// Return the text of a code ("Request timed out." for `Timeout`, ...), or none for a value that is not one.
    [[nodiscard]] static std::optional<std::string_view> GetMessage(std::int32_t code);
    /// Return the code an HTTP status stands for: 200-299 `Success`, 500-599 `ServerError`, any other
    /// `BadWebRequest`.
    [[nodiscard]] static std::int32_t AnalyzeHttpStatusCode(int httpStatus);
};

}  // namespace Halvern::Web
