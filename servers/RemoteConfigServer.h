#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "servers/HttpReply.h"
#include "servers/LoopbackServer.h"

namespace Servers {

/// The stand-in of the studio's remote-configuration source: a route of a `LoopbackServer` that answers a GET of its
/// path with the published parameters as one JSON object of names to texts ("Content-Type: application/json"), the
/// answer the desktop remote-configuration client reads.
///
/// Publishing replaces every parameter, as a new configuration does. Methods other than GET are answered with 405.
/// A fault (a status, a stall, a malformed body) can be scripted with `Fail` until the next `Publish`. Any thread; the
/// route runs on the server's thread.
class RemoteConfigServer {
public:
    /// The path the route serves when none is given.
    static constexpr std::string_view kDefaultPath = "/remote_config";

    /// Add the route to `server` at `path` (which starts with '/'), with no parameters yet. The server must outlive
    /// this object, and the route must not be used after it is gone: stop the server first.
    explicit RemoteConfigServer(LoopbackServer& server, std::string path = std::string(kDefaultPath));
    RemoteConfigServer(const RemoteConfigServer&) = delete;
    RemoteConfigServer& operator=(const RemoteConfigServer&) = delete;

    /// Return the URL the client fetches: "http://127.0.0.1:<port><path>".
    [[nodiscard]] std::string Url() const;
    /// Serve `parameters` from now on, and end a scripted fault.
    void Publish(std::map<std::string, std::string> parameters);
    /// Answer with `reply` until the next `Publish`.
    void Fail(HttpReply reply);
    /// Return how many GETs have been answered (whatever the answer).
    [[nodiscard]] std::size_t HitCount() const;

    /// Return the JSON object of `parameters`, texts escaped as JSON requires.
    [[nodiscard]] static std::string ToJson(const std::map<std::string, std::string>& parameters);

private:
    struct State {
        mutable std::mutex mutex;
        std::string body = "{}";
        std::unique_ptr<HttpReply> fault;
        std::size_t hits = 0;
    };

    LoopbackServer& server;
    const std::string path;
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the route
};

}  // namespace Servers
