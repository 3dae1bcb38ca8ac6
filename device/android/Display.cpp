/*
 * Both calls go straight to one `EngineRunSlot`, which pairs the interface with `DesktopDisplay`;
 * no state is kept in these functions themselves.
 */
#include "device/android/Display.h"

#include <utility>

#include "device/android/DesktopDisplay.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = Device::internal::EngineRunSlot<IDisplay, DesktopDisplay>;

}  // namespace

std::shared_ptr<IDisplay> Display::Get()
{
    return Slot::Get();
}

void Display::Set(std::shared_ptr<IDisplay> display)
{
    Slot::Set(std::move(display));
}

}  // namespace Device::Android
