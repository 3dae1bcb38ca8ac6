#include "monetization/publisher_sdk/InterstitialMechanism.h"

namespace Lx {

void InterstitialMechanism::Initialize() {}

void InterstitialMechanism::SetAdsProvider(IAdsProvider* provider)
{
    if (provider == nullptr || adsProvider) return;
    adsProvider = PartRef<IAdsProvider>(provider);
    provider->EndOfAdEvent.Connect(*this, [this] { InterstitialCloseEvent.Raise(); });
    provider->InterstitialClickedEvent.Connect(*this, [this] { InterstitialClickEvent.Raise(); });
    provider->InterstitialDisplayEvent.Connect(
        *this, [this](const std::string& placement) { InterstitialDisplayEvent.Raise(placement); });
    provider->AdFailEvent.Connect(*this, [this] { InterstitialFailEvent.Raise(); });
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement)
{
    IAdsProvider* provider = adsProvider.Get();
    return provider != nullptr && provider->IsInterstitialReady(placement);
}

void InterstitialMechanism::ShowInterstitial(const std::string& placement)
{
    lastPlacement = placement;
    if (IAdsProvider* provider = adsProvider.Get(); provider != nullptr && provider->IsInterstitialReady(placement)) {
        provider->ShowAdWithLocation(placement);
        return;
    }
    StartRoutine(WaitBeforeFail(*this));
}

void InterstitialMechanism::StartCachingInterstitial()
{
    if (IAdsProvider* provider = adsProvider.Get()) provider->StartCachingInterstitial();
}

Engine::Routine InterstitialMechanism::WaitBeforeFail(Engine::Ref<InterstitialMechanism> self)
{
    co_await Engine::EndOfFrame{};
    if (InterstitialMechanism* mechanism = self.Get()) mechanism->InterstitialFailEvent.Raise();
}

}  // namespace Lx
