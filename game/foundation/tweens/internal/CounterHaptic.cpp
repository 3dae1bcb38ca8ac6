#include "game/foundation/tweens/internal/CounterHaptic.h"

#include "device/HapticType.h"
#include "engine/Time.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/sound/HapticUtil.h"

namespace Game::internal {

namespace {

constexpr float kTickRealtimeSeconds = 0.2f;

// Real time of the latest tick of any counter; 0 at start, so a counter that starts later ticks at once.
float& LastHaptic()
{
    static float last = 0;
    ResetWithEngine(&last, [] { last = 0; });
    return last;
}

}  // namespace

void CounterHapticStep()
{
    float& last = LastHaptic();
    const float now = Engine::Time::realtimeSinceStartupF();
    if (now - last > kTickRealtimeSeconds && HapticUtil::Haptic(Device::HapticType::LightImpact)) last = now;
}

}  // namespace Game::internal
