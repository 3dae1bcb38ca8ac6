/*
 * Gives the server tests a small blocking HTTP client, built on Boost.Beast. Each call opens its
 * own connection, and the socket closes when the call returns. Connection and protocol errors are
 * thrown as exceptions.
 */
#pragma once

#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "servers/LoopbackServer.h"

namespace ServerTests {

namespace http = boost::beast::http;

/// Send one plain HTTP request to `server`, with `body` when not empty, and return the answer as received. Blocks.
inline http::response<http::string_body> Fetch(const Servers::LoopbackServer& server, http::verb method,
                                               const std::string& target, const std::string& body = {})
{
    boost::asio::io_context context;
    boost::asio::ip::tcp::socket socket(context);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), server.Port()});
    // The number 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, "127.0.0.1");
    if (!body.empty()) {
        request.set(http::field::content_type, "application/json");
        request.body() = body;
        // Sets Content-Length from the body; without it the server could not tell where the body
        // ends.
        request.prepare_payload();
    }
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return response;
}

}  // namespace ServerTests
