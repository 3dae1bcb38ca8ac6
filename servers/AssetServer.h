#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "servers/HttpReply.h"
#include "servers/LoopbackServer.h"

namespace Servers {

/// The stand-in of the remote asset server: a route of a `LoopbackServer` that answers plain HTTP GETs of
/// "<prefix><relative path>" with the file published under that path, its "Content-Type" and its version (in the
/// "X-Asset-Version" header).
///
/// Publishing a path again replaces its file and gives it the new version, the way the real server is updated.
/// Unknown paths are answered with 404, methods other than GET with 405, and paths with an empty, "." or ".."
/// segment or a backslash with 400. A path can also be scripted with a fault (a status, a stall, a body cut short)
/// through `Fail`, until it is published again. Counts of the requests per path let a test see what was fetched.
/// Any thread; the route runs on the server's thread.
class AssetServer {
public:
    /// The prefix the route serves under when none is given.
    static constexpr std::string_view kDefaultPrefix = "/assets/";

    /// Add the route to `server` under `prefix` (which starts and ends with '/'). The server must outlive this
    /// object, and the route must not be used after it is gone: stop the server first.
    explicit AssetServer(LoopbackServer& server, std::string prefix = std::string(kDefaultPrefix));
    AssetServer(const AssetServer&) = delete;
    AssetServer& operator=(const AssetServer&) = delete;

    /// Return the server URL an asset configuration names: "http://127.0.0.1:<port><prefix>".
    [[nodiscard]] std::string ServerUrl() const;
    /// Return the URL of one relative path.
    [[nodiscard]] std::string Url(std::string_view relativePath) const;

    /// Serve `body` as `contentType` (empty: no "Content-Type" header) at `relativePath`, at `version`.
    void Publish(std::string relativePath, std::string body, std::string contentType, std::uint32_t version = 1);
    /// Stop serving a path (it answers 404 again).
    void Remove(std::string_view relativePath);
    /// Answer requests of a path with `reply` until it is published again.
    void Fail(std::string relativePath, HttpReply reply);
    /// Return the version published at a path, or none.
    [[nodiscard]] std::optional<std::uint32_t> VersionOf(std::string_view relativePath) const;
    /// Return how many GETs of a path have been answered (whatever the answer).
    [[nodiscard]] std::size_t HitCount(std::string_view relativePath) const;
    /// Return how many GETs have been answered in all.
    [[nodiscard]] std::size_t TotalHits() const;

private:
    struct File {
        std::string body;
        std::string contentType;
        std::uint32_t version = 1;
    };
    struct Catalogue {
        mutable std::mutex mutex;
        std::map<std::string, File, std::less<>> files;
        std::map<std::string, HttpReply, std::less<>> faults;
        std::map<std::string, std::size_t, std::less<>> hits;
        std::size_t totalHits = 0;
    };

    static HttpReply Answer(Catalogue& catalogue, const std::string& prefix, const RecordedRequest& request);

    LoopbackServer& server;
    const std::string prefix;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();  // shared with the route
};

}  // namespace Servers
