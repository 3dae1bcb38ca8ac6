/*
 * Answers GETs of one path with a fixed page and counts them in an atomic shared by the object and
 * its route.
 */
#include "servers/ProbeServer.h"

namespace Servers {

ProbeServer::ProbeServer(LoopbackServer& server) : server(server)
{
    server.Route(std::string(kPath), [hits = hits](const RecordedRequest& request) {
        // Routes match by prefix, so "/probe/x" arrives here too.
        if (request.path != kPath) return HttpReply::Text(404, "Not found.");
        if (request.method != "GET") return HttpReply::WrongMethod("GET");
        ++*hits;
        return HttpReply::Text(200, "<html><body>Online.</body></html>", "text/html");
    });
}

std::string ProbeServer::Url() const
{
    return server.Url(kPath);
}

std::size_t ProbeServer::HitCount() const
{
    return hits->load();
}

}  // namespace Servers
