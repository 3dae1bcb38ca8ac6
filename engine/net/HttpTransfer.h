#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine {

/// One HTTP transfer that blocks the thread that performs it: for worker threads (file downloads, web requests).
///
/// Set the handlers, then call `Perform` once, on a worker thread; every handler runs on that thread, during
/// `Perform`. Any thread may `Cancel`, and the transfer then ends with `HttpError::Cancelled` within moments. An
/// engine shutdown cancels every transfer in progress (`Http::CancelBackgroundTransfers`).
///
/// With `onData` set, the body of a 200-299 answer streams into it and is not kept; an answer outside 200-299 ends
/// the transfer with `HttpError::HttpStatus` and its body never reaches `onData`. That is the shape of a file
/// download: the sink writes the file, and an error page never lands in it.
class HttpTransfer {
public:
    /// Take a chunk of the body; return false to stop the transfer with `HttpError::SinkFailed`.
    using DataSink = std::function<bool(std::string_view chunk)>;
    /// Told the body bytes received so far and, when the answer announced it, the expected total.
    using ProgressHandler =
        std::function<void(std::uint64_t receivedBytes, std::optional<std::uint64_t> expectedBytes)>;
    /// Called every `tickInterval` while the transfer runs; return false to cancel it.
    using TickHandler = std::function<bool()>;

    DataSink onData;                              ///< Null: the body is kept in the response.
    ProgressHandler onProgress;                   ///< Null: no progress reports.
    TickHandler onTick;                           ///< Null: no ticks. A watchdog's clock.
    std::chrono::milliseconds tickInterval{500};  ///< Real time between ticks.

    explicit HttpTransfer(HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    /// Run the transfer to its end and return how it ended. A second call returns `HttpError::InvalidRequest`
    /// at once; a call after `Cancel` returns `HttpError::Cancelled` at once.
    HttpResponse Perform();
    /// Stop the transfer, from any thread; `Perform` returns `HttpError::Cancelled` (unless it had ended already).
    void Cancel();
    /// Return whether `Cancel` was called.
    [[nodiscard]] bool IsCancelled() const { return cancelled.load(); }
    /// Return the request.
    [[nodiscard]] const HttpRequest& Request() const { return request; }

private:
    HttpRequest request;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> performed{false};
    std::mutex wakeMutex;   // guards `multi` between `Perform` and `Cancel`
    void* multi = nullptr;  // the libcurl multi handle while `Perform` runs
};

}  // namespace Engine
