/*
 * Passes both accessors on to one engine-run slot, typed on the interface and the desktop class it
 * falls back to; no state is held here.
 */
#include "device/AttributionSdk.h"

#include <utility>

#include "device/DesktopAttributionSdk.h"
#include "device/internal/EngineRunSlot.h"

namespace Device {

namespace {

using Slot = internal::EngineRunSlot<IAttributionSdk, DesktopAttributionSdk>;

}  // namespace

std::shared_ptr<IAttributionSdk> AttributionSdk::Get()
{
    return Slot::Get();
}

void AttributionSdk::Set(std::shared_ptr<IAttributionSdk> sdk)
{
    Slot::Set(std::move(sdk));
}

}  // namespace Device
