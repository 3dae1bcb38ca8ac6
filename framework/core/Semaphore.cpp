/*
 * Counts nested holders, changing the count before raising an event, so a handler that reads the
 * semaphore sees the new state.
 */
#include "framework/core/Semaphore.h"

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"

namespace Halvern {

void Semaphore::Raise()
{
    ++value;
    if (value == 1) Locked.Raise();
}

void Semaphore::Release()
{
    if (value == 0) {
        Exceptions::Throw(Exception("Semaphore exception: Value is 0 when trying to release"));
        return;
    }
    --value;
    if (value == 0) Unlocked.Raise();
}

}  // namespace Halvern
