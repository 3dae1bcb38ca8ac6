#pragma once

#include <string_view>

#include "device/HapticType.h"

namespace Game {

/// Haptic pulses through the phone's haptics package (`Device::Haptics`), with no fallback to a plain vibration.
///
/// Every pulse of the game passes one gate: it plays only while the player's switch "haptics_enabled" is 1 (the
/// default; `UIHapticsButton` writes it). That holds for a single pulse, the rate-limited pulse, each pulse of the
/// success pattern when it comes due, and the ticks of the counting tweens. Main thread.
class HapticUtil {
public:
    HapticUtil() = delete;

    /// Preference key of the player's switch: 1 on, 0 off.
    static constexpr std::string_view kHapticsEnabledKey = "haptics_enabled";
    /// Real seconds between the pulses of `SuccessHaptic`, which plays six.
    static constexpr double kSuccessPulseRealtimeSeconds = 0.25;
    /// Number of pulses of `SuccessHaptic`.
    static constexpr int kSuccessPulses = 6;

    /// Return whether pulses may play: "haptics_enabled" is 1.
    [[nodiscard]] static bool IsHapticsEnabled();
    /// Play one pulse of `type` while the switch allows it; return whether it played.
    static bool Haptic(Device::HapticType type);
    /// Play one pulse of `type` only when at least `frequency` seconds of game time have passed since the previous
    /// rate-limited pulse (the clock starts at game time 0), and note its time. A pulse the switch refuses notes no
    /// time.
    static void LimitedHaptic(float frequency, Device::HapticType type);
    /// Play six pulses of `type`, 0.25 s of real time apart starting now, on the real-time scheduler, so a paused
    /// game clock holds none of them back; each asks the switch when it comes due.
    static void SuccessHaptic(Device::HapticType type);
};

}  // namespace Game
