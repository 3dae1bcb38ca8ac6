#pragma once

namespace Device {

/// The kinds of haptic pulse the phone's haptics package offers; `None` plays nothing.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

}  // namespace Device
