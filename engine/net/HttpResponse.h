#pragma once

#include <cstdint>
#include <string>

#include "engine/net/HttpError.h"
#include "engine/net/HttpHeaders.h"

namespace Engine {

/// How a transfer ended: the final answer (after redirects) or the error that stopped it. A plain value.
struct HttpResponse {
    HttpError error = HttpError::None;  ///< `None` when the transfer completed.
    std::string errorMessage;           ///< What went wrong, for logs; empty when completed.
    int status = 0;                     ///< HTTP status of the last answer received; 0 when none came.
    std::string reason;                 ///< Reason phrase of that answer ("Not Found"); empty for HTTP/2.
    HttpHeaders headers;                ///< Header fields of that answer ("Content-Type" always when known).
    /// The answer's body, unless the transfer had a body sink; then only the body of an answer outside 200-299
    /// (its first 64 KiB), which never reaches the sink.
    std::string body;
    std::uint64_t bodyBytes = 0;  ///< Body bytes received from the final answer (decoded).
    std::string effectiveUrl;     ///< URL of the last answer, after redirects.

    /// Return whether the transfer completed with a status of 200 to 299.
    [[nodiscard]] bool Succeeded() const { return error == HttpError::None && status >= 200 && status <= 299; }
};

}  // namespace Engine
