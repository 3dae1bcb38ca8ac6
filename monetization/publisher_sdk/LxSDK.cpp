#include "monetization/publisher_sdk/LxSDK.h"

#include <utility>

#include "engine/Engine.h"
#include "monetization/publisher_sdk/ILxSDK.h"

namespace Lx {

namespace {

struct Events {
    Engine::Event<> initializationStart;
    Engine::Event<> videoSuccess;
    Engine::Event<> videoCancel;
    Engine::Event<> videoFail;
    Engine::Event<> videoDisplay;
    Engine::Event<> interstitialDisplay;
    Engine::Event<> interstitialClose;
    Engine::Event<> interstitialFail;

    void Clear()
    {
        for (Engine::Event<>* event : {&initializationStart, &videoSuccess, &videoCancel, &videoFail, &videoDisplay,
                                       &interstitialDisplay, &interstitialClose, &interstitialFail})
            event->Clear();
    }
};

struct FacadeState {
    std::shared_ptr<ILxSDK> sdk;
    bool initializationComplete = false;
    bool resetRegistered = false;  // the running engine forgets this state when it ends
    Events events;
};

// Every access goes through here, so whatever an engine run touched is dropped when it ends.
FacadeState& State()
{
    static FacadeState state;
    if (!state.resetRegistered && Engine::IsRunning()) {
        state.resetRegistered = true;
        Engine::OnShutdown([] {
            FacadeState& ended = State();
            ended.sdk.reset();
            ended.initializationComplete = false;
            ended.events.Clear();
            ended.resetRegistered = false;
        });
    }
    return state;
}

}  // namespace

void LxSDK::Bind(std::shared_ptr<ILxSDK> sdk)
{
    State().sdk = std::move(sdk);
}

std::shared_ptr<ILxSDK> LxSDK::Bound()
{
    return State().sdk;
}

void LxSDK::ReportInitializationStarted()
{
    FacadeState& state = State();
    if (state.initializationComplete) return;
    state.initializationComplete = true;
    state.events.initializationStart.Raise();
}

void LxSDK::StartLxSDK()
{
    if (const auto sdk = State().sdk) sdk->StartLxSDK();
}

bool LxSDK::initializationComplete()
{
    return State().initializationComplete;
}

Engine::Event<>& LxSDK::InitializationStartEvent()
{
    return State().events.initializationStart;
}

bool LxSDK::IsRewardedReady(const std::string& placement, bool withCrossPromotion)
{
    const auto sdk = State().sdk;
    return sdk && sdk->IsRewardedReady(placement, withCrossPromotion);
}

void LxSDK::ShowRewarded(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->ShowRewarded(placement);
}

bool LxSDK::IsInterstitialReady(const std::string& placement)
{
    const auto sdk = State().sdk;
    return sdk && sdk->IsInterstitialReady(placement);
}

void LxSDK::ShowInterstitial(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->ShowInterstitial(placement);
}

void LxSDK::TrackNoRewardedVideo(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->TrackNoRewardedVideo(placement);
}

void LxSDK::ShowBanner()
{
    if (const auto sdk = State().sdk) sdk->ShowBanner();
}

void LxSDK::HideBanner()
{
    if (const auto sdk = State().sdk) sdk->HideBanner();
}

Engine::Event<>& LxSDK::VideoSuccessEvent()
{
    return State().events.videoSuccess;
}

Engine::Event<>& LxSDK::VideoCancelEvent()
{
    return State().events.videoCancel;
}

Engine::Event<>& LxSDK::VideoFailEvent()
{
    return State().events.videoFail;
}

Engine::Event<>& LxSDK::VideoDisplayEvent()
{
    return State().events.videoDisplay;
}

Engine::Event<>& LxSDK::InterstitialDisplayEvent()
{
    return State().events.interstitialDisplay;
}

Engine::Event<>& LxSDK::InterstitialCloseEvent()
{
    return State().events.interstitialClose;
}

Engine::Event<>& LxSDK::InterstitialFailEvent()
{
    return State().events.interstitialFail;
}

}  // namespace Lx
