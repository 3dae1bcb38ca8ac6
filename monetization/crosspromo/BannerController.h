#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "monetization/crosspromo/Banner.h"
#include "monetization/crosspromo/WebViewAdController.h"

namespace Halvern::CrossPromo {

/// The banner unit's controller: hands out `Banner` ads of the placement's ready creatives and takes the banner web
/// view's events for them (`HandleAdEvent`, on the main thread). It also holds the banner size the device supports,
/// shared by the whole program: the ad-server connector picks the banner creative by its width.
class BannerController final : public WebViewAdController<Banner> {
public:
    /// The size used while nothing set one: the standard phone banner, in points.
    static constexpr ::Engine::Vector2 kDefaultBannerSize{320.0f, 50.0f};

    /// Make the controller served by `host`, which outlives it.
    explicit BannerController(IAdUnitHost& host) : WebViewAdController(host) {}

    /// Become the shared controller and settle the supported banner size.
    void Initialize() override;

    /// Take an event of the banner web view: "click" runs the banner's click, "hidden" is logged, "override"
    /// disposes the replaced banner (with a warning), "unloaded" forgets it, "shown" passes whether it could be shown
    /// ("true" in any letter case) to the banner; events of banners no longer kept are dropped silently. Any other
    /// event, or an event while no controller is shared, is logged as an error. Main thread.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    /// Return the supported banner size; while it is (0, 0) (squared length below 1e-10) it becomes
    /// `kDefaultBannerSize` first. Any thread.
    [[nodiscard]] static ::Engine::Vector2 GetSupportedBannerSize();
    /// Set the supported banner size. A size set while the engine runs is forgotten when the engine shuts down (one
    /// engine run is one launch). Any thread.
    static void SetSupportedBannerSize(::Engine::Vector2 size);
};

}  // namespace Halvern::CrossPromo
