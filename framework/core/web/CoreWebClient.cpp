/*
 * Runs a blocking HTTP download and lets other threads stop it or ask how it stands.
 * `DownloadFile` shares its transfer object through `transfer` while it performs the request
 * outside the lock, then leaves the answer in `lastResponse` for the state queries. A cancel stays
 * set for the client's life, so each later download is cancelled too.
 */
#include "framework/core/web/CoreWebClient.h"

#include <chrono>
#include <utility>

namespace Halvern::Web {

namespace {

constexpr std::chrono::milliseconds kTickInterval{500};

}  // namespace

void CoreWebClient::SetTimeout(int milliseconds)
{
    if (milliseconds > 0) timeout.store(milliseconds);
}

::Engine::HttpResponse CoreWebClient::DownloadFile(const std::string& url, ::Engine::HttpTransfer::DataSink sink,
                                                   ::Engine::HttpTransfer::ProgressHandler progress,
                                                   ::Engine::HttpTransfer::TickHandler tick)
{
    ::Engine::HttpRequest request;
    request.url = url;
    request.connectTimeout = std::chrono::milliseconds(Timeout());
    request.timeout = std::chrono::milliseconds(0);  // a large file may take long; the watchdog catches a stall
    request.maxBodyBytes = kMaxDownloadBytes;
    auto current = std::make_shared<::Engine::HttpTransfer>(std::move(request));
    current->onData = std::move(sink);
    current->onProgress = std::move(progress);
    current->onTick = std::move(tick);
    current->tickInterval = kTickInterval;
    {
        // Checking the flag and publishing the transfer under one lock leaves no gap: a cancel
        // comes either earlier and is seen here, or later and finds `transfer`.
        std::lock_guard lock(mutex);
        if (cancelled) current->Cancel();
        transfer = current;
    }
    ::Engine::HttpResponse response = current->Perform();
    std::lock_guard lock(mutex);
    transfer.reset();
    lastResponse = response;
    return response;
}

void CoreWebClient::CancelAsync()
{
    std::lock_guard lock(mutex);
    cancelled = true;
    if (transfer) transfer->Cancel();
}

bool CoreWebClient::IsBusy() const
{
    std::lock_guard lock(mutex);
    return transfer != nullptr;
}

int CoreWebClient::StatusCode() const
{
    std::lock_guard lock(mutex);
    // A stored response whose status is 0 or less counts as no answer, so it yields 400 as well.
    if (!lastResponse || lastResponse->status <= 0) return kStatusWithoutAnswer;
    return lastResponse->status;
}

std::optional<::Engine::HttpResponse> CoreWebClient::LastResponse() const
{
    std::lock_guard lock(mutex);
    return lastResponse;
}

}  // namespace Halvern::Web
