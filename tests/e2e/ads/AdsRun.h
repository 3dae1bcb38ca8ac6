#pragma once

#include <memory>
#include <string>

#include "device/AttributionSdk.h"
#include "device/FakeAttributionSdk.h"
#include "device/FakeMediationSdk.h"
#include "device/MediationSdk.h"
#include "device/android/AdQuality.h"
#include "device/android/AudienceAds.h"
#include "device/android/DesktopAdQuality.h"
#include "device/android/DesktopAudienceAds.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PartType.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/publisher_sdk/HouseAds.h"
#include "tests/monetization/publisher_sdk/RecordingImpressionTracker.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace E2e {

/// The publisher SDK as the game meets it, against the frame pump: the facade with its real mechanisms and banner
/// mechanism, the real mediation provider over the network's fake (the test raises the network's answers), and the
/// cross-promotion service's own house-ad units over the web-view fake (the test plays the web view's answers). Every
/// consent is granted and the remote configuration has loaded, so `Launch` brings the ads up unless the test takes
/// the analytics consent away first.
class AdsRun {
public:
    AdsRun() : world(Settings())
    {
        Device::MediationSdk::Set(network);
        Device::AttributionSdk::Set(attribution);
        Device::Android::AdQuality::Set(adQuality);
        Device::Android::AudienceAds::Set(audience);
        Lx::LxSDK::SetMediationProviderType(Lx::DefaultMediationProvider());
        Lx::LxSDK::SetImpressionTrackerType(LxTests::RecordingImpressionTracker::Type());
        LxTests::HouseAds::WriteConfig(world.content);
        houseAds.Start();
        world.framework->crossPromo = houseAds.service;
        world.GrantAll();
        world.framework->remoteConfig->loaded = true;
    }

    /// Start the SDK; when the ads can start, run frames until they have and let the network report its start.
    /// Return whether the ads are up (false when they cannot start).
    bool Launch()
    {
        world.Start();
        if (!world.engine.RunUntil([] { return Lx::LxSDK::initializationComplete(); }, 1.0)) return false;
        network->SdkInitializationCompleted.Raise();
        world.engine.Step();
        return true;
    }
    /// Load the remote configuration again with `values`.
    void LoadRemote(const LxTests::Settings& values) { world.framework->remoteConfig->FireLoadSuccess(values); }
    /// Run frames for about `seconds` of time, a 60th of a second each.
    void Run(double seconds) { world.engine.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    LxTests::SdkWorld world;
    CrossPromoTests::FrameworkMainThread mainThread;
    LxTests::HouseAds houseAds;
    std::shared_ptr<Device::FakeMediationSdk> network = std::make_shared<Device::FakeMediationSdk>();
    std::shared_ptr<Device::FakeAttributionSdk> attribution = std::make_shared<Device::FakeAttributionSdk>();
    std::shared_ptr<Device::Android::DesktopAdQuality> adQuality =
        std::make_shared<Device::Android::DesktopAdQuality>();
    std::shared_ptr<Device::Android::DesktopAudienceAds> audience =
        std::make_shared<Device::Android::DesktopAudienceAds>();

private:
    static LxTests::Settings Settings()
    {
        LxTests::Settings settings = LxTests::ShippedSettings();
        settings["wait_for_deeplink"] = "FALSE";  // no first-launch wait: the ads start a frame after the SDK
        return settings;
    }
};

}  // namespace E2e
