/*
 * Drives curl transfers from the frame loop and hands their results to completions on the main
 * thread. Send adds a request to one shared multi handle, or puts it straight on a finished list
 * when it is refused; Pump advances the transfers, collects those that ended and delivers them as
 * one batch. The state behind this is created on first use, dropped at engine shutdown and reached
 * without a lock, so it belongs to the main thread.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/net/WorkerPool.h"
#include "engine/net/internal/CurlExchange.h"
#include "engine/net/internal/TransferRegistry.h"

namespace Engine {

namespace {

struct Call {
    // Must stay alive while its handle is attached to the multi handle, so detach the handle
    // before erasing the call.
    std::unique_ptr<internal::CurlExchange> exchange;
    Http::Completion completion;
};

struct Finished {
    Http::Completion completion;
    HttpResponse response;
};

// The requests of one engine run. Created by the first `Send` or `RunInBackground` on the main thread; the
// shutdown hook that this registers destroys it again.
struct RunState {
    CURLM* multi = nullptr;
    std::map<Http::RequestId, Call> calls;
    std::vector<Finished> finished;  // refused or cancelled: delivered by the next pump
    // Restarts with each new RunState, so an id has meaning only within one run.
    Http::RequestId nextId = 1;

    RunState() : multi(curl_multi_init()) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    ~RunState()
    {
        // Detach the handles before `clear` destroys their exchanges, and clean up the multi
        // handle last. The completions are destroyed uncalled.
        for (auto& [id, call] : calls)
            curl_multi_remove_handle(multi, call.exchange->Handle());
        calls.clear();
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

std::unique_ptr<RunState>& State()
{
    static std::unique_ptr<RunState> state;  // main thread only
    return state;
}

void Deliver(std::vector<Finished>& batch)
{
    for (Finished& done : batch) {
        if (!done.completion) continue;
        // The try block sits inside the loop so that one throwing completion does not keep the
        // rest of the batch from running.
        try {
            done.completion(done.response);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("An HTTP completion failed: ") + error.what());
        } catch (...) {
            Debug::LogError("An HTTP completion failed with an unknown error");
        }
    }
}

void Pump()
{
    RunState* state = State().get();
    if (state == nullptr) return;
    std::vector<Finished> batch;
    // Taking the list here means that a request refused or cancelled by a completion waits for the
    // next pump instead of growing the batch being iterated.
    batch.swap(state->finished);
    if (!state->calls.empty()) {
        int running = 0;
        curl_multi_perform(state->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(state->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copy the handle and the result now: libcurl invalidates the message once its easy
            // handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            // The map is keyed by id, so the handle has to be found by a scan. Finish must come
            // before `erase`, which destroys the exchange.
            for (auto it = state->calls.begin(); it != state->calls.end(); ++it) {
                if (it->second.exchange->Handle() != easy) continue;
                curl_multi_remove_handle(state->multi, easy);
                batch.push_back(Finished{std::move(it->second.completion), it->second.exchange->Finish(result)});
                state->calls.erase(it);
                break;
            }
        }
    }
    // Completions may send or cancel requests: they run after the bookkeeping, on a batch of their own.
    Deliver(batch);
}

void OnEngineShutdown()
{
    // Background transfers first: their jobs may still post results, and must end before the engine is gone.
    internal::TransferRegistry::Get().CancelAll(true);
    WorkerPool::Shared().WaitIdle();
    // The registry accepts transfers again only after the pool is idle, so that jobs of the ending
    // run are over by then.
    internal::TransferRegistry::Get().AcceptNew();
    State().reset();
}

RunState& EnsureRunState()
{
    std::unique_ptr<RunState>& state = State();
    if (!state) {
        // Must precede the curl_multi_init in RunState's constructor. The pump and the shutdown
        // hook are registered only together with a new state, so repeated calls do not add them
        // twice.
        internal::EnsureCurl();
        state = std::make_unique<RunState>();
        AddSystem(FramePhase::Input, &Pump, Http::kPumpOrder);
        OnShutdown(&OnEngineShutdown);
    }
    return *state;
}

}  // namespace

Http::RequestId Http::Send(HttpRequest request, Completion completion)
{
    RunState& state = EnsureRunState();
    const RequestId id = state.nextId++;
    auto exchange = std::make_unique<internal::CurlExchange>(std::move(request));
    // A refused request still uses up its id but never enters `calls`, so Cancel returns false for
    // it while PendingCount includes it until the next pump.
    if (std::optional<HttpResponse> refused = exchange->Prepare()) {
        state.finished.push_back(Finished{std::move(completion), std::move(*refused)});
        return id;
    }
    if (state.multi == nullptr || curl_multi_add_handle(state.multi, exchange->Handle()) != CURLM_OK) {
        HttpResponse failed;
        failed.error = HttpError::Network;
        failed.errorMessage = "libcurl could not start the transfer";
        state.finished.push_back(Finished{std::move(completion), std::move(failed)});
        return id;
    }
    state.calls.emplace(id, Call{std::move(exchange), std::move(completion)});
    return id;
}

bool Http::Cancel(RequestId id)
{
    RunState* state = State().get();
    if (state == nullptr) return false;
    auto found = state->calls.find(id);
    if (found == state->calls.end()) return false;
    curl_multi_remove_handle(state->multi, found->second.exchange->Handle());
    HttpResponse cancelled = found->second.exchange->Finish(CURLE_ABORTED_BY_CALLBACK);
    // Set after Finish, so a cancel reports this error whatever Finish makes of the abort code.
    cancelled.error = HttpError::Cancelled;
    cancelled.errorMessage = "The transfer was cancelled";
    state->finished.push_back(Finished{std::move(found->second.completion), std::move(cancelled)});
    state->calls.erase(found);
    return true;
}

std::size_t Http::PendingCount()
{
    RunState* state = State().get();
    return state == nullptr ? 0 : state->calls.size() + state->finished.size();
}

bool Http::RunInBackground(std::function<void()> job)
{
    // A call from another thread must not touch the run state, so it only queues the job.
    if (IsRunning() && IsMainThread()) EnsureRunState();
    return WorkerPool::Shared().Enqueue(std::move(job));
}

void Http::CancelBackgroundTransfers()
{
    internal::TransferRegistry::Get().CancelAll(false);
}

bool Http::IsAllowedUrl(std::string_view url)
{
    return internal::IsHttpUrl(url);
}

}  // namespace Engine
