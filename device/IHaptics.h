#pragma once

#include "device/HapticType.h"

namespace Device {

/// The phone's haptics package: one pulse of a kind, with no fallback to a plain vibration. Reached through
/// `Haptics::Get`. Main thread.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    /// Play one pulse of `type` now; `HapticType::None` plays nothing.
    virtual void Play(HapticType type) = 0;
};

}  // namespace Device
