#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/android/IWebViewAdEventListener.h"
#include "tests/support/TestEngine.h"

namespace DeviceTests {

/// A web-view listener that records each event as "<adId> <eventId> <data>" with the thread it came on. Any thread.
class RecordingWebViewListener final : public Device::Android::IWebViewAdEventListener {
public:
    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) override
    {
        const std::lock_guard lock(mutex);
        events.push_back(adId + " " + eventId + " " + data);
        threads.push_back(std::this_thread::get_id());
    }

    /// Return the events so far, in order.
    [[nodiscard]] std::vector<std::string> Events() const
    {
        const std::lock_guard lock(mutex);
        return events;
    }
    /// Return the threads the events came on, in order.
    [[nodiscard]] std::vector<std::thread::id> Threads() const
    {
        const std::lock_guard lock(mutex);
        return threads;
    }
    /// Wait on the wall clock until `count` events have come; return the events then (fewer when they never came).
    [[nodiscard]] std::vector<std::string> WaitFor(std::size_t count) const
    {
        Engine::TestEngine::WaitRealtime([&] { return Events().size() >= count; });
        return Events();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

}  // namespace DeviceTests
