#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Halvern::Utility {

namespace internal {
struct ThreadRunState;
}

/// A named thread started by `ThreadUtility::RunMethodInThread`; the handle that the start returns.
///
/// A joinable `std::thread` that is dropped ends the process, so the thread itself belongs to the utility's
/// registry, which joins it at shutdown: this handle only reads the run's state and waits for its end. Any thread
/// may use it, and it may outlive the thread.
class ManagedThread {
public:
    /// Only `ThreadUtility` can name the key, so only it makes handles.
    class Key {
        friend class ThreadUtility;
        Key() = default;
    };

    ManagedThread(Key, std::shared_ptr<internal::ThreadRunState> state);
    ManagedThread(const ManagedThread&) = delete;
    ManagedThread& operator=(const ManagedThread&) = delete;

    /// Return the thread's name: the name of the method it runs.
    [[nodiscard]] const std::string& Name() const;
    /// Return the thread's id.
    [[nodiscard]] std::thread::id Id() const;
    /// Return whether the run is still going: its method, its result line or its callback.
    [[nodiscard]] bool IsAlive() const;
    /// Return the run's result text ("Success", "Aborted", "Aborted with nested exception", "Unexpected error",
    /// "Async task cancelled."); none while it runs, and for a run that had no method.
    [[nodiscard]] std::optional<std::string> Result() const;
    /// Wait until the run has ended (its callback returned). On the thread itself it returns at once.
    void Wait() const;
    /// Wait at most `timeout` (real time) for the run to end; return whether it has.
    [[nodiscard]] bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    std::shared_ptr<internal::ThreadRunState> state;
};

}  // namespace Halvern::Utility
