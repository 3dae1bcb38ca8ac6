/*
 * Keeps one SDK pointer in a function-local static that `Get` and `Set` reach through `Held`,
 * which also ties it to the engine run.
 */
#include "device/SocialSdk.h"

#include <utility>

#include "device/DesktopSocialSdk.h"
#include "engine/Engine.h"

namespace Device {

namespace {

struct Slot {
    std::shared_ptr<ISocialSdk> sdk;
    bool resetRegistered = false;  // the running engine drops the SDK when it ends
};

Slot& Held()
{
    static Slot slot;
    // An SDK held before the engine runs gets its reset registered by the first later call; the
    // reset clears this flag too.
    if (!slot.resetRegistered && Engine::IsRunning()) {
        slot.resetRegistered = true;
        Engine::OnShutdown([] { Held() = Slot(); });
    }
    return slot;
}

}  // namespace

std::shared_ptr<ISocialSdk> SocialSdk::Get()
{
    Slot& slot = Held();
    if (!slot.sdk) slot.sdk = std::make_shared<DesktopSocialSdk>();
    return slot.sdk;
}

void SocialSdk::Set(std::shared_ptr<ISocialSdk> sdk)
{
    Held().sdk = std::move(sdk);
}

}  // namespace Device
