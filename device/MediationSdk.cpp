/*
 * Binds the mediation interface to its desktop class through one `EngineRunSlot`; `Get` and `Set`
 * only forward to it, so no state lives here.
 */
#include "device/MediationSdk.h"

#include <utility>

#include "device/DesktopMediationSdk.h"
#include "device/internal/EngineRunSlot.h"

namespace Device {

namespace {

using Slot = internal::EngineRunSlot<IMediationSdk, DesktopMediationSdk>;

}  // namespace

std::shared_ptr<IMediationSdk> MediationSdk::Get()
{
    return Slot::Get();
}

void MediationSdk::Set(std::shared_ptr<IMediationSdk> sdk)
{
    Slot::Set(std::move(sdk));
}

}  // namespace Device
