#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Lx {

/// Shows the rewarded videos the game asks for and turns the mediation provider's answers into one set of events.
///
/// For now it shows mediated videos only: a request with no available video (or before the ads start) fails at the
/// end of the frame with its placement. The facade creates it on its child "RewardedMechanism", forwards the game's
/// calls and republishes its events. Main thread.
class RewardedMechanism final : public Engine::Behaviour {
public:
    Engine::Event<> VideoCachedSuccessfulEvent;           ///< The mediation cached a video.
    Engine::Event<const std::string&> VideoDisplayEvent;  ///< A video started; its placement.
    Engine::Event<> VideoSuccessEvent;                    ///< The reward was earned.
    Engine::Event<const std::string&> VideoFailEvent;     ///< No video could be shown, or showing failed; placement.
    Engine::Event<> VideoCanceledEvent;                   ///< A video was closed without the reward.
    Engine::Event<> VideoClickEvent;                      ///< A video was clicked.

    /// Get ready; called by the facade right after creation.
    void Initialize();
    /// Set the mediation provider: the first non-null one is kept and its events are bound; later ones are ignored.
    void SetAdsProvider(IAdsProvider* provider);
    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }
    /// Return whether a video can be shown at `placement` (`withCP` lets a house ad count; none exist yet).
    [[nodiscard]] bool IsRewardedReady(const std::string& placement, bool withCP);
    /// Show a video at `placement`; `VideoFailEvent` at the end of the frame when none can be shown.
    void ShowRewarded(const std::string& placement);
    /// Return whether a video is being shown.
    [[nodiscard]] bool IsRewardedShowed() const;

private:
    static Engine::Routine WaitBeforeFail(Engine::Ref<RewardedMechanism> self);

    std::string lastPlacement;
    PartRef<IAdsProvider> adsProvider;
};

}  // namespace Lx
