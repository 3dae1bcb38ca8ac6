/*
 * Registers five prefixes on the loopback server and passes their requests to `Answer`, which
 * counts each one, hands out a scripted reply if one is left, and otherwise chooses by path. The
 * methods that publish or read work on the same `State` under the same mutex, so a change takes
 * effect from the next request on. The server's base URL is copied once, in the constructor, and
 * later fills the placeholders in queue replies.
 */
#include "servers/AdServer.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace Servers {

namespace {

constexpr std::string_view kQueuePath = "/api/queue";
constexpr std::string_view kEventPath = "/api/event";
constexpr std::string_view kClickPrefix = "/click/";
constexpr std::string_view kImpressionPrefix = "/impression/";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again: turning "a" into "aa" in "ba", the match at 1 is followed by a search from 3. `from`
    // must not be empty, since an empty match would be found without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

AdServer::AdServer(LoopbackServer& server) : server(server)
{
    state->baseUrl = server.BaseUrl();
    for (const std::string_view prefix : {kQueuePath, kEventPath, kClickPrefix, kImpressionPrefix, kCreativePrefix}) {
        // The routes hold the state, not this object, so a request that races the destructor finds live data.
        server.Route(std::string(prefix),
                     [state = state](const RecordedRequest& request) { return Answer(*state, request); });
    }
}

std::string AdServer::ServiceUrl() const
{
    return server.Url("/");
}

std::string AdServer::Url(std::string_view pathAndQuery) const
{
    return server.Url(pathAndQuery);
}

std::string AdServer::CreativeUrl(std::string_view name) const
{
    return server.Url(std::string(kCreativePrefix) + std::string(name));
}

void AdServer::PublishQueue(std::string appId, std::string reply)
{
    std::lock_guard lock(state->mutex);
    state->queues[std::move(appId)] = std::move(reply);
}

void AdServer::RemoveQueue(std::string_view appId)
{
    std::lock_guard lock(state->mutex);
    if (auto queue = state->queues.find(appId); queue != state->queues.end()) state->queues.erase(queue);
}

void AdServer::PublishCreative(std::string name, std::string body, std::string contentType)
{
    std::lock_guard lock(state->mutex);
    state->creatives[std::move(name)] = Creative{std::move(body), std::move(contentType)};
}

void AdServer::ScriptStatuses(std::string path, std::vector<int> statuses)
{
    std::vector<HttpReply> replies;
    for (const int status : statuses)
        replies.push_back(HttpReply::Text(status, "Scripted status " + std::to_string(status) + "."));
    std::lock_guard lock(state->mutex);
    state->scripted.Set(std::move(path), std::move(replies));
}

std::vector<std::string> AdServer::Events() const
{
    // The copy is finished before the guard unlocks, so a request on the server's thread cannot
    // change the vector midway.
    std::lock_guard lock(state->mutex);
    return state->events;
}

std::size_t AdServer::HitCount(std::string_view path) const
{
    std::lock_guard lock(state->mutex);
    const auto hits = state->hits.find(path);
    return hits == state->hits.end() ? 0 : hits->second;
}

HttpReply AdServer::Answer(State& state, const RecordedRequest& request)
{
    std::lock_guard lock(state.mutex);
    // Counting comes before the checks, so scripted, 404 and 405 answers are in `HitCount` too.
    ++state.hits[request.path];
    // A scripted reply skips the method check and the recording below: after a scripted 500 for
    // the event path, that POST's body is not in `Events`.
    if (std::optional<HttpReply> scripted = state.scripted.TakeNext(request.path)) return std::move(*scripted);
    const std::string_view path = request.path;
    if (path == kQueuePath || path == kEventPath) {
        if (request.method != "POST") return HttpReply::WrongMethod("POST");
        if (path == kQueuePath) return AnswerQueue(state, request);
        state.events.push_back(request.body);
        return HttpReply::Text(200, "{}", "application/json");
    }
    if (!path.starts_with(kClickPrefix) && !path.starts_with(kImpressionPrefix) && !path.starts_with(kCreativePrefix))
        return HttpReply::Text(404, "Not found.");  // a neighbour of the two exact paths
    if (request.method != "GET") return HttpReply::WrongMethod("GET");
    if (path.starts_with(kClickPrefix)) return AnswerClick(path.substr(kClickPrefix.size()));
    if (path.starts_with(kImpressionPrefix)) return HttpReply::Text(200, "Counted.");
    const auto creative = state.creatives.find(path.substr(kCreativePrefix.size()));
    if (creative == state.creatives.end()) return HttpReply::Text(404, "No such creative.");
    return HttpReply::Text(200, creative->second.body, creative->second.contentType);
}

// Runs under the lock `Answer` holds and must not take it again, as `std::mutex` is not recursive.
HttpReply AdServer::AnswerQueue(const State& state, const RecordedRequest& request)
{
    // With exceptions off, malformed text gives a discarded value, which the `is_object` test
    // turns into a 400.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // The order matters: `contains` must pass before `[]`, which on a const object requires the
    // key to exist.
    if (!body.is_object() || !body.contains("appId") || !body["appId"].is_string())
        return HttpReply::Text(400, "The queue request names no app.");
    const auto queue = state.queues.find(body["appId"].get<std::string>());
    if (queue == state.queues.end()) {
        HttpReply none;
        none.status = 204;
        return none;
    }
    return HttpReply::Text(200, ReplaceAll(queue->second, kServerPlaceholder, state.baseUrl), "application/json");
}

HttpReply AdServer::AnswerClick(std::string_view rest)
{
    // "<status>/<package>"
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return HttpReply::Text(404, "No such click.");
    // For "302/com.example.app" the slash is at 3, giving status "302" and package
    // "com.example.app"; "302/" and "302/a/b" end in 404.
    const std::string_view status = rest.substr(0, slash);
    const std::string_view package = rest.substr(slash + 1);
    if (package.empty() || package.find('/') != std::string_view::npos) return HttpReply::Text(404, "No such click.");
    if (status == "200") return HttpReply::Text(200, "<html><body>Thanks for the click.</body></html>", "text/html");
    for (const int redirect : {301, 302, 307}) {
        // Comparing as text avoids parsing a number from the path, and "0302" matches nothing.
        if (status == std::to_string(redirect))
            return HttpReply::Redirect(std::string(kStorePageUrl) + std::string(package), redirect);
    }
    return HttpReply::Text(404, "No such click.");
}

}  // namespace Servers
