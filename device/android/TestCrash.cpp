/*
 * Both calls go through one `EngineRunSlot`, which registers its shutdown reset once an engine
 * runs.
 */
#include "device/android/TestCrash.h"

#include <utility>

#include "device/android/DesktopTestCrash.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<ITestCrash, DesktopTestCrash>;

}  // namespace

std::shared_ptr<ITestCrash> TestCrash::Get()
{
    return Slot::Get();
}

void TestCrash::Set(std::shared_ptr<ITestCrash> crash)
{
    // Pointers returned by earlier `Get` calls keep the replaced object alive.
    Slot::Set(std::move(crash));
}

}  // namespace Device::Android
