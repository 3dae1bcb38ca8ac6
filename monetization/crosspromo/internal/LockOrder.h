#pragma once

#include <cassert>

namespace Halvern::CrossPromo::internal {

/// The debug check of the one lock order of the queues and the download manager: a queue lock first, then the
/// request lock, never the reverse. The manager marks the span it holds its lock in; a queue asserts, as it takes
/// its lock, that the thread holds no request lock. Compiled out of release builds.
class LockOrder {
public:
    /// Marks the calling thread as holding the request lock for its life.
    class RequestLockHeld {
    public:
        RequestLockHeld() { ++Depth(); }
        RequestLockHeld(const RequestLockHeld&) = delete;
        RequestLockHeld& operator=(const RequestLockHeld&) = delete;
        ~RequestLockHeld() { --Depth(); }
    };

    /// Assert that the calling thread may take a queue lock now.
    static void AssertQueueLockAllowed() { assert(Depth() == 0 && "a queue lock is taken before the request lock"); }

private:
    static int& Depth()
    {
        static thread_local int depth = 0;
        return depth;
    }
};

}  // namespace Halvern::CrossPromo::internal
