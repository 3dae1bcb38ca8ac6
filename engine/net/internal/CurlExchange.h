#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine::internal {

/// Set up libcurl's process-wide state once (thread-safe); return false when that failed.
bool EnsureCurl();

/// Return whether `url` parses as an absolute http or https URL with a host.
[[nodiscard]] bool IsHttpUrl(std::string_view url);

/// One transfer's easy handle, configured from a request with our security settings, and what the transfer
/// gathers: the final answer's status line and headers, its body (or the caller's sink) and the size caps.
///
/// Used by the frame-pumped requests and by the blocking transfers alike; the owner drives the handle through a
/// multi handle and calls `Finish` once it is done. Not thread-safe: one thread drives it, except `abortRequested`,
/// which it polls.
class CurlExchange {
public:
    using Sink = std::function<bool(std::string_view chunk)>;
    using Progress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> expected)>;

    Sink sink;                             ///< Receives the body of a 2xx answer; null: kept in the response.
    Progress progress;                     ///< Told whenever more body bytes arrived.
    std::function<bool()> abortRequested;  ///< Polled during the transfer; true stops it as cancelled.

    explicit CurlExchange(HttpRequest request);
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;
    ~CurlExchange();

    /// Check the request and configure the handle; on a refusal return the response that says why.
    [[nodiscard]] std::optional<HttpResponse> Prepare();
    /// Return the configured handle (null before a successful `Prepare`).
    [[nodiscard]] CURL* Handle() const { return easy; }
    /// Build the response of a transfer that ended with `code`; the body moves into it.
    [[nodiscard]] HttpResponse Finish(CURLcode code);
    /// Return the request being sent.
    [[nodiscard]] const HttpRequest& Request() const { return request; }

private:
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                          curl_off_t uploadNow);
    std::size_t Header(std::string_view line);
    std::size_t Body(std::string_view chunk);
    int Progressed(curl_off_t total, curl_off_t now);
    [[nodiscard]] bool CurrentAnswerSucceeded() const { return status >= 200 && status <= 299; }

    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int status = 0;
    std::string reason;
    HttpHeaders headers;
    std::string body;
    std::uint64_t bodyBytes = 0;
    std::uint64_t headerBytes = 0;
    std::uint64_t reportedBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
    bool sinkFailed = false;
    bool aborted = false;
    bool sinkException = false;
};

}  // namespace Engine::internal
