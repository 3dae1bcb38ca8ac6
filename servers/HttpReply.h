#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Servers {

/// What a loopback server does with one request: the answer, and the faults a test scripts into it. A plain value.
struct HttpReply {
    /// How an answer stops short.
    enum class Stall {
        None,           ///< Answer in full.
        BeforeHeaders,  ///< Keep the connection open and never answer.
        AfterHeaders,   ///< Send the status line and headers, then nothing more.
    };

    int status = 200;                                          ///< Any status, also ones HTTP does not define.
    std::vector<std::pair<std::string, std::string>> headers;  ///< Sent as given, after the server's own.
    std::string body;                                          ///< Bytes of the body; its length is announced.
    std::chrono::milliseconds delay{0};                        ///< Real time to wait before answering.
    Stall stall = Stall::None;
    /// Send only this many bytes of the body (its full length is still announced), then close the connection.
    std::optional<std::size_t> closeAfterBodyBytes;

    /// Return a complete answer with a body and its "Content-Type".
    [[nodiscard]] static HttpReply Text(int status, std::string body, std::string contentType = "text/plain");
    /// Return a redirect to `location`, which may be any URL (other schemes included).
    [[nodiscard]] static HttpReply Redirect(std::string location, int status = 302);
    /// Return 405 with "Allow: <allowed>", for a request whose method the path does not serve.
    [[nodiscard]] static HttpReply WrongMethod(const std::string& allowed);
};

}  // namespace Servers
