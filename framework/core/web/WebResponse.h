#pragma once

#include <string>

namespace Halvern::Web {

/// The answer to a `WebRequest`. A plain value.
struct WebResponse {
    std::string text;      ///< The body as text (also the body of an error answer).
    std::string message;   ///< The status's reason phrase, or what went wrong when no answer came.
    int code = 0;          ///< HTTP status; 0 when no answer came.
    bool success = false;  ///< Whether the status is 200 to 299.
};

}  // namespace Halvern::Web
