/*
 * Runs an HTTP/1.1 server on one background thread, with an Asio `io_context` as its event loop.
 * `Accept` turns each connection into a `Session`, which loops through read, `Record`, `Answer`
 * and `Respond` for as long as the connection stays alive. The `sessions` set and the pending
 * handlers share ownership of a session, so a stalled one stays open with no operation pending.
 * Sockets and sessions are touched on the server's thread, which is why `Stop` posts its work
 * there, while scripts, routes and the log are shared with other threads under `mutex`. The TLS
 * context must be in place before `Listen` starts the thread, because it is read without a lock.
 */
#include "servers/LoopbackServer.h"

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace Servers {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// 64 << 20 is 67,108,864 bytes. A larger body makes the read fail, so that request is neither
// logged nor answered and its connection ends.
constexpr std::uint64_t kMaxRequestBodyBytes = 64ull << 20;  // what a test may upload in one request

}  // namespace

class SessionBase;

// Everything the server holds; the public type's implementation is exactly this.
struct ServerCore {
    using Handler = LoopbackServer::Handler;

    // Declared first and so destroyed last: the acceptor, and the sockets and timers of the
    // sessions, are built on it.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::uint16_t port = 0;
    std::thread thread;
    bool stopped = false;  // guarded by `stopMutex`
    std::mutex stopMutex;

    // Touched only on the server's thread.
    std::set<std::shared_ptr<SessionBase>> sessions;
    std::optional<asio::ssl::context> tls;  // set: connections speak TLS with the server's identity

    mutable std::mutex mutex;  // the scripts, the routes and the log
    mutable std::condition_variable requestArrived;
    struct Scripted {
        std::vector<HttpReply> replies;
        // Counts the replies handed out and keeps growing past the end of `replies`; `Answer`
        // clamps it.
        std::size_t next = 0;
    };
    std::map<std::string, Scripted, std::less<>> scripts;
    std::map<std::string, Handler, std::less<>> routes;
    std::vector<RecordedRequest> log;

    void Accept();
    HttpReply Answer(const RecordedRequest& request);
    void Record(const RecordedRequest& request);
    // Drops only the set's reference. A handler that holds the session keeps it alive until it
    // returns, and erasing an absent session does nothing.
    void Ended(const std::shared_ptr<SessionBase>& session) { sessions.erase(session); }
};

// `Impl` is a private name of `LoopbackServer`, so the sessions refer to the `ServerCore` base
// instead.
struct LoopbackServer::Impl : ServerCore {};

/// What the server needs of a connection of either kind: to close it when it stops.
class SessionBase : public std::enable_shared_from_this<SessionBase> {
public:
    virtual ~SessionBase() = default;
    virtual void Close() = 0;
};

/// One connection over `Stream` (a plain socket or a TLS stream on one): read a request, answer it as scripted, and
/// read the next one while the client keeps the connection alive.
template <class Stream>
class Session : public SessionBase {
public:
    Session(tcp::socket socket, ServerCore& server)
        : stream(MakeStream(std::move(socket), server)), timer(Socket().get_executor()), server(server)
    {
    }

    // Separate from the constructor because `Self` needs a `shared_ptr` that already owns the
    // session. A TLS session must finish its handshake before the first read; if that fails,
    // nothing has been logged.
    void Start()
    {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            ReadRequest();
        } else {
            stream.async_handshake(asio::ssl::stream_base::server, [self = Self()](beast::error_code error) {
                if (error) {
                    self->Close();
                    self->Finish();
                    return;
                }
                self->ReadRequest();
            });
        }
    }

    // Ends the connection but leaves the session in the server's set; `Finish` removes it. `Stop`
    // relies on this, since it calls `Close` while iterating over that set. Errors are ignored
    // because the peer may already have disconnected.
    void Close() override
    {
        beast::error_code ignored;
        timer.cancel();
        Socket().shutdown(tcp::socket::shutdown_both, ignored);
        Socket().close(ignored);
    }

