#pragma once

#include "engine/Event.h"

namespace Halvern {

/// A counter of nested holders: locked while anyone holds it, with events on the first hold and the last release.
///
/// Each `Raise` must be matched by one `Release`. `Locked` fires on the step from 0 to 1 holders and `Unlocked` on
/// the step from 1 to 0, once per step. Main thread only.
class Semaphore {
public:
    /// Add a holder; raises `Locked` when it is the first.
    void Raise();
    /// Remove a holder; raises `Unlocked` when it was the last. With no holder this passes an `Exception`
    /// ("Semaphore exception: Value is 0 when trying to release") to `Exceptions::Throw`, and when that returns
    /// nothing changes and no event fires.
    void Release();

    /// Return the number of holders.
    [[nodiscard]] int Value() const { return value; }
    /// Return whether anyone holds the semaphore.
    [[nodiscard]] bool IsLocked() const { return value != 0; }
    /// Return whether nobody holds the semaphore.
    [[nodiscard]] bool IsUnlocked() const { return value == 0; }

    Engine::Event<> Unlocked;  ///< Raised when the last holder releases.
    Engine::Event<> Locked;    ///< Raised when the first holder raises.

private:
    int value = 0;
};

}  // namespace Halvern
