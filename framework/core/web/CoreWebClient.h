#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace Halvern::Web {

/// The HTTP client of one file transfer: its time-out, the transfer in progress and the last answer it met.
///
/// Every transfer gets `Timeout` as its connection time-out; the read time-out is the download's watchdog, which
/// counts the idle steps between progress reports. `DownloadFile` blocks the calling worker thread; any thread may
/// `CancelAsync` and read the state.
class CoreWebClient {
public:
    static constexpr int kDefaultTimeoutMilliseconds = 60'000;
    static constexpr int kStatusWithoutAnswer = 400;                ///< `StatusCode` when no answer came.
    static constexpr std::uint64_t kMaxDownloadBytes = 2ull << 30;  ///< 2 GiB: any asset bundle fits.

    CoreWebClient() = default;
    CoreWebClient(const CoreWebClient&) = delete;
    CoreWebClient& operator=(const CoreWebClient&) = delete;

    /// Return the time-out in milliseconds (default 60000).
    [[nodiscard]] int Timeout() const { return timeout.load(); }
    /// Set the time-out in milliseconds; a value of 0 or less is ignored.
    void SetTimeout(int milliseconds);

    /// Download `url` into `sink` on this thread and return how it ended; `progress` hears of every received byte
    /// count, and `tick` runs every 500 ms (returning false cancels). Refuses anything but http and https, also on
    /// redirects; an answer outside 200-299 never reaches the sink.
    ::Engine::HttpResponse DownloadFile(const std::string& url, ::Engine::HttpTransfer::DataSink sink,
                                        ::Engine::HttpTransfer::ProgressHandler progress,
                                        ::Engine::HttpTransfer::TickHandler tick);
    /// Cancel the transfer in progress, or the next one when none has started yet.
    void CancelAsync();
    /// Return whether a transfer is in progress.
    [[nodiscard]] bool IsBusy() const;

    /// Return the HTTP status of the last answer (also one that came with an error), or 400 without one.
    [[nodiscard]] int StatusCode() const;
    /// Return how the last transfer ended, or none before the first.
    [[nodiscard]] std::optional<::Engine::HttpResponse> LastResponse() const;

private:
    std::atomic<int> timeout{kDefaultTimeoutMilliseconds};
    mutable std::mutex mutex;
    std::shared_ptr<::Engine::HttpTransfer> transfer;  // while `DownloadFile` runs
    bool cancelled = false;
    std::optional<::Engine::HttpResponse> lastResponse;
};

}  // namespace Halvern::Web
