#pragma once

#include <vector>

#include "device/IHaptics.h"

namespace Device {

/// The desktop stand-in of the haptics package: a desktop cannot vibrate, so it records each pulse it would play,
/// with the real time it came at, where the app and its tests can list them. `None` is not recorded, as it plays
/// nothing on a phone either. Main thread.
class DesktopHaptics final : public IHaptics {
public:
    /// One pulse played.
    struct Pulse {
        HapticType type = HapticType::None;
        double realtimeSeconds = 0;  ///< `Engine::Time::realtimeSinceStartup` when it was played.
    };

    void Play(HapticType type) override;

    /// Return every pulse played so far, in order.
    [[nodiscard]] const std::vector<Pulse>& Pulses() const { return pulses; }

private:
    std::vector<Pulse> pulses;
};

}  // namespace Device
