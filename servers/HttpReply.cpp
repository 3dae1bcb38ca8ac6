/*
 * Builds common replies from a default `HttpReply`, leaving its delay, stall and early close
 * unset, so a caller can still add those to the returned value.
 */
#include "servers/HttpReply.h"

namespace Servers {

HttpReply HttpReply::Text(int status, std::string body, std::string contentType)
{
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    return reply;
}

HttpReply HttpReply::Redirect(std::string location, int status)
{
    HttpReply reply;
    reply.status = status;
    // The body stays empty.
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

HttpReply HttpReply::WrongMethod(const std::string& allowed)
{
    HttpReply reply = Text(405, "Only " + allowed + " is served.");
    reply.headers.emplace_back("Allow", allowed);
    return reply;
}

}  // namespace Servers
