#include "device/SocialSdk.h"

#include <utility>

#include "device/DesktopSocialSdk.h"
#include "device/internal/EngineRunSlot.h"

namespace Device {

namespace {

using Slot = internal::EngineRunSlot<ISocialSdk, DesktopSocialSdk>;

}  // namespace

std::shared_ptr<ISocialSdk> SocialSdk::Get()
{
    return Slot::Get();
}

void SocialSdk::Set(std::shared_ptr<ISocialSdk> sdk)
{
    Slot::Set(std::move(sdk));
}

}  // namespace Device
