#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "monetization/publisher_sdk/InterstitialMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/RewardedMechanism.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/publisher_sdk/FakeProviders.h"
#include "tests/monetization/publisher_sdk/HouseAds.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace LxTests {

/// The SDK started with its two ad mechanisms, the real house-ad units of the cross-promotion service over the
/// web-view fake behind them, and a fake mediation provider handed to both mechanisms by the test (the analytics
/// consent stays unknown, so the SDK never starts the ads by itself). Each mechanism's events, and the end of each
/// frame's update, are recorded in `events` in order. The settings come through the remote configuration
/// (`LoadRemote`), over the shipped local ones.
class MechanismWorld {
public:
    explicit MechanismWorld(const Settings& local = ShippedSettings()) : world(local)
    {
        HouseAds::WriteConfig(world.content);
        houseAds.Start();
        world.framework->crossPromo = houseAds.service;
        world.Start();
        rewarded = Engine::FindObjectOfType<Lx::RewardedMechanism>();
        interstitial = Engine::FindObjectOfType<Lx::InterstitialMechanism>();
        provider = &Engine::CreateObject("Mediation").AddComponent<FakeAdsProvider>();
        Record();
    }

    /// Load the remote configuration with `values` (every successful load makes the mechanisms read their settings).
    void LoadRemote(const std::map<std::string, std::string>& values)
    {
        world.framework->remoteConfig->FireLoadSuccess({values.begin(), values.end()});
    }
    /// Hand both mechanisms the fake provider, as the ads start does.
    void StartAds()
    {
        rewarded->SetAdsProvider(provider);
        interstitial->SetAdsProvider(provider);
    }
    /// Run one frame.
    void Frame() { world.engine.Step(); }
    /// Return and forget the events recorded so far.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    SdkWorld world;
    CrossPromoTests::FrameworkMainThread mainThread;
    HouseAds houseAds;
    Lx::RewardedMechanism* rewarded = nullptr;
    Lx::InterstitialMechanism* interstitial = nullptr;
    FakeAdsProvider* provider = nullptr;
    std::vector<std::string> events;  ///< The mechanisms' events and "LateUpdate" marks, in order.

private:
    void Record()
    {
        rewarded->VideoDisplayEvent.Connect(lifetime,
                                            [this](const std::string& p) { events.push_back("Display " + p); });
        rewarded->VideoSuccessEvent.Connect(lifetime, [this] { events.emplace_back("Success"); });
        rewarded->VideoCanceledEvent.Connect(lifetime, [this] { events.emplace_back("Canceled"); });
        rewarded->VideoFailEvent.Connect(lifetime, [this](const std::string& p) { events.push_back("Fail " + p); });
        rewarded->VideoClickEvent.Connect(lifetime, [this] { events.emplace_back("Click"); });
        interstitial->InterstitialDisplayEvent.Connect(
            lifetime, [this](const std::string& p) { events.push_back("InterstitialDisplay " + p); });
        interstitial->InterstitialCloseEvent.Connect(lifetime, [this] { events.emplace_back("InterstitialClose"); });
        interstitial->InterstitialFailEvent.Connect(lifetime, [this] { events.emplace_back("InterstitialFail"); });
        interstitial->InterstitialClickEvent.Connect(lifetime, [this] { events.emplace_back("InterstitialClick"); });
        Engine::AddSystem(Engine::FramePhase::LateUpdate,
                          lifetime.Guard([this] { events.emplace_back("LateUpdate"); }));
    }

    Engine::Lifetime lifetime;
};

}  // namespace LxTests
