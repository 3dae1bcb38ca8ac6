#pragma once

#include "engine/math/Vector2.h"

namespace Halvern::CrossPromo {

/// The banner unit's controller. For now it holds the banner size the device supports, shared by the whole
/// program: the ad-server connector picks the banner creative by its width.
class BannerController {
public:
    /// The size used while nothing set one: the standard phone banner, in points.
    static constexpr ::Engine::Vector2 kDefaultBannerSize{320.0f, 50.0f};

    BannerController() = delete;

    /// Return the supported banner size; while it is (0, 0) (squared length below 1e-10) it becomes
    /// `kDefaultBannerSize` first. Any thread.
    [[nodiscard]] static ::Engine::Vector2 GetSupportedBannerSize();
    /// Set the supported banner size. A size set while the engine runs is forgotten when the engine shuts down (one
    /// engine run is one launch). Any thread.
    static void SetSupportedBannerSize(::Engine::Vector2 size);
};

}  // namespace Halvern::CrossPromo
