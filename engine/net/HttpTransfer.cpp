/*
 * Runs one blocking transfer on the calling thread, while other threads may cancel it. Perform
 * registers the transfer, prepares a curl exchange and loops over driving libcurl, checking for
 * the end or a cancel, ticking the watchdog and waiting. Cancel shares two things with that loop:
 * an atomic flag that decides the outcome, and the multi handle, guarded by a mutex, that it uses
 * to cut the wait short.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/net/internal/CurlExchange.h"
#include "engine/net/internal/TransferRegistry.h"

namespace Engine {

namespace {

// Upper bound of one wait for socket activity: a cancel wakes the wait at once, so this only bounds how stale
// libcurl's own timers may get.
constexpr std::chrono::milliseconds kMaxWait{1000};

HttpResponse Ended(HttpError error, std::string message)
{
    HttpResponse response;
    response.error = error;
    response.errorMessage = std::move(message);
    return response;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) : request(std::move(request)) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Cancel()
{
    // The flag is set before the wake, so the woken loop sees it. If no handle is published yet,
    // the flag alone stops Perform later.
    cancelled.store(true);
    std::lock_guard lock(wakeMutex);
    if (multi != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

HttpResponse HttpTransfer::Perform()
{
    // The exchange is atomic, so of several calls, even concurrent ones, just one gets past this
    // line.
    if (performed.exchange(true)) return Ended(HttpError::InvalidRequest, "The transfer was performed already");
    internal::TransferRegistry& registry = internal::TransferRegistry::Get();
    if (!registry.Enter(*this)) return Ended(HttpError::Cancelled, "The engine is shutting down");
    // Leaves the registry on every return below. It is declared before the exchange and so
    // destroyed after it.
    struct LeaveRegistry {
        internal::TransferRegistry& registry;
        HttpTransfer& transfer;
        ~LeaveRegistry() { registry.Leave(transfer); }
    } leave{registry, *this};
    if (cancelled.load()) return Ended(HttpError::Cancelled, "The transfer was cancelled");

    internal::CurlExchange exchange(request);
    exchange.sink = onData;
    exchange.progress = onProgress;
    exchange.abortRequested = [this] { return cancelled.load(); };
    if (std::optional<HttpResponse> refused = exchange.Prepare()) return std::move(*refused);

    CURLM* handle = curl_multi_init();
    if (handle == nullptr) return Ended(HttpError::Network, "libcurl could not create a transfer");
    curl_multi_add_handle(handle, exchange.Handle());
    {
        std::lock_guard lock(wakeMutex);
        multi = handle;
    }

    CURLcode result = CURLE_OK;
    auto nextTick = std::chrono::steady_clock::now() + tickInterval;
    while (true) {
        int running = 0;
        const CURLMcode step = curl_multi_perform(handle, &running);
        if (step != CURLM_OK) {
            // The multi interface reports its own code type, while Finish takes a CURLcode, so any
            // failed step is passed on as this one.
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        if (CURLMsg* message = curl_multi_info_read(handle, &queued);
            message != nullptr && message->msg == CURLMSG_DONE) {
            result = message->data.result;
            break;
        }
        // Checked after the completion message, so a transfer that has already ended keeps its
        // real result.
        if (cancelled.load()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        auto now = std::chrono::steady_clock::now();
        if (onTick && tickInterval.count() > 0 && now >= nextTick) {
            bool goOn = true;
            try {
                goOn = onTick();
            } catch (...) {  // a failing watchdog must not leave the transfer running unwatched
                goOn = false;
            }
            if (!goOn) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            // Skips missed ticks instead of catching up: with a 100 ms interval, a tick due at 100
            // and handled at 350 moves the next one to 400.
            while (nextTick <= now)
                nextTick += tickInterval;
        }
        auto wait = kMaxWait;
        if (onTick && tickInterval.count() > 0) {
            // A tick due in 250 ms waits at most 250 ms; one due in 5 s is cut to 1000 ms.
            wait = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now),
                              std::chrono::milliseconds(0), kMaxWait);
        }
        curl_multi_poll(handle, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }

    {
        // Withdraw the handle under the lock before the cleanup, so that Cancel cannot wake a
        // destroyed handle.
        std::lock_guard lock(wakeMutex);
        multi = nullptr;
    }
    curl_multi_remove_handle(handle, exchange.Handle());
    curl_multi_cleanup(handle);
    return exchange.Finish(result);
}

}  // namespace Engine
