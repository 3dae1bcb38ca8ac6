#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "servers/HttpReply.h"
#include "servers/LoopbackServer.h"
#include "servers/internal/ReplySequences.h"

namespace Servers {

/// The stand-in of the publisher's impression server: routes of a `LoopbackServer` for the impression uploads.
///
///  - POST "/send-data/ironsource/v1" and "/send-data/v1": a JSON object (one impression record) is answered with
///    200 and {"status":"ok"}; any other body with 400 and {"status":"error","message":...}.
///  - A wrong method is answered with 405, any other path under "/send-data/" with 404.
///
/// Every body received is kept in memory, whatever the answer, for a test to read; none is ever logged, since the
/// records carry device identifiers. A test can put replies or statuses in front of either path (`ScriptReplies`,
/// `ScriptStatuses`): the next uploads of that path get them in turn, then the path answers as above again. Any
/// thread; the routes run on the server's thread.
class ImpressionServer {
public:
    /// The path of the mediation network's uploads.
    static constexpr std::string_view kIronSourcePath = "/send-data/ironsource/v1";
    /// The path of every other mediation's uploads.
    static constexpr std::string_view kMoPubPath = "/send-data/v1";
    /// The body of an accepted upload.
    static constexpr std::string_view kOkBody = R"({"status":"ok"})";

    /// Add the routes to `server`. The server must outlive this object, and the routes must not be used after it is
    /// gone: stop the server first.
    explicit ImpressionServer(LoopbackServer& server);
    ImpressionServer(const ImpressionServer&) = delete;
    ImpressionServer& operator=(const ImpressionServer&) = delete;

    /// Return the base address the tracker's configuration names: "http://127.0.0.1:<port>/".
    [[nodiscard]] std::string BaseUrl() const;

    /// Answer the next uploads of `path` with `replies` in turn, before anything else; replaces what was left of
    /// an earlier sequence of that path.
    void ScriptReplies(std::string path, std::vector<HttpReply> replies);
    /// As `ScriptReplies`, with these statuses: a 2xx status carries `kOkBody`, any other a short text.
    void ScriptStatuses(std::string path, const std::vector<int>& statuses);

    /// Return the bodies received at `path` (exact), in order of arrival, whatever they were answered.
    [[nodiscard]] std::vector<std::string> Uploads(std::string_view path) const;

private:
    struct Upload {
        std::string path;
        std::string body;
    };
    struct State {
        mutable std::mutex mutex;
        internal::ReplySequences scripted;
        std::vector<Upload> uploads;
    };

    static HttpReply Answer(State& state, const RecordedRequest& request);

    LoopbackServer& server;
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the routes
};

}  // namespace Servers
