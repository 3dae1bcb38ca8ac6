#include "monetization/publisher_sdk/InterstitialMechanism.h"

#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

InterstitialMechanism::InterstitialMechanism()
    : HouseAdMechanism(Halvern::CrossPromo::AdUnit::Interstitial, {kPossibleFirstKey, kIntervalKey})
{
}

void InterstitialMechanism::SetAdsProvider(IAdsProvider* provider)
{
    // Stops a null or later provider here, so the events below are bound once.
    if (!KeepProvider(provider)) return;
    provider->EndOfAdEvent.Connect(*this, [this] { OnInterstitialClose(); });
    provider->InterstitialClickedEvent.Connect(*this, [this] { InterstitialClickEvent.Raise(); });
    provider->InterstitialDisplayEvent.Connect(
        *this, [this](const std::string& placement) { InterstitialDisplayEvent.Raise(placement); });
    provider->AdFailEvent.Connect(*this, [this] { InterstitialFailEvent.Raise(); });
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement)
{
    if (IAdsProvider* provider = adsProvider.Get(); provider != nullptr && provider->IsInterstitialReady(placement))
        return true;
    // The flag is tested first, so asking does not prepare a house ad before such ads count.
    return firstNonCPFired && TakeOrPrepare() != nullptr;
}

void InterstitialMechanism::ShowInterstitial(const std::string& placement)
{
    // Kept for OnHouseAdShown, which is given no placement.
    lastPlacement = placement;
    if (IsIntervalTurn() && ShowHouseAd()) {
        firstNonCPFired = true;  // from now on house interstitials count as ready
        return;
    }
    if (IAdsProvider* provider = adsProvider.Get(); provider != nullptr && provider->IsInterstitialReady(placement)) {
        ++normalAdsCounter;
        provider->ShowAdWithLocation(placement);
        return;
    }
    if (interval < 0 || !ShowHouseAd()) WaitBeforeFail();
}

void InterstitialMechanism::StartCachingInterstitial()
{
    if (IAdsProvider* provider = adsProvider.Get()) provider->StartCachingInterstitial();
}

void InterstitialMechanism::OnInterstitialClose()
{
    BannerBack();
    InterstitialCloseEvent.Raise();
}

void InterstitialMechanism::BannerBack()
{
    if (!showBannerAgain) return;
    showBannerAgain = false;
    LxSDK::ShowBanner();
}

void InterstitialMechanism::OnHouseAdShown()
{
    // Hidden as the game hides it, so the banner mechanism does not bring it back by itself: the close does.
    if (BannerMechanism::BannerOnScreen()) {
        LxSDK::HideBanner();
        // Set only when a banner was up, so the close does not bring one the game had not shown.
        showBannerAgain = true;
    }
    InterstitialDisplayEvent.Raise(lastPlacement);
}

void InterstitialMechanism::OnHouseAdHidden()
{
    // The ended ad is captured now, so a change of `prepared` before the frame ends cannot
    // redirect the destruction.
    AtEndOfFrame<InterstitialMechanism>([ended = prepared](InterstitialMechanism& self) {
        self.DestroyHouseAd(ended);
        self.OnInterstitialClose();
    });
}

void InterstitialMechanism::OnHouseAdShowFailed()
{
    AtEndOfFrame<InterstitialMechanism>([ended = prepared](InterstitialMechanism& self) {
        self.DestroyHouseAd(ended);
        self.InterstitialFailEvent.Raise();
    });
}

void InterstitialMechanism::WaitBeforeFail()
{
    // Deferred so that ShowInterstitial has returned before the game hears of the failure.
    AtEndOfFrame<InterstitialMechanism>([](InterstitialMechanism& self) { self.InterstitialFailEvent.Raise(); });
}

}  // namespace Lx
