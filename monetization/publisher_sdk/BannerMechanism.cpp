#include "monetization/publisher_sdk/BannerMechanism.h"

#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

bool BannerMechanism::BannerOnScreen()
{
    const BannerMechanism* mechanism = instance.Get();
    return mechanism != nullptr && mechanism->bannerOnScreen;
}

void BannerMechanism::Initialize()
{
    instance = *this;
    for (StaticEvent<>* closing : {&LxSDK::InterstitialCloseEvent(), &LxSDK::InterstitialFailEvent(),
                                   &LxSDK::VideoCancelEvent(), &LxSDK::VideoFailEvent(), &LxSDK::VideoSuccessEvent()})
        closing->Connect(*this, [this] { AfterFullscreenAd(); });
}

void BannerMechanism::ShowBanner()
{
    ++showBannerCalls;
    if (!LxSDK::initializationComplete() || bannerOnScreen || interstitialOnScreen) return;
    HideBanner(true);
    bannerShouldBeShowed = true;
    if (IAdsProvider* provider = adsProvider.Get()) {
        provider->ShowBanner();
        bannerOnScreen = true;
        ++count;
        return;
    }
    if (!bannerQueued) {
        bannerQueued = true;
        StartRoutine(BannerQueue(*this));
    }
}

void BannerMechanism::HideBanner(bool userAction)
{
    ++hideBannerCalls;
    if (userAction) bannerShouldBeShowed = false;
    bannerOnScreen = false;
    if (IAdsProvider* provider = adsProvider.Get()) provider->HideBanner();
}

void BannerMechanism::FullscreenAdShowed()
{
    ++fullscreenAdShowedCalls;
    interstitialOnScreen = true;
    if (bannerOnScreen) HideBanner(false);
}

void BannerMechanism::SetAdsProvider(IAdsProvider* provider)
{
    if (provider == nullptr || adsProvider) return;
    adsProvider = PartRef<IAdsProvider>(provider);
}

void BannerMechanism::AfterFullscreenAd()
{
    interstitialOnScreen = false;
    if (bannerShouldBeShowed && !bannerOnScreen) ShowBanner();
}

// A banner wanted before the ads started: shown by the provider as soon as there is one. It is not counted as on
// screen, so the next full-screen ad does not hide it.
Engine::Routine BannerMechanism::BannerQueue(Engine::Ref<BannerMechanism> self)
{
    while (true) {
        BannerMechanism* mechanism = self.Get();
        if (mechanism == nullptr) co_return;
        if (IAdsProvider* provider = mechanism->adsProvider.Get()) {
            provider->ShowBanner();
            mechanism->bannerQueued = false;
            co_return;
        }
        co_await Engine::WaitForSecondsRealtime{kQueueCheckRealtimeSeconds};
    }
}

}  // namespace Lx
