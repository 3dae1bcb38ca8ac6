/*
 * Chooses the desktop class behind the ad-quality interface by naming an `EngineRunSlot` type;
 * both functions delegate to it, `Set` handing over its pointer by move.
 */
#include "device/android/AdQuality.h"

#include <utility>

#include "device/android/DesktopAdQuality.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<IAdQuality, DesktopAdQuality>;

}  // namespace

std::shared_ptr<IAdQuality> AdQuality::Get()
{
    return Slot::Get();
}

void AdQuality::Set(std::shared_ptr<IAdQuality> module)
{
    Slot::Set(std::move(module));
}

}  // namespace Device::Android
