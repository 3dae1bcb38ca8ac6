#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "servers/LoopbackServer.h"

namespace Servers {

/// The stand-in of the public web page the publisher SDK fetches to learn whether the device is online: a route of
/// a `LoopbackServer` that answers a GET of its path with 200 and a short page, and any other method with 405. A
/// test makes the device look offline by scripting the path on the server (`LoopbackServer::Script`) or stopping it.
/// Any thread; the route runs on the server's thread.
class ProbeServer {
public:
    /// The path the route serves.
    static constexpr std::string_view kPath = "/probe";

    /// Add the route to `server`. The server must outlive this object, and the route must not be used after it is
    /// gone: stop the server first.
    explicit ProbeServer(LoopbackServer& server);
    ProbeServer(const ProbeServer&) = delete;
    ProbeServer& operator=(const ProbeServer&) = delete;

    /// Return the URL the probe fetches: "http://127.0.0.1:<port>/probe".
    [[nodiscard]] std::string Url() const;
    /// Return how many GETs the route has answered.
    [[nodiscard]] std::size_t HitCount() const;

private:
    LoopbackServer& server;
    std::shared_ptr<std::atomic<std::size_t>> hits = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace Servers
