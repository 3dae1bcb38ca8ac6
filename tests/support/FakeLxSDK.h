#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "monetization/publisher_sdk/ILxSDK.h"

namespace Lx {

/// A scriptable publisher SDK for tests, bound to the `LxSDK` facade by `Install`. It keeps the facade's promises:
/// only the first start counts; the initialization begins once (`BeginInitialization`, or by itself some frames
/// after the start); every show ends in exactly one closing event of its kind, raised on the main thread in a later
/// frame, never inside the call. Ready flags and outcomes are set by the test; calls are recorded. Main thread.
class FakeLxSDK final : public ILxSDK {
public:
    /// How a rewarded video that is ready ends.
    enum class VideoOutcome { Success, Cancel, Fail };
    /// How an interstitial that is ready ends.
    enum class InterstitialOutcome { Close, Fail };

    /* SCRIPT */

    bool rewardedReady = false;      ///< What `IsRewardedReady` answers, for every placement.
    bool interstitialReady = false;  ///< What `IsInterstitialReady` answers, for every placement.
    VideoOutcome videoOutcome = VideoOutcome::Success;
    InterstitialOutcome interstitialOutcome = InterstitialOutcome::Close;
    /// Frames after the first start at which the initialization begins by itself; negative: only when the test
    /// calls `BeginInitialization`.
    int initializationDelayFrames = -1;
    /// Frames a shown ad stays on screen between its display event and its closing event (at least 1).
    int adFrames = 1;

    /* RECORD */

    int startCalls = 0;                               ///< Every `StartLxSDK`, the ignored ones included.
    int starts = 0;                                   ///< Starts that did something (at most 1).
    std::vector<std::string> rewardedShown;           ///< Placements of every `ShowRewarded`, in order.
    std::vector<std::string> interstitialsShown;      ///< Placements of every `ShowInterstitial`, in order.
    std::vector<std::string> noRewardedVideoTracked;  ///< Placements of every `TrackNoRewardedVideo`, in order.
    int bannerShows = 0;                              ///< `ShowBanner` calls.
    int bannerHides = 0;                              ///< `HideBanner` calls.

    /// Bind a fresh fake to the facade (until the engine shuts down) and return it.
    static std::shared_ptr<FakeLxSDK> Install();

    /// Begin the initialization now: `LxSDK::initializationComplete()` turns true and `InitializationStartEvent` is
    /// raised, the first time only.
    void BeginInitialization();

    void StartLxSDK() override;
    [[nodiscard]] bool IsRewardedReady(const std::string& placement, bool withCrossPromotion) override;
    void ShowRewarded(const std::string& placement) override;
    [[nodiscard]] bool IsInterstitialReady(const std::string& placement) override;
    void ShowInterstitial(const std::string& placement) override;
    void TrackNoRewardedVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    // Run `fn` on the main thread `frames` frames from now (at least one), unless this fake is gone by then.
    void AfterFrames(int frames, std::function<void()> fn) const;

    Engine::Lifetime lifetime;
};

}  // namespace Lx
