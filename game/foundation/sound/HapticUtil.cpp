#include "game/foundation/sound/HapticUtil.h"

#include <optional>

#include "device/Haptics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

namespace {

// Game time of the latest rate-limited pulse; 0 at start, as the pulses count from the start of the game clock.
float& LastLimitedHaptic()
{
    static float last = 0;
    internal::ResetWithEngine(&last, [] { last = 0; });
    return last;
}

}  // namespace

bool HapticUtil::IsHapticsEnabled()
{
    return Engine::PlayerPrefs::GetInt(kHapticsEnabledKey, 1) == 1;
}

bool HapticUtil::Haptic(Device::HapticType type)
{
    if (!IsHapticsEnabled()) return false;
    Device::Haptics::Get()->Play(type);
    return true;
}

void HapticUtil::LimitedHaptic(float frequency, Device::HapticType type)
{
    float& last = LastLimitedHaptic();
    const float now = Engine::Time::timeF();
    if (now - last < frequency) return;
    if (Haptic(type)) last = now;
}

void HapticUtil::SuccessHaptic(Device::HapticType type)
{
    for (int i = 0; i < kSuccessPulses; ++i)
        CInvoker::InvokeDelayed([type] { Haptic(type); }, i * kSuccessPulseRealtimeSeconds, std::nullopt);
}

}  // namespace Game
