/*
 * Records each pulse with its real time, skipping `None`, instead of vibrating.
 */
#include "device/DesktopHaptics.h"

#include "engine/Time.h"

namespace Device {

void DesktopHaptics::Play(HapticType type)
{
    if (type == HapticType::None) return;
    pulses.push_back(Pulse{type, Engine::Time::realtimeSinceStartup()});
}

}  // namespace Device
