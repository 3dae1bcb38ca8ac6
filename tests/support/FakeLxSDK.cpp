/*
 * Plays the publisher SDK by recording calls and posting their results for later frames. The ready
 * flag and the scripted outcome pick the events of a show, which are raised on the `LxSDK` facade,
 * not on this object. Set the script fields before the call they should steer.
 */
#include "tests/support/FakeLxSDK.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

namespace {

// Hops from frame to frame by posting itself with one frame less: 3 posts a wrapper, which posts
// one for 2, which posts `fn`. Zero and negative counts act as 1.
void RunAfterFrames(int frames, std::function<void()> fn)
{
    if (frames <= 1) {
        Engine::Post(std::move(fn));
        return;
    }
    Engine::Post([frames, fn = std::move(fn)]() mutable { RunAfterFrames(frames - 1, std::move(fn)); });
}

}  // namespace

std::shared_ptr<FakeLxSDK> FakeLxSDK::Install()
{
    auto fake = std::make_shared<FakeLxSDK>();
    LxSDK::Bind(fake);
    return fake;
}

void FakeLxSDK::AfterFrames(int frames, std::function<void()> fn) const
{
    // Only `fn` is guarded: the hops go on after the fake is gone, and the last step is skipped.
    RunAfterFrames(frames, lifetime.Guard(std::move(fn)));
}

void FakeLxSDK::BeginInitialization()
{
    LxSDK::ReportInitializationStarted();
}

void FakeLxSDK::StartLxSDK()
{
    ++startCalls;
    if (starts > 0) return;
    starts = 1;
    if (initializationDelayFrames >= 0) AfterFrames(initializationDelayFrames, [this] { BeginInitialization(); });
}

bool FakeLxSDK::IsRewardedReady(const std::string& placement, bool withCrossPromotion)
{
    static_cast<void>(placement);
    static_cast<void>(withCrossPromotion);
    return rewardedReady;
}

void FakeLxSDK::ShowRewarded(const std::string& placement)
{
    rewardedShown.push_back(placement);
    // A show that is not ready fails whatever the scripted outcome, and no display event precedes
    // the failure.
    if (!rewardedReady || videoOutcome == VideoOutcome::Fail) {
        AfterFrames(1, [] { LxSDK::VideoFailEvent().Raise(); });
        return;
    }
    const VideoOutcome outcome = videoOutcome;  // as it was asked for, whatever the test scripts meanwhile
    AfterFrames(1, [] { LxSDK::VideoDisplayEvent().Raise(); });
    // With `adFrames` 3 the display comes in frame 1 and the closing in frame 4; `max` keeps the
    // closing behind the display even for 0.
    AfterFrames(1 + std::max(adFrames, 1), [outcome] {
        (outcome == VideoOutcome::Success ? LxSDK::VideoSuccessEvent() : LxSDK::VideoCancelEvent()).Raise();
    });
}

bool FakeLxSDK::IsInterstitialReady(const std::string& placement)
{
    static_cast<void>(placement);
    return interstitialReady;
}

void FakeLxSDK::ShowInterstitial(const std::string& placement)
{
    interstitialsShown.push_back(placement);
    if (!interstitialReady || interstitialOutcome == InterstitialOutcome::Fail) {
        AfterFrames(1, [] { LxSDK::InterstitialFailEvent().Raise(); });
        return;
    }
    AfterFrames(1, [] { LxSDK::InterstitialDisplayEvent().Raise(); });
    AfterFrames(1 + std::max(adFrames, 1), [] { LxSDK::InterstitialCloseEvent().Raise(); });
}

void FakeLxSDK::TrackNoRewardedVideo(const std::string& placement)
{
    noRewardedVideoTracked.push_back(placement);
}

void FakeLxSDK::ShowBanner()
{
    ++bannerShows;
}

void FakeLxSDK::HideBanner()
{
    ++bannerHides;
}

}  // namespace Lx
