#pragma once

#include <vector>

#include "device/IHaptics.h"

namespace Device {

/// A recording haptics package for tests: every `Play` call is kept, `None` included. Hand it over with
/// `Haptics::Set`. Main thread.
class FakeHaptics final : public IHaptics {
public:
    std::vector<HapticType> played;  ///< The type of every `Play` call, in order.

    void Play(HapticType type) override { played.push_back(type); }
};

}  // namespace Device
