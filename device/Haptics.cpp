/*
 * Forwards both accessors to one slot type, which pairs the interface with its desktop default.
 */
#include "device/Haptics.h"

#include <utility>

#include "device/DesktopHaptics.h"
#include "device/internal/EngineRunSlot.h"

namespace Device {

namespace {

using Slot = internal::EngineRunSlot<IHaptics, DesktopHaptics>;

}  // namespace

std::shared_ptr<IHaptics> Haptics::Get()
{
    return Slot::Get();
}

void Haptics::Set(std::shared_ptr<IHaptics> haptics)
{
    // Moved, as the by-value parameter already owns its reference.
    Slot::Set(std::move(haptics));
}

}  // namespace Device