private:
    static Stream MakeStream(tcp::socket socket, ServerCore& server)
    {
        // The choice must be made at compile time: a plain socket cannot be built from a TLS
        // context, and a TLS stream cannot be returned from a bare socket.
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            return socket;
        } else {
            return Stream(std::move(socket), *server.tls);
        }
    }
    tcp::socket& Socket() { return beast::get_lowest_layer(stream); }
    // Each asynchronous handler captures this pointer, so the session outlives the operation even
    // if it has left the server's set.
    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }

    void ReadRequest()
    {
        // A parser handles a single message, so each request gets a new one. `buffer` is kept, as
        // it may already hold the first bytes of the next request.
        parser.emplace();
        parser->body_limit(kMaxRequestBodyBytes);
        http::async_read(stream, buffer, *parser,
                         [self = Self()](beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(beast::error_code error)
    {
        // Also the normal end of a kept-alive connection, when the client closes it instead of
        // sending another request. The socket closes with the session, once the last reference
        // goes.
        if (error) {
            Finish();
            return;
        }
        http::request<http::string_body> request = parser->release();
        RecordedRequest recorded;
        recorded.method = std::string(request.method_string());
        recorded.target = std::string(request.target());
        // For "/a?x=1" the position is 2, giving path "/a" and query "x=1". Without a '?' it is
        // `npos`, so `substr` takes the whole target as the path and the query stays empty.
        const auto question = recorded.target.find('?');
        recorded.path = recorded.target.substr(0, question);
        if (question != std::string::npos) recorded.query = recorded.target.substr(question + 1);
        for (const auto& field : request)
            recorded.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        recorded.body = std::move(request.body());
        keepAlive = request.keep_alive();
        version = request.version();

        // Logged before it is answered, so a handler finds its own request in the log, and
        // `WaitForRequests` may return before the reply has been sent.
        server.Record(recorded);
        HttpReply reply = server.Answer(recorded);
        // The wait is asynchronous, so other connections are served meanwhile. `Close` cancels the
        // timer, and a cancelled wait sends nothing.
        if (reply.delay.count() > 0) {
            timer.expires_after(reply.delay);
            timer.async_wait([self = Self(), reply = std::move(reply)](beast::error_code waitError) mutable {
                if (!waitError) self->Respond(std::move(reply));
            });
            return;
        }
        Respond(std::move(reply));
    }

    void Respond(HttpReply reply)
    {
        // Building the response can throw, and an exception leaving this handler would escape
        // `io.run()` and end the serving for every connection.
        try {
            Send(std::move(reply));
        } catch (const std::exception&) {  // a reply HTTP cannot carry (a status beyond 999): drop the connection
            Close();
            Finish();
        }
    }

    void Send(HttpReply reply)
    {
        // No operation is left pending here, so the server's `sessions` set is what keeps the
        // socket open.
        if (reply.stall == HttpReply::Stall::BeforeHeaders) return;  // held open by the server until it stops

        response.emplace();
        response->version(version);
        response->result(static_cast<unsigned>(reply.status));
        response->set(http::field::server, "Cardhaul loopback");
        // `set` replaces a field of the same name: a reply may override the Server header, and of
        // two equal names the later one is sent.
        for (const auto& [name, value] : reply.headers)
            response->set(name, value);
        response->body() = std::move(reply.body);
        response->prepare_payload();  // announces the full length, also when the body is cut off below
        const bool cutOff = reply.closeAfterBodyBytes.has_value();
        const bool stall = reply.stall == HttpReply::Stall::AfterHeaders;
        // A reply that is cut off or stalled leaves its message incomplete, so the connection
        // cannot carry another request. The flag is stored because the write handler below reads
        // it again.
        keepAlive = keepAlive && !cutOff && !stall;
        response->keep_alive(keepAlive);

        if (!cutOff && !stall) {
            // The write refers to the message without copying it, so `response` must be a member
            // that stays untouched until the handler runs.
            http::async_write(stream, *response, [self = Self()](beast::error_code error, std::size_t) {
                if (error || !self->keepAlive) {
                    self->Close();
                    self->Finish();
                    return;
                }
                self->ReadRequest();
            });
            return;
        }
        serializer.emplace(*response);
        // With a 10-byte body and a limit of 4, the headers announce 10 bytes and 4 are sent
        // before the close. A limit of 20 is cut to 10, and 0 sends the headers alone.
        const std::size_t sendBytes = std::min(reply.closeAfterBodyBytes.value_or(0), response->body().size());
        http::async_write_header(
            stream, *serializer, [self = Self(), stall, sendBytes](beast::error_code error, std::size_t) {
                if (error) {
                    self->Close();
                    self->Finish();
                    return;
                }
                // Checked before the body is written, so a stall takes precedence when the reply
                // also asks for a cut-off.
                if (stall) return;  // headers out, body never: held open by the server until it stops
                asio::async_write(self->stream, asio::buffer(self->response->body().data(), sendBytes),
                                  [self](beast::error_code, std::size_t) {
                                      self->Close();
                                      self->Finish();
                                  });
            });
    }

    void Finish() { server.Ended(shared_from_this()); }

    // Must stay declared before `timer`, whose initializer takes its executor from this stream.
    Stream stream;
    asio::steady_timer timer;
    ServerCore& server;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::string_body>> response;
    // Refers to `*response`, and has to live until the header write completes.
    std::optional<http::response_serializer<http::string_body>> serializer;
    bool keepAlive = false;
    unsigned version = 11;
};

void ServerCore::Accept()
{
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) return;  // closed: the server stops
        if (tls) {
            auto session = std::make_shared<Session<asio::ssl::stream<tcp::socket>>>(std::move(socket), *this);
            sessions.insert(session);
            session->Start();
        } else {
            auto session = std::make_shared<Session<tcp::socket>>(std::move(socket), *this);
            sessions.insert(session);
            session->Start();
        }
        // Re-arms the accept, as each call takes one connection. The pending accept also keeps
        // `io.run()` from returning when no client is connected.
        Accept();
    });
}

void ServerCore::Record(const RecordedRequest& request)
{
    {
        std::lock_guard lock(mutex);
        log.push_back(request);
    }
    // Notified after the lock is released, so a woken waiter does not block on it straight away.
    requestArrived.notify_all();
}

