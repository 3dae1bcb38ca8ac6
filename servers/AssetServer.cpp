/*
 * Serves files from an in-memory catalogue that the route and the public methods share under one
 * mutex. A GET is counted first, then its path is checked, then a fault is looked up and only then
 * the file, so a fault hides a published file without removing it. Publishing a path clears its
 * fault and stores the new file in one step.
 */
#include "servers/AssetServer.h"

#include <utility>

namespace Servers {

namespace {

constexpr std::string_view kVersionHeader = "X-Asset-Version";

// A relative path the server can hold: segments that are not empty, "." or "..", and no backslash.
bool IsPlainPath(std::string_view path)
{
    if (path.empty() || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` lets a trailing slash yield one last, empty segment: "a/" has size 2, so after "a"
    // `start` is 2, the segment there is empty and the path is refused. For "a/b" `start` ends at
    // 4, past size 3, and the path passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// The body needs `this->prefix`: the bare name is the parameter, which has already been moved
// from.
AssetServer::AssetServer(LoopbackServer& server, std::string prefix) : server(server), prefix(std::move(prefix))
{
    // The route holds the catalogue, not this object, so a request that races the destructor finds live data.
    server.Route(this->prefix, [catalogue = catalogue, routePrefix = this->prefix](const RecordedRequest& request) {
        return Answer(*catalogue, routePrefix, request);
    });
}

std::string AssetServer::ServerUrl() const
{
    return server.Url(prefix);
}

std::string AssetServer::Url(std::string_view relativePath) const
{
    return server.Url(prefix + std::string(relativePath));
}

void AssetServer::Publish(std::string relativePath, std::string body, std::string contentType, std::uint32_t version)
{
    std::lock_guard lock(catalogue->mutex);
    // Looked up before `relativePath` is moved into the file map below. One lock covers both
    // changes, so no request sees the new file still hidden by the old fault.
    if (auto fault = catalogue->faults.find(relativePath); fault != catalogue->faults.end()) {
        catalogue->faults.erase(fault);
    }
    catalogue->files[std::move(relativePath)] = File{std::move(body), std::move(contentType), version};
}

void AssetServer::Remove(std::string_view relativePath)
{
    std::lock_guard lock(catalogue->mutex);
    if (auto file = catalogue->files.find(relativePath); file != catalogue->files.end()) catalogue->files.erase(file);
}

void AssetServer::Fail(std::string relativePath, HttpReply reply)
{
    std::lock_guard lock(catalogue->mutex);
    catalogue->faults[std::move(relativePath)] = std::move(reply);
}

std::optional<std::uint32_t> AssetServer::VersionOf(std::string_view relativePath) const
{
    std::lock_guard lock(catalogue->mutex);
    const auto file = catalogue->files.find(relativePath);
    // Faults are not consulted: a path that currently answers with one still reports its published
    // version.
    if (file == catalogue->files.end()) return std::nullopt;
    return file->second.version;
}

std::size_t AssetServer::HitCount(std::string_view relativePath) const
{
    std::lock_guard lock(catalogue->mutex);
    const auto hits = catalogue->hits.find(relativePath);
    return hits == catalogue->hits.end() ? 0 : hits->second;
}

std::size_t AssetServer::TotalHits() const
{
    std::lock_guard lock(catalogue->mutex);
    return catalogue->totalHits;
}

HttpReply AssetServer::Answer(Catalogue& catalogue, const std::string& prefix, const RecordedRequest& request)
{
    // Refused before the counters are touched, so `HitCount` and `TotalHits` cover GETs alone.
    if (request.method != "GET") {
        HttpReply reply = HttpReply::Text(405, "Only GET is served.");
        reply.headers.emplace_back("Allow", "GET");
        return reply;
    }
    // Relies on the route passing only paths that start with the prefix; `substr` throws on a
    // shorter one. With "/assets/", 8 characters go and "/assets/ui/a.png" becomes "ui/a.png".
    const std::string relativePath = request.path.substr(prefix.size());
    std::lock_guard lock(catalogue.mutex);
    ++catalogue.hits[relativePath];
    ++catalogue.totalHits;
    if (!IsPlainPath(relativePath)) return HttpReply::Text(400, "Bad asset path.");
    // Returned as a copy and left in place, so later requests get it too; no file need exist at
    // the path.
    if (auto fault = catalogue.faults.find(relativePath); fault != catalogue.faults.end()) return fault->second;
    const auto file = catalogue.files.find(relativePath);
    if (file == catalogue.files.end()) return HttpReply::Text(404, "No such asset.");
    // Built by hand because `HttpReply::Text` adds a "Content-Type" even when the type is empty.
    HttpReply reply;
    reply.status = 200;
    reply.body = file->second.body;
    if (!file->second.contentType.empty()) reply.headers.emplace_back("Content-Type", file->second.contentType);
    reply.headers.emplace_back(std::string(kVersionHeader), std::to_string(file->second.version));
    return reply;
}

}  // namespace Servers
