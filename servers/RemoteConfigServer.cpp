/*
 * Serves a set of named texts as a JSON object over one route. `Publish` renders the body and
 * clears any fault, `Fail` puts a reply in its place, and the route picks between them for each
 * GET. The handler shares ownership of the state with the object, and the mutex in it guards body,
 * fault and hit count, as requests arrive on the server's thread.
 */
#include "servers/RemoteConfigServer.h"

#include <cstdio>
#include <utility>

namespace Servers {

namespace {

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

RemoteConfigServer::RemoteConfigServer(LoopbackServer& server, std::string path) : server(server), path(std::move(path))
{
    server.Route(this->path, [state = state, routePath = this->path](const RecordedRequest& request) {
        if (request.method != "GET") {
            HttpReply reply = HttpReply::Text(405, "Only GET is served.");
            reply.headers.emplace_back("Allow", "GET");
            return reply;
        }
        // The route also receives longer paths with this prefix; they get 404 and are not counted.
        if (request.path != routePath) return HttpReply::Text(404, "No such configuration.");
        std::lock_guard lock(state->mutex);
        ++state->hits;
        // Returns a copy, so the fault answers every further GET until `Publish` resets it.
        if (state->fault) return *state->fault;
        return HttpReply::Text(200, state->body, "application/json");
    });
}

std::string RemoteConfigServer::Url() const
{
    return server.Url(path);
}

void RemoteConfigServer::Publish(std::map<std::string, std::string> parameters)
{
    // Rendered before locking, to keep the server's thread from waiting on it.
    std::string body = ToJson(parameters);
    std::lock_guard lock(state->mutex);
    state->body = std::move(body);
    state->fault.reset();
}

void RemoteConfigServer::Fail(HttpReply reply)
{
    std::lock_guard lock(state->mutex);
    state->fault = std::make_unique<HttpReply>(std::move(reply));
}

std::size_t RemoteConfigServer::HitCount() const
{
    std::lock_guard lock(state->mutex);
    return state->hits;
}

std::string RemoteConfigServer::ToJson(const std::map<std::string, std::string>& parameters)
{
    std::string json = "{";
    for (const auto& [name, value] : parameters) {
        // A size above 1 means that an entry already follows the '{', so a comma is due.
        if (json.size() > 1) json += ',';
        AppendQuoted(json, name);
        json += ':';
        AppendQuoted(json, value);
    }
    json += '}';
    return json;
}

}  // namespace Servers
