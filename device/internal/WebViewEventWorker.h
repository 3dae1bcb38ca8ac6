#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/android/IWebViewAdEventListener.h"
#include "device/android/WebViewAdKind.h"

namespace Device::internal {

/// The thread of the web view on which the web-view ads report their events, shared by the desktop stand-in and
/// the test fake.
///
/// Events are delivered in the order they were posted, each no earlier than its delay asks (a later event waits
/// for an earlier one's delay, so a "hidden" never overtakes its "shown"), to the listener its kind has at the
/// moment of delivery. An event whose kind has no listener then is held, and goes out, in order, from this thread
/// once a listener is set. Never inside the call that posted it. Events still waiting when the worker ends are
/// dropped. Any thread.
class WebViewEventWorker {
public:
    using Clock = std::chrono::steady_clock;
    using Listener = std::shared_ptr<Android::IWebViewAdEventListener>;

    /// Start the thread.
    WebViewEventWorker();
    WebViewEventWorker(const WebViewEventWorker&) = delete;
    WebViewEventWorker& operator=(const WebViewEventWorker&) = delete;
    /// Stop the thread and wait for it, after the delivery in progress.
    ~WebViewEventWorker();

    /// Send the later events of `kind`, and those held for it, to `listener` (null: hold them).
    void SetListener(Android::WebViewAdKind kind, Listener listener);
    /// Return the listener of `kind`, or null.
    [[nodiscard]] Listener GetListener(Android::WebViewAdKind kind) const;
    /// Post an event of `kind`, to be delivered `delay` (real time) from now at the earliest.
    void Post(Android::WebViewAdKind kind, std::string adId, std::string eventId, std::string data,
              Clock::duration delay = {});

private:
    struct Pending {
        Android::WebViewAdKind kind;
        std::string adId;
        std::string eventId;
        std::string data;
        Clock::time_point due;
    };

    void Run();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Pending> queue;  // in posting order, `due` never decreasing
    std::array<std::vector<Pending>, Android::kWebViewAdKindCount> held;
    std::array<Listener, Android::kWebViewAdKindCount> listeners;
    bool stopping = false;
    std::thread thread;  // last: it starts once everything above exists
};

}  // namespace Device::internal
