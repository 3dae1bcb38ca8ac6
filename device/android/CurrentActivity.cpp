/*
 * Joins the activity interface and its desktop class in an `EngineRunSlot` type; reading and
 * replacing both pass through it, so callers of `Get` need not know the class.
 */
#include "device/android/CurrentActivity.h"

#include <utility>

#include "device/android/DesktopCurrentActivity.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<ICurrentActivity, DesktopCurrentActivity>;

}  // namespace

std::shared_ptr<ICurrentActivity> CurrentActivity::Get()
{
    return Slot::Get();
}

void CurrentActivity::Set(std::shared_ptr<ICurrentActivity> activity)
{
    Slot::Set(std::move(activity));
}

}  // namespace Device::Android
