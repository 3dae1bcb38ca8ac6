#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Halvern::FilteredLogger::internal {

/// An immutable value that one thread replaces whole while any thread reads it: the job of
/// `std::atomic<std::shared_ptr<const T>>`.
///
/// libstdc++ 12's `atomic<shared_ptr>` ends every `load` by releasing its internal spin lock with relaxed order,
/// so a reader's access is not ordered before the next `store`: a data race that ThreadSanitizer reports. Until a
/// fixed library is the baseline, a mutex held only while the pointer is copied does the same job; readers never
/// wait for anything longer than that copy, and the old value is released outside the lock.
template <class T>
class Snapshot {
public:
    /// Return the current value (shares ownership, so it stays valid while the caller holds it). Any thread.
    [[nodiscard]] std::shared_ptr<const T> Load() const
    {
        const std::lock_guard lock(mutex);
        return value;
    }
    /// Replace the value. Any thread; concurrent writers must agree among themselves.
    void Store(std::shared_ptr<const T> next)
    {
        {
            const std::lock_guard lock(mutex);
            std::swap(value, next);
        }
        // `next` now holds the previous value: it dies here, outside the lock.
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<const T> value;
};

}  // namespace Halvern::FilteredLogger::internal
