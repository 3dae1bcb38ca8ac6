#pragma once

#include <string>

#include "engine/Event.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/internal/HouseAdMechanism.h"

namespace Lx {

/// Decides, for each rewarded video the game asks for, whether the mediation provider's video or a house rewarded ad
/// of the cross-promotion service is shown, and turns both into one set of events.
///
/// House ads come in by the interval "TovixRewardedInterval" (every n-th show after a house ad; 0: only when the
/// mediation has no video; negative: never) and stand in when the mediation has no video. They count as ready only
/// once a mediated video was shown, or from the start with "CpRewardedPossibleFirst" "TRUE". A house ad's close is
/// reported one frame after it hid (success when it granted the reward, else cancel), a failure one frame after it;
/// then the next house ad is prepared. A request that nothing can serve fails one frame later, never inside the
/// call. The facade creates it on its child "RewardedMechanism", forwards the game's calls and republishes its
/// events. Main thread.
class RewardedMechanism final : public internal::HouseAdMechanism {
public:
    /// Exactly "TRUE": house ads count as ready before the first mediated video.
    static constexpr const char* kPossibleFirstKey = "CpRewardedPossibleFirst";
    /// The house-ad interval.
    static constexpr const char* kIntervalKey = "TovixRewardedInterval";

    Engine::Event<> VideoCachedSuccessfulEvent;           ///< The mediation cached a video.
    Engine::Event<const std::string&> VideoDisplayEvent;  ///< A video (mediated or house) started; its placement.
    Engine::Event<> VideoSuccessEvent;                    ///< The reward was earned.
    Engine::Event<const std::string&> VideoFailEvent;     ///< No video could be shown, or showing failed; placement.
    Engine::Event<> VideoCanceledEvent;                   ///< A video was closed without the reward.
    Engine::Event<> VideoClickEvent;                      ///< A video was clicked.

    RewardedMechanism();

    /// Read the settings when the remote configuration has loaded, and follow its loads and the framework's stop;
    /// called by the facade right after creation.
    void Initialize() { InitializeHouseAds(); }
    /// Set the mediation provider: the first non-null one is kept and its events are bound; later ones are ignored.
    void SetAdsProvider(IAdsProvider* provider);
    /// Return whether a video can be shown at `placement`: the mediation's, or, once house ads count as ready, a
    /// prepared house ad (`withCP` first prepares one when none is).
    [[nodiscard]] bool IsRewardedReady(const std::string& placement, bool withCP);
    /// Show a video at `placement`, mediated or house; the outcome comes only through the events.
    void ShowRewarded(const std::string& placement);
    /// Return whether a mediated video is being shown.
    [[nodiscard]] bool IsRewardedShowed() const;
    /// Return whether a house ad is prepared, preparing one when none is.
    [[nodiscard]] bool IsCpRewardedReady() { return TakeOrPrepare() != nullptr; }

protected:
    [[nodiscard]] bool Accepts(const Halvern::CrossPromo::IAd& ad) const override;
    void OnHouseAdClicked() override { VideoClickEvent.Raise(); }
    void OnHouseAdShown() override { VideoDisplayEvent.Raise(lastPlacement); }
    void OnHouseAdHidden() override;
    void OnHouseAdShowFailed() override;

private:
    void WaitBeforeFail();
};

}  // namespace Lx
