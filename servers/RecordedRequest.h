#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Servers {

/// A request as a loopback server received it, for tests to inspect. A plain value.
struct RecordedRequest {
    std::string method;                                        ///< "GET", "POST", ...
    std::string target;                                        ///< As sent: path and query.
    std::string path;                                          ///< The target up to '?'.
    std::string query;                                         ///< The target after '?', without it; may be empty.
    std::vector<std::pair<std::string, std::string>> headers;  ///< In the order received.
    std::string body;                                          ///< The raw body bytes.

    /// Return the value of the first header of this name (any ASCII case), or none.
    [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace Servers
