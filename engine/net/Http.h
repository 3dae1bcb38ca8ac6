#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

// HTTP in the engine
// ==================
//
// Two ways to talk HTTP, both on libcurl with the same rules (http and https only, redirects followed and checked
// hop by hop, TLS peer and host verification always on, size caps, time-outs):
//
//   * `Http::Send` for requests made by game code: the transfer runs inside the frame loop, pumped once per frame
//     in the input step, and its completion runs on the main thread in that step. Nothing blocks.
//
//         Engine::HttpRequest request;
//         request.method = "POST";
//         request.url = "https://api.example.test/queue";
//         request.headers.Set("Content-Type", "application/json");
//         request.body = json;
//         Engine::Http::Send(std::move(request), [](const Engine::HttpResponse& response) {
//             if (!response.Succeeded()) { ... response.error, response.status ... }
//         });
//
//   * `HttpTransfer` for blocking work on a worker thread (file downloads, framework web requests): queue a job
//     with `Http::RunInBackground`, perform the transfer there with a body sink, a progress handler and a watchdog
//     tick, and post the results to the main thread yourself.
//
// An engine shutdown drops the requests in flight without calling their completions, and cancels the background
// transfers (which then end with `HttpError::Cancelled`) before it waits for the background jobs to finish.

namespace Engine {

/// The engine's HTTP front: frame-pumped requests and background jobs.
class Http {
public:
    /// Order of the pump in the input step of the frame.
    static constexpr int kPumpOrder = -100;

    /// Identifies a request sent with `Send`; 0 is never used.
    using RequestId = std::uint64_t;
    /// Receives the response on the main thread; exactly once per `Send` (unless the engine shuts down first).
    using Completion = std::function<void(const HttpResponse& response)>;

    /// Start a request; its completion runs in the input step of a later frame, never during this call, also when
    /// the request is refused at once (a bad URL or scheme). An error thrown by the completion is logged. Main
    /// thread, while the engine runs.
    static RequestId Send(HttpRequest request, Completion completion);
    /// Stop a request; its completion then runs in the next frame with `HttpError::Cancelled`. Return false when
    /// the request has already completed or is unknown. Main thread.
    static bool Cancel(RequestId id);
    /// Return the number of requests whose completion has not run yet. Main thread.
    [[nodiscard]] static std::size_t PendingCount();

    /// Queue a job on the shared worker pool (`WorkerPool::Shared`); return false when the pool no longer takes
    /// jobs. Called on the main thread while the engine runs, it also makes sure that the engine's shutdown cancels
    /// the background transfers and waits for the jobs. Any thread.
    static bool RunInBackground(std::function<void()> job);
    /// Cancel every `HttpTransfer` in progress in the process. Any thread.
    static void CancelBackgroundTransfers();

    /// Return whether `url` is an absolute http or https URL with a host: the only URLs this layer sends.
    [[nodiscard]] static bool IsAllowedUrl(std::string_view url);
};

}  // namespace Engine
