/*
 * Pairs the audience-ads interface with its desktop class in an `EngineRunSlot` type, through
 * which both functions work; `Set` moves its pointer into the call.
 */
#include "device/android/AudienceAds.h"

#include <utility>

#include "device/android/DesktopAudienceAds.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<IAudienceAds, DesktopAudienceAds>;

}  // namespace

std::shared_ptr<IAudienceAds> AudienceAds::Get()
{
    return Slot::Get();
}

void AudienceAds::Set(std::shared_ptr<IAudienceAds> settings)
{
    Slot::Set(std::move(settings));
}

}  // namespace Device::Android
