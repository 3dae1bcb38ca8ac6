#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "servers/HttpReply.h"
#include "servers/LoopbackServer.h"
#include "servers/internal/ReplySequences.h"

namespace Servers {

/// The stand-in of the publisher's cross-promotion ad server: routes of a `LoopbackServer` for what the house ads
/// talk to.
///
///  - POST "/api/queue": the queue reply published for the "appId" of the JSON body, with every "{server}" in it
///    replaced by the server's base URL, so that a reply can name creatives, clicks and impressions here; 204 for
///    an app without one, 400 for a body that is not a JSON object with a text "appId".
///  - POST "/api/event": records the body and answers 200.
///  - GET "/crosspromo/<name>": the creative published under that name (host pages, videos, banner images, the
///    banner container page), with its "Content-Type".
///  - GET "/click/<status>/<package>": 302, 301 or 307 with the "Location" of the package's store web page, or
///    200 with a small page.
///  - GET "/impression/<anything>": 200.
///
/// Any other path under these routes, or a wrong method, is answered with 404 or 405. A test can put a sequence of
/// statuses in front of any path (`ScriptStatuses`): the next requests of that path get them in turn, then the
/// path answers as above again. Any thread; the routes run on the server's thread.
class AdServer {
public:
    /// Stands for the server's base URL ("http://127.0.0.1:<port>") in published queue replies.
    static constexpr std::string_view kServerPlaceholder = "{server}";
    /// The store web page a click redirects to, followed by the package name.
    static constexpr std::string_view kStorePageUrl = "https://play.google.com/store/apps/details?id=";
    /// The prefix creatives are served under.
    static constexpr std::string_view kCreativePrefix = "/crosspromo/";

    /// Add the routes to `server`. The server must outlive this object, and the routes must not be used after it
    /// is gone: stop the server first.
    explicit AdServer(LoopbackServer& server);
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    /// Return the base address a connector configuration names: "http://127.0.0.1:<port>/".
    [[nodiscard]] std::string ServiceUrl() const;
    /// Return the URL of `pathAndQuery` (which starts with '/') on this server.
    [[nodiscard]] std::string Url(std::string_view pathAndQuery) const;
    /// Return the URL of a creative.
    [[nodiscard]] std::string CreativeUrl(std::string_view name) const;

    /// Answer queue requests of `appId` with `reply` (a JSON text; "{server}" is replaced when it is served).
    void PublishQueue(std::string appId, std::string reply);
    /// Answer queue requests of `appId` with 204 again.
    void RemoveQueue(std::string_view appId);
    /// Serve `body` as `contentType` at "/crosspromo/<name>".
    void PublishCreative(std::string name, std::string body, std::string contentType);
    /// Answer the next requests of `path` (exact, without query) with these statuses in turn, before anything
    /// else; replaces an earlier sequence of that path.
    void ScriptStatuses(std::string path, std::vector<int> statuses);

    /// Return the bodies of the events received, in order of arrival.
    [[nodiscard]] std::vector<std::string> Events() const;
    /// Return how many requests of `path` (exact, without query) have been answered, whatever the answer.
    [[nodiscard]] std::size_t HitCount(std::string_view path) const;

private:
    struct Creative {
        std::string body;
        std::string contentType;
    };
    struct State {
        mutable std::mutex mutex;
        std::string baseUrl;
        std::map<std::string, std::string, std::less<>> queues;
        std::map<std::string, Creative, std::less<>> creatives;
        internal::ReplySequences scripted;
        std::map<std::string, std::size_t, std::less<>> hits;
        std::vector<std::string> events;
    };

    static HttpReply Answer(State& state, const RecordedRequest& request);
    static HttpReply AnswerQueue(const State& state, const RecordedRequest& request);
    static HttpReply AnswerClick(std::string_view rest);

    LoopbackServer& server;
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the routes
};

}  // namespace Servers
