/*
 * Maps each transfer error to a fixed name. The returned views refer to string literals, so they
 * stay valid for the whole program and need no copy.
 */
#include "engine/net/HttpError.h"

namespace Engine {

std::string_view HttpErrorName(HttpError error)
{
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::InvalidRequest:
            return "InvalidRequest";
        case HttpError::UnsupportedScheme:
            return "UnsupportedScheme";
        case HttpError::CouldNotResolve:
            return "CouldNotResolve";
        case HttpError::CouldNotConnect:
            return "CouldNotConnect";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::TlsFailure:
            return "TlsFailure";
        case HttpError::TooManyRedirects:
            return "TooManyRedirects";
        case HttpError::BodyTooLarge:
            return "BodyTooLarge";
        case HttpError::ConnectionLost:
            return "ConnectionLost";
        case HttpError::HttpStatus:
            return "HttpStatus";
        case HttpError::SinkFailed:
            return "SinkFailed";
        case HttpError::Cancelled:
            return "Cancelled";
        case HttpError::Network:
            return "Network";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer. With
    // no `default` in the switch, compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

}  // namespace Engine
