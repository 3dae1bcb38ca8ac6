/*
 * Answers impression uploads on two exact paths below one registered prefix, and keeps their
 * bodies in a state shared with the route. `Answer` records a POST before it chooses the reply, so
 * an upload is listed even when a scripted failure or a 400 follows.
 */
#include "servers/ImpressionServer.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace Servers {

namespace {

constexpr std::string_view kRoutePrefix = "/send-data/";

HttpReply JsonReply(int status, std::string body)
{
    return HttpReply::Text(status, std::move(body), "application/json");
}

}  // namespace

ImpressionServer::ImpressionServer(LoopbackServer& server) : server(server)
{
    // The route holds the state, not this object, so a request that races the destructor finds live data.
    server.Route(std::string(kRoutePrefix),
                 [state = state](const RecordedRequest& request) { return Answer(*state, request); });
}

std::string ImpressionServer::BaseUrl() const
{
    return server.Url("/");
}

void ImpressionServer::ScriptReplies(std::string path, std::vector<HttpReply> replies)
{
    std::lock_guard lock(state->mutex);
    state->scripted.Set(std::move(path), std::move(replies));
}

void ImpressionServer::ScriptStatuses(std::string path, const std::vector<int>& statuses)
{
    std::vector<HttpReply> replies;
    for (const int status : statuses) {
        // For {204, 503} the first reply carries the JSON body and the second the text "Scripted
        // status 503.".
        replies.push_back(status >= 200 && status <= 299
                              ? JsonReply(status, std::string(kOkBody))
                              : HttpReply::Text(status, "Scripted status " + std::to_string(status) + "."));
    }
    // `ScriptReplies` takes the mutex itself, so it must not be held here.
    ScriptReplies(std::move(path), std::move(replies));
}

std::vector<std::string> ImpressionServer::Uploads(std::string_view path) const
{
    std::lock_guard lock(state->mutex);
    std::vector<std::string> bodies;
    for (const Upload& upload : state->uploads) {
        // Both paths share one list, so the filter keeps the arrival order within the path asked
        // for.
        if (upload.path == path) bodies.push_back(upload.body);
    }
    return bodies;
}

HttpReply ImpressionServer::Answer(State& state, const RecordedRequest& request)
{
    const std::string_view path = request.path;
    // Requests refused here or by the method check are not recorded and use up no scripted reply.
    if (path != kIronSourcePath && path != kMoPubPath) return HttpReply::Text(404, "Not found.");
    if (request.method != "POST") return HttpReply::WrongMethod("POST");
    std::lock_guard lock(state.mutex);
    state.uploads.push_back({request.path, request.body});
    if (std::optional<HttpReply> scripted = state.scripted.TakeNext(path)) return std::move(*scripted);
    // Parsing without exceptions turns malformed text into a discarded value, which is no object;
    // arrays and plain numbers get the same 400.
    if (!nlohmann::json::parse(request.body, nullptr, false).is_object())
        return JsonReply(400, R"({"status":"error","message":"The body is not one impression record."})");
    return JsonReply(200, std::string(kOkBody));
}

}  // namespace Servers
