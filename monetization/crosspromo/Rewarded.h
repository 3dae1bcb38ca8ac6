#pragma once

#include <string>

#include "engine/Event.h"
#include "monetization/crosspromo/WebViewAd.h"

namespace Halvern::CrossPromo {

/// A house rewarded ad, shown full screen through the Android web-view rewarded ad
/// (`Device::Android::WebViewRewarded`), after which the player may be granted a reward. Handed out by
/// `RewardedController`, which keeps it until the web view reports it hidden.
///
/// `Show` shows the page, then registers a new listener; the web view answers "shown" (`Shown` with the impression,
/// or `ShowFailed`), taps run the click walk (`Clicked`), and its close tells whether the reward was earned: the ad
/// is disposed, `GrantReward` set, then `HiddenWithResult` and `Hidden` are raised. `Hide` from the game ends it
/// without reward and sends nothing to the web view. Main thread.
class Rewarded final : public WebViewAd {
public:
    /// The unit of this ad class.
    static constexpr AdUnit kAdUnit = AdUnit::Rewarded;

    /// Make the rewarded ad `identifier` with its local files and info; `host` is called only while
    /// `controllerLife` lasts.
    Rewarded(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
             DisplayedAdInfo info, IAdUnitHost& host, ::Engine::LifeToken controllerLife);

    /// Raised as the ad closes, before `Hidden`, with whether the reward is granted.
    [[nodiscard]] ::Engine::Event<bool>& HiddenWithResult() { return hiddenWithResult; }
    /// Return whether the reward is granted: false until the ad closed with it.
    [[nodiscard]] bool GrantReward() const { return grantReward; }

    /// Log the show, show the page ("ShowRewarded"), then give the web view a new listener bound to
    /// `RewardedController::HandleAdEvent` ("SetAdEventListener"). On a disposed ad the disposed error is raised
    /// inside the show, never passed to the caller, and nothing is shown.
    void Show() override;
    /// End the ad without reward: `HideWithResult(false)`.
    void Hide() override { HideWithResult(false); }
    /// Dispose the ad.
    void Destroy() override { MarkDisposed(); }
    /// End the ad: dispose it, set `GrantReward`, raise `HiddenWithResult(grantReward)`, then `Hidden`.
    void HideWithResult(bool grantReward);

private:
    bool grantReward = false;
    ::Engine::Event<bool> hiddenWithResult;
};

}  // namespace Halvern::CrossPromo
