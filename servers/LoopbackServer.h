#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "servers/HttpReply.h"
#include "servers/RecordedRequest.h"
#include "servers/TlsIdentity.h"

namespace Servers {

/// An HTTP/1.1 server on 127.0.0.1 at a port the system picks, scripted per path, for tests and the stand-ins of
/// the outside servers.
///
/// It starts listening in its constructor and serves on a thread of its own until `Stop` or its destructor, which
/// close every connection (stalled ones included) and join the thread. Requests are answered by, in order: the
/// reply scripted for their exact path (`Script`), the handler of the longest path prefix that matches (`Route`;
/// later stand-ins add theirs this way), or "404 Not Found". Every request is logged with its raw body before it
/// is answered. A handler that throws is answered with 500 and the error's text.
///
/// `Script`, `Route` and the log may be used from any thread while the server runs; handlers run on the server's
/// thread, one at a time, and must not block (a delay belongs in the reply).
class LoopbackServer {
public:
    /// Answers a request; runs on the server's thread.
    using Handler = std::function<HttpReply(const RecordedRequest& request)>;

    /// Start listening for plain HTTP; raises `std::system_error` when no port can be opened.
    LoopbackServer();
    /// Start listening for HTTPS, presenting `identity`; raises `std::system_error` when no port can be opened or the
    /// identity is unusable.
    explicit LoopbackServer(const TlsIdentity& identity);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    /// Stop, closing every connection.
    ~LoopbackServer();

    /// Return the port it listens on.
    [[nodiscard]] std::uint16_t Port() const;
    /// Return "http://127.0.0.1:<port>" ("https://..." over TLS).
    [[nodiscard]] std::string BaseUrl() const;
    /// Return the URL of `pathAndQuery` (which starts with '/') on this server.
    [[nodiscard]] std::string Url(std::string_view pathAndQuery) const;

    /// Answer every request for exactly `path` (without query) with `reply`, replacing an earlier script of it.
    void Script(std::string path, HttpReply reply);
    /// Answer the requests for `path` with `replies` in turn, the last one again once they run out.
    void Script(std::string path, std::vector<HttpReply> replies);
    /// Answer every request whose path starts with `prefix` with `handler` (the longest matching prefix wins),
    /// replacing an earlier handler of the same prefix.
    void Route(std::string prefix, Handler handler);

    /// Return every request received so far, in order of arrival.
    [[nodiscard]] std::vector<RecordedRequest> Requests() const;
    /// Return the requests received so far for exactly `path`.
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    /// Return the number of requests received so far.
    [[nodiscard]] std::size_t RequestCount() const;
    /// Wait up to `timeout` (real time) until at least `count` requests have been received; return whether they
    /// have.
    [[nodiscard]] bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    /// Forget the requests received so far.
    void ClearRequests();

    /// Close the listener and every connection and join the server's thread; later calls do nothing. Not from a
    /// handler.
    void Stop();

private:
    void Listen();

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Servers
