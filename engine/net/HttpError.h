#pragma once

#include <string_view>

namespace Engine {

/// Why an HTTP transfer ended without a usable answer. `None` means the transfer completed: the answer may still
/// carry any status (a 404 is a completed transfer), except for transfers with a body sink, which end with
/// `HttpStatus` when the final status is outside 200-299.
enum class HttpError {
    None,               ///< Completed.
    InvalidRequest,     ///< Malformed URL, method or header (a line break in a value, ...); nothing was sent.
    UnsupportedScheme,  ///< The URL, or a redirect, names a scheme other than http and https.
    CouldNotResolve,    ///< The host name did not resolve.
    CouldNotConnect,    ///< No connection could be made.
    Timeout,            ///< The connect, idle or whole-transfer time-out ran out.
    TlsFailure,         ///< The TLS handshake failed or the peer's certificate or host name did not verify.
    TooManyRedirects,   ///< More redirects than `HttpRequest::maxRedirects`.
    BodyTooLarge,       ///< The answer's body exceeded `HttpRequest::maxBodyBytes`.
    ConnectionLost,     ///< The connection closed before the answer was complete (a cut-off body, no answer).
    HttpStatus,         ///< A transfer with a body sink got a final status outside 200-299.
    SinkFailed,         ///< The body sink refused the data (for example, the disk is full).
    Cancelled,          ///< Cancelled by the caller or by an engine shutdown.
    Network,            ///< Any other transport failure.
};

/// Return the enumerator's name ("Timeout", ...), for logs.
[[nodiscard]] std::string_view HttpErrorName(HttpError error);

}  // namespace Engine
