/*
 * Selects the desktop country utility as the slot's second type argument; `Get` and `Set` are thin
 * calls into that slot, so its rules decide what is held.
 */
#include "device/android/CountryUtility.h"

#include <utility>

#include "device/android/DesktopCountryUtility.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<ICountryUtility, DesktopCountryUtility>;

}  // namespace

std::shared_ptr<ICountryUtility> CountryUtility::Get()
{
    return Slot::Get();
}

void CountryUtility::Set(std::shared_ptr<ICountryUtility> utility)
{
    Slot::Set(std::move(utility));
}

}  // namespace Device::Android
