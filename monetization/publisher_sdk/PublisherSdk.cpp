/*
 * Carries each overridden call through to a static `LxSDK` function, with placements and readiness
 * results passed on unchanged. The class holds no state of its own, so any rule on call order or
 * on an ad that is not ready lies behind those functions.
 */
#include "monetization/publisher_sdk/PublisherSdk.h"

#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

void PublisherSdk::StartLxSDK()
{
    LxSDK::StartSdk();
}

bool PublisherSdk::IsRewardedReady(const std::string& placement, bool withCrossPromotion)
{
    return LxSDK::RewardedReady(placement, withCrossPromotion);
}

void PublisherSdk::ShowRewarded(const std::string& placement)
{
    LxSDK::ShowRewardedNow(placement);
}

bool PublisherSdk::IsInterstitialReady(const std::string& placement)
{
    return LxSDK::InterstitialReady(placement);
}

void PublisherSdk::ShowInterstitial(const std::string& placement)
{
    LxSDK::ShowInterstitialNow(placement);
}

void PublisherSdk::TrackNoRewardedVideo(const std::string& placement)
{
    LxSDK::TrackNoRewardedVideoNow(placement);
}

void PublisherSdk::ShowBanner()
{
    LxSDK::ShowBannerNow();
}

void PublisherSdk::HideBanner()
{
    LxSDK::HideBannerNow();
}

}  // namespace Lx
