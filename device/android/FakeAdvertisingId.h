#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "device/android/IAdvertisingIdLibrary.h"

namespace Device::Android {

/// A scriptable advertising-identifier library for tests: counts questions and keeps their listeners until the
/// test answers them, on the calling thread or on a worker thread. Install it with
/// `GoogleAdvertisingId::SetImplementation`. Any thread.
class FakeAdvertisingId final : public IAdvertisingIdLibrary {
public:
    void FetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener) override
    {
        std::lock_guard lock(mutex);
        ++fetches;
        waiting.push_back(std::move(listener));
    }

    /// Return how many questions were asked.
    [[nodiscard]] int Fetches() const
    {
        std::lock_guard lock(mutex);
        return fetches;
    }
    /// Return how many questions wait for an answer.
    [[nodiscard]] std::size_t Waiting() const
    {
        std::lock_guard lock(mutex);
        return waiting.size();
    }
    /// Answer the oldest waiting question on the calling thread; return false when none waits.
    bool Answer(bool isLimitAdTrackingEnabled, const std::string& id, const std::string& errorMessage = {})
    {
        std::shared_ptr<EngineProxyListener> listener = TakeOldest();
        if (!listener) return false;
        listener->AdvertisingIdInfoReceived(isLimitAdTrackingEnabled, id, errorMessage);
        return true;
    }
    /// Answer the oldest waiting question on a new thread and wait for that thread to end; return false when none
    /// waits.
    bool AnswerOnWorkerThread(bool isLimitAdTrackingEnabled, const std::string& id,
                              const std::string& errorMessage = {})
    {
        std::shared_ptr<EngineProxyListener> listener = TakeOldest();
        if (!listener) return false;
        std::thread worker([&] { listener->AdvertisingIdInfoReceived(isLimitAdTrackingEnabled, id, errorMessage); });
        worker.join();
        return true;
    }

private:
    std::shared_ptr<EngineProxyListener> TakeOldest()
    {
        std::lock_guard lock(mutex);
        if (waiting.empty()) return nullptr;
        std::shared_ptr<EngineProxyListener> listener = std::move(waiting.front());
        waiting.pop_front();
        return listener;
    }

    mutable std::mutex mutex;
    int fetches = 0;
    std::deque<std::shared_ptr<EngineProxyListener>> waiting;
};

}  // namespace Device::Android
