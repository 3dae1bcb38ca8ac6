/*
 * Other threads append events to one queue under the mutex, and a single thread takes each from
 * the front once it is due and calls the listener with the mutex released. An event that finds no
 * listener moves to its kind's held list, and SetListener later puts that list back at the head of
 * the queue. With an empty queue the thread sleeps without a timeout, so whoever adds work or asks
 * it to stop must notify it.
 */
#include "device/internal/WebViewEventWorker.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Debug.h"

namespace Device::internal {

namespace {

std::size_t Index(Android::WebViewAdKind kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace

WebViewEventWorker::WebViewEventWorker() : thread([this] { Run(); }) {}

WebViewEventWorker::~WebViewEventWorker()
{
    {
        const std::lock_guard lock(mutex);
        // Set under the mutex so the thread cannot check the flag, miss the notify and then sleep
        // for good.
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void WebViewEventWorker::SetListener(Android::WebViewAdKind kind, Listener listener)
{
    {
        const std::lock_guard lock(mutex);
        listeners[Index(kind)] = std::move(listener);
        std::vector<Pending>& waiting = held[Index(kind)];
        if (!listeners[Index(kind)] || waiting.empty()) return;
        // Ahead of everything still queued: they were due before it.
        const Clock::time_point now = Clock::now();
        // Walking backwards while pushing to the front keeps the order: held A, B and queued C
        // become B, C and then A, B, C.
        for (auto event = waiting.rbegin(); event != waiting.rend(); ++event) {
            event->due = now;
            queue.push_front(std::move(*event));
        }
        waiting.clear();
    }
    changed.notify_all();
}

WebViewEventWorker::Listener WebViewEventWorker::GetListener(Android::WebViewAdKind kind) const
{
    const std::lock_guard lock(mutex);
    return listeners[Index(kind)];
}

void WebViewEventWorker::Post(Android::WebViewAdKind kind, std::string adId, std::string eventId, std::string data,
                              Clock::duration delay)
{
    {
        const std::lock_guard lock(mutex);
        Clock::time_point due = Clock::now() + delay;
        // An event posted with no delay behind one due in 500 ms gets that same due time.
        if (!queue.empty()) due = std::max(due, queue.back().due);
        queue.push_back(Pending{kind, std::move(adId), std::move(eventId), std::move(data), due});
    }
    changed.notify_all();
}

void WebViewEventWorker::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        if (stopping) return;
        if (queue.empty()) {
            changed.wait(lock);
            continue;
        }
        if (Clock::now() < queue.front().due) {
            changed.wait_until(lock, queue.front().due);
            continue;
        }
        Pending event = std::move(queue.front());
        queue.pop_front();
        Listener listener = listeners[Index(event.kind)];
        if (!listener) {
            held[Index(event.kind)].push_back(std::move(event));
            continue;
        }
        // The listener runs unlocked, so it may call Post or SetListener without deadlocking on
        // this mutex.
        lock.unlock();
        try {
            listener->OnAdEventReceived(event.adId, event.eventId, event.data);
        } catch (...) {  // nothing leaves the thread: the web view goes on with its next event
            Engine::Debug::LogError("WebViewAds: the listener failed on the event '" + event.eventId + "' of " +
                                    event.adId);
        }
        listener.reset();  // outside the lock: the last reference may go here
        lock.lock();
    }
}

}  // namespace Device::internal
