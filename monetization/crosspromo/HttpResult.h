#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"
#include "framework/core/Exception.h"

namespace Halvern::CrossPromo {

/// Why a request of the cross-promotion client got no usable answer.
enum class HttpErrorKind {
    None,       ///< An answer came, with any status.
    Transport,  ///< No answer: the host did not resolve or answer, the connection broke, a time-out ran out.
    Protocol,   ///< Refused by the client: not an absolute http or https address (also after a redirect), too many
                ///< redirects, a body over the size cap.
};

/// How one request of the cross-promotion HTTP client ended. A plain value.
struct HttpResult {
    HttpErrorKind error = HttpErrorKind::None;
    int status = 0;  ///< HTTP status of the answer; 0 without one.
    /// The status as its reason phrase without spaces ("InternalServerError"), its number for a status outside
    /// the client's table, "0" without an answer; as log lines name a status.
    std::string statusName = "0";
    std::string body;               ///< The answer's body.
    ::Engine::HttpHeaders headers;  ///< The answer's header fields ("Location").
    std::string errorMessage;       ///< What went wrong, for logs; empty with an answer.

    /// Return whether an answer came with a status of 200 to 299.
    [[nodiscard]] bool IsSuccessStatusCode() const
    {
        return error == HttpErrorKind::None && status >= 200 && status <= 299;
    }
};

/// A request that got no usable answer, raised where a caller passes the failure on as an error.
class HttpRequestError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "HttpRequestException"; }
};

}  // namespace Halvern::CrossPromo
