#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpTransfer.h"
#include "framework/core/web/IWebRequestPayload.h"
#include "framework/core/web/WebResponse.h"

namespace Halvern::Web {

/// A general HTTP request sent on a worker thread: set it up, `Send` it, and hear of the answer through the events
/// and the callback, which run once, in the order `Succeeded` or `Failed`, `Executed`, callback. With
/// `DispatchEventsInMainThread` they run on the main thread, otherwise on the worker.
///
/// Only http and https are sent, redirects included, and TLS certificates are verified. The request lives in a
/// `std::shared_ptr` (`Create`), held by the worker until the answer is delivered. Set it up before `Send`; any
/// thread may read it.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
    class Key {
        friend class WebRequest;
        Key() = default;
    };

public:
    using Callback = std::function<void(const WebResponse& response)>;

    static constexpr int kDefaultTimeoutMilliseconds = 10'000;

    /// Make a request of `url` with an empty `UrlEncodedPayload`.
    [[nodiscard]] static std::shared_ptr<WebRequest> Create(std::string url);
    /// Make a request of `url` with `payload` (null: an empty `UrlEncodedPayload`).
    [[nodiscard]] static std::shared_ptr<WebRequest> Create(std::string url,
                                                            std::shared_ptr<IWebRequestPayload> payload);
    /// For `Create` only.
    WebRequest(Key, std::string url, std::shared_ptr<IWebRequestPayload> payload);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Return whether new requests start with `DispatchEventsInMainThread` set (false at start). Any thread.
    [[nodiscard]] static bool DispatchEventsToMainThreadByDefault();
    /// Set the starting value of `DispatchEventsInMainThread` for requests created from now on.
    static void SetDispatchEventsToMainThreadByDefault(bool value);
    /// Return the 14 header names that map to a typed setting of the request instead of a plain header.
    [[nodiscard]] static const std::vector<std::string>& RestrictedHeaders();
    /// Return the setting a restricted header maps to: its name without hyphens ("Content-Type" gives
    /// "ContentType"), looked up in any case; none for a header that is not restricted.
    [[nodiscard]] static std::optional<std::string> HeaderProperty(std::string_view headerName);

    /// Return the URL.
    [[nodiscard]] const std::string& Url() const { return url; }
    /// Return the URL followed by the payload text when the payload goes into the URL.
    [[nodiscard]] std::string FullUrl() const;
    /// Return the payload.
    [[nodiscard]] const std::shared_ptr<IWebRequestPayload>& Payload() const { return payload; }

    /// Set a header for the request. A restricted header goes through its setting: "Content-Type" sets the
    /// content type, "Keep-Alive" takes "true" or "false", "Content-Length" comes from the body and is not sent;
    /// the others are sent as given.
    void SetRequestHeader(std::string name, std::string value);
    /// Return a header of the answer (any case), or none before an answer.
    [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;

    /// Return the media type of the body (empty: the payload's).
    [[nodiscard]] std::string ContentType() const;
    void SetContentType(std::string value);
    /// Return the method (empty: the payload's default).
    [[nodiscard]] std::string Method() const;
    void SetMethod(std::string value);
    /// Return the time-out for the whole request in milliseconds (default 10000).
    [[nodiscard]] int Timeout() const;
    /// Set the time-out; 0 or less is ignored.
    void SetTimeout(int milliseconds);
    /// Return the "Authorization" header value (empty: none is sent).
    [[nodiscard]] std::string Authorization() const;
    void SetAuthorization(std::string value);
    /// Return whether the answer may come compressed (gzip, deflate) and is decoded.
    [[nodiscard]] bool AutomaticDecompression() const;
    void SetAutomaticDecompression(bool value);
    /// Return whether the events go through the main-thread queue.
    [[nodiscard]] bool DispatchEventsInMainThread() const;
    void SetDispatchEventsInMainThread(bool value);

    /// Send the request on the worker pool; `callback` (may be empty) runs after the events. A request is sent
    /// once: a second call only logs a warning.
    void Send(Callback callback = {});
    /// Stop the request: a request in flight fails as cancelled; one not sent yet fails when it is sent.
    void Abort();
    /// Return whether `Send` was called.
    [[nodiscard]] bool Sent() const;
    /// Return whether the answer has arrived.
    [[nodiscard]] bool HasResponse() const;
    /// Return the answer, or none before it.
    [[nodiscard]] std::optional<WebResponse> Response() const;

    ::Engine::Event<const WebResponse&> Succeeded;  ///< The answer has a status of 200 to 299.
    ::Engine::Event<const WebResponse&> Failed;     ///< Any other answer, or none.
    ::Engine::Event<const WebResponse&> Executed;   ///< After either.

private:
    friend class RequestProcessor;

    /// Perform the request, on a worker thread.
    void Process();
    void Deliver(WebResponse response, ::Engine::HttpHeaders headers);

    const std::string url;
    const std::shared_ptr<IWebRequestPayload> payload;

    mutable std::mutex mutex;  // every field below
    std::vector<std::pair<std::string, std::string>> customHeaders;
    std::string contentType;
    std::string method;
    int timeout = kDefaultTimeoutMilliseconds;
    std::string authorization;
    bool automaticDecompression = false;
    bool dispatchEventsInMainThread;
    bool sent = false;
    bool aborted = false;
    Callback callback;
    std::shared_ptr<::Engine::HttpTransfer> transfer;
    std::optional<WebResponse> response;
    ::Engine::HttpHeaders responseHeaders;
};

}  // namespace Halvern::Web
