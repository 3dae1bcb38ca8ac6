#include "monetization/publisher_sdk/BannerMechanism.h"

#include <cmath>
#include <optional>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/runtime/NumberText.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

namespace {

// What the runtime's number parsers say of text that is not a number.
constexpr const char* kNotANumber = "Input string was not in a correct format.";

}  // namespace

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
    if (!LxSDK::initializationComplete() || bannerOnScreen || interstitialOnScreen) return;
    HideBanner(true);
    bannerShouldBeShowed = true;
    ReadRefreshTime();
    timerRunning = true;
    timer = Engine::Time::realtimeSinceStartup();
    ReadInterval();

    if (interval > 0 && count % interval == 0) {
        ShowHouseBanner();
        if (IAdsProvider* provider = adsProvider.Get()) provider->HideBanner();
        bannerOnScreen = true;
        ++count;
        return;
    }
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

void BannerMechanism::ReadRefreshTime()
{
    const std::string text = LxSDK::GetParameter(kRefreshTimeKey);
    if (text.empty()) {
        refreshTimer = kDefaultRefreshRealtimeSeconds;
        return;
    }
    const std::optional<double> seconds = Engine::NumberText::TryParseDouble(text);
    if (seconds && std::isfinite(*seconds)) {
        refreshTimer = *seconds;
    } else {
        Engine::Debug::LogWarning(std::string("tovix banner time refresh parse error: ") + kNotANumber);
    }
    // A period of 0 or below would reload the slot every frame.
    if (refreshTimer <= 0.0) refreshTimer = kDefaultRefreshRealtimeSeconds;
}

void BannerMechanism::ReadInterval()
{
    const std::string text = LxSDK::GetParameter(kIntervalKey);
    if (text.empty()) {
        interval = 0;
        return;
    }
    const std::optional<int> parsed = Engine::NumberText::TryParseInt32(text);
    if (!parsed) Engine::Debug::LogWarning(std::string("tovix banner configuration parse error: ") + kNotANumber);
    interval = parsed.value_or(0);
}

void BannerMechanism::ShowHouseBanner()
{
    tovixOnScreen = true;
    ForgetDisposedHouseBanner();
    if (!currentlyDisplayedCrossPromoBanner) {
        const std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service = LxSDK::Framework().CrossPromo();
        if (service) currentlyDisplayedCrossPromoBanner = service->GetAd(Halvern::CrossPromo::AdUnit::Banner);
    }
    // Held for the call: a handler of its events may make the mechanism forget it.
    const std::shared_ptr<Halvern::CrossPromo::IAd> banner = currentlyDisplayedCrossPromoBanner;
    if (!banner) return;  // the slot stays empty until the next reload
    forwardShown = banner->Shown().Connect(*this, [this] { BannerShown.Raise(); });
    banner->Show();
}

void BannerMechanism::ForgetDisposedHouseBanner()
{
    if (!currentlyDisplayedCrossPromoBanner || !currentlyDisplayedCrossPromoBanner->IsDisposed()) return;
    forwardShown.Disconnect();
    currentlyDisplayedCrossPromoBanner.reset();
    tovixBannerTime = 0.0;
}

void BannerMechanism::HideBanner(bool userAction)
{
    if (tovixOnScreen) tovixBannerTime += Engine::Time::realtimeSinceStartup() - timer;
    if (userAction) bannerShouldBeShowed = false;
    bannerOnScreen = false;
    tovixOnScreen = false;
    timerRunning = false;
    forwardShown.Disconnect();
    ForgetDisposedHouseBanner();
    const std::shared_ptr<Halvern::CrossPromo::IAd> banner = currentlyDisplayedCrossPromoBanner;
    if (tovixBannerTime > refreshTimer) {
        currentlyDisplayedCrossPromoBanner.reset();
        tovixBannerTime = 0.0;
        if (banner) banner->Destroy();
    } else if (banner) {
        banner->Hide();  // it may be shown again at a later house turn
    }
    if (IAdsProvider* provider = adsProvider.Get()) provider->HideBanner();
}

void BannerMechanism::FullscreenAdShowed()
{
    interstitialOnScreen = true;
    if (bannerOnScreen) HideBanner(false);
}

void BannerMechanism::SetAdsProvider(IAdsProvider* provider)
{
    if (provider == nullptr || adsProvider) return;
    adsProvider = PartRef<IAdsProvider>(provider);
    provider->BannerShowEvent.Connect(*this, [this] { CatchBanner(); });
}

void BannerMechanism::Update()
{
    if (timerRunning && Engine::Time::realtimeSinceStartup() - timer > refreshTimer) ReloadBanners();
}

void BannerMechanism::ReloadBanners()
{
    // With interval 0 the provider refreshes its own banner.
    if (interval == 0) return;
    HideBanner(false);
    ShowBanner();
}

void BannerMechanism::AfterFullscreenAd()
{
    interstitialOnScreen = false;
    if (bannerShouldBeShowed && !bannerOnScreen) ShowBanner();
}

void BannerMechanism::CatchBanner()
{
    // A mediated banner that finished loading late must not cover the house banner.
    if (!tovixOnScreen) return;
    if (IAdsProvider* provider = adsProvider.Get()) provider->HideBanner();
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
