#pragma once

#include <string>

#include "monetization/publisher_sdk/ILxSDK.h"

namespace Lx {

/// The publisher SDK itself behind the `LxSDK` facade: its start creates the facade object "LxSDK" with the SDK's
/// parts and brings them up in the start order; the ad calls go to its mechanisms. The program binds it with
/// `LxSDK::Bind(std::make_shared<PublisherSdk>())`. Main thread.
class PublisherSdk final : public ILxSDK {
public:
    void StartLxSDK() override;
    [[nodiscard]] bool IsRewardedReady(const std::string& placement, bool withCrossPromotion) override;
    void ShowRewarded(const std::string& placement) override;
    [[nodiscard]] bool IsInterstitialReady(const std::string& placement) override;
    void ShowInterstitial(const std::string& placement) override;
    void TrackNoRewardedVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
};

}  // namespace Lx