HttpReply ServerCore::Answer(const RecordedRequest& request)
{
    Handler handler;
    {
        std::lock_guard lock(mutex);
        if (auto found = scripts.find(request.path); found != scripts.end()) {
            Scripted& scripted = found->second;
            // With two replies, `next` values 0, 1, 2 and 3 pick indexes 0, 1, 1 and 1. `Script`
            // never stores an empty list, so `size() - 1` cannot wrap around.
            HttpReply reply = scripted.replies[std::min(scripted.next, scripted.replies.size() - 1)];
            ++scripted.next;
            return reply;
        }
        std::size_t longest = 0;
        for (const auto& [prefix, candidate] : routes) {
            // For "/a/b/c", a route "/a/b" beats "/a". The match is on plain text, so "/a" also
            // takes "/abc". The `!handler` test lets an empty prefix match, since its size is not
            // above 0.
            if (request.path.starts_with(prefix) && (prefix.size() > longest || !handler)) {
                longest = prefix.size();
                // Copied so that the call below works on its own handler, even if `Route` replaces
                // or removes the stored one meanwhile.
                handler = candidate;
            }
        }
    }
    if (!handler) return HttpReply::Text(404, "Not Found");
    // Outside the lock: a handler may script the server.
    try {
        return handler(request);
    } catch (const std::exception& error) {
        return HttpReply::Text(500, error.what());
    } catch (...) {
        return HttpReply::Text(500, "Unknown error");
    }
}

LoopbackServer::LoopbackServer(const TlsIdentity& identity) : impl(std::make_unique<Impl>())
{
    impl->tls.emplace(asio::ssl::context::tls_server);
    impl->tls->use_certificate_chain(asio::buffer(identity.certificatePem));
    impl->tls->use_private_key(asio::buffer(identity.privateKeyPem), asio::ssl::context::pem);
    Listen();
}

LoopbackServer::LoopbackServer() : impl(std::make_unique<Impl>())
{
    Listen();
}

void LoopbackServer::Listen()
{
    // Port 0 asks the system for a free port; the real number is known only after `bind` and is
    // read back below.
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    impl->acceptor.open(endpoint.protocol());
    impl->acceptor.bind(endpoint);
    impl->acceptor.listen();
    impl->port = impl->acceptor.local_endpoint().port();
    // Queued before the thread starts, because `io.run()` returns at once when it has no work.
    impl->Accept();
    impl->thread = std::thread([this] {
        // A server fault must not take the test process down: end the serving instead.
        try {
            impl->io.run();
        } catch (...) {
        }
    });
}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Stop()
{
    {
        std::lock_guard lock(impl->stopMutex);
        if (impl->stopped) return;
        impl->stopped = true;
    }
    // The acceptor and the sessions belong to the server's thread, so they are closed there rather
    // than on the caller's.
    asio::post(impl->io, [this] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        for (const auto& session : impl->sessions)
            session->Close();
        impl->sessions.clear();
        impl->io.stop();  // handlers of the closed connections are dropped, not run
    });
    if (impl->thread.joinable()) impl->thread.join();
}

std::uint16_t LoopbackServer::Port() const
{
    return impl->port;
}

std::string LoopbackServer::BaseUrl() const
{
    return (impl->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl->port);
}

std::string LoopbackServer::Url(std::string_view pathAndQuery) const
{
    return BaseUrl() + std::string(pathAndQuery);
}

void LoopbackServer::Script(std::string path, HttpReply reply)
{
    Script(std::move(path), std::vector<HttpReply>{std::move(reply)});
}

void LoopbackServer::Script(std::string path, std::vector<HttpReply> replies)
{
    // Keeps the list non-empty, which `Answer` relies on when it picks the last reply.
    if (replies.empty()) replies.push_back(HttpReply::Text(404, "Not Found"));
    std::lock_guard lock(impl->mutex);
    impl->scripts[std::move(path)] = ServerCore::Scripted{std::move(replies), 0};
}

void LoopbackServer::Route(std::string prefix, Handler handler)
{
    std::lock_guard lock(impl->mutex);
    // An empty handler removes the route, so every stored handler can be called.
    if (!handler) {
        impl->routes.erase(prefix);
        return;
    }
    impl->routes[std::move(prefix)] = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(impl->mutex);
    return impl->log;
}

std::vector<RecordedRequest> LoopbackServer::RequestsTo(std::string_view path) const
{
    std::lock_guard lock(impl->mutex);
    std::vector<RecordedRequest> matching;
    for (const RecordedRequest& request : impl->log) {
        if (request.path == path) matching.push_back(request);
    }
    return matching;
}

std::size_t LoopbackServer::RequestCount() const
{
    std::lock_guard lock(impl->mutex);
    return impl->log.size();
}

bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl->mutex);
    // The condition is tested before waiting and again at the timeout, so requests already in the
    // log count. `ClearRequests` makes the count start from zero again.
    return impl->requestArrived.wait_for(lock, timeout, [&] { return impl->log.size() >= count; });
}

void LoopbackServer::ClearRequests()
{
    std::lock_guard lock(impl->mutex);
    impl->log.clear();
}

}  // namespace Servers
