/*
 * Routes a rewarded request to either the mediation provider or a house ad and reports both
 * through the same events. The provider's events are re-raised as they arrive, while the end of a
 * house ad, and a request nothing could serve, are reported through `AtEndOfFrame`. Until
 * `SetAdsProvider` has kept a provider, only house ads can serve.
 */
#include "monetization/publisher_sdk/RewardedMechanism.h"

#include <memory>

#include "monetization/crosspromo/Rewarded.h"

namespace Lx {

RewardedMechanism::RewardedMechanism()
    : HouseAdMechanism(Halvern::CrossPromo::AdUnit::Rewarded, {kPossibleFirstKey, kIntervalKey})
{
}

void RewardedMechanism::SetAdsProvider(IAdsProvider* provider)
{
    if (!KeepProvider(provider)) return;
    provider->VideoCachedSuccessfulEvent.Connect(*this, [this] { VideoCachedSuccessfulEvent.Raise(); });
    provider->VideoDisplayEvent.Connect(*this,
                                        [this](const std::string& placement) { VideoDisplayEvent.Raise(placement); });
    provider->VideoSuccessEvent.Connect(*this, [this] { VideoSuccessEvent.Raise(); });
    provider->VideoFailEvent.Connect(*this, [this](const std::string& placement) { VideoFailEvent.Raise(placement); });
    provider->VideoCanceledEvent.Connect(*this, [this] { VideoCanceledEvent.Raise(); });
    provider->VideoClickEvent.Connect(*this, [this] { VideoClickEvent.Raise(); });
}

bool RewardedMechanism::IsRewardedReady(const std::string& placement, bool withCP)
{
    if (IAdsProvider* provider = adsProvider.Get(); provider != nullptr && provider->IsVideoAvailable(placement))
        return true;
    // `withCP` only decides whether an ad is prepared now: with false, one prepared earlier still
    // counts.
    if (!firstNonCPFired) return false;
    if (withCP) PrepareHouseAd();
    return prepared != nullptr;
}

void RewardedMechanism::ShowRewarded(const std::string& placement)
{
    // Stored first because the house-ad callbacks take no placement and report this one.
    lastPlacement = placement;
    if (IsIntervalTurn() && ShowHouseAd()) return;
    IAdsProvider* provider = adsProvider.Get();
    if (provider == nullptr || !provider->IsVideoAvailable(placement)) {
        // Also reached on an interval turn whose house ad did not show. A negative interval skips
        // the house ad and goes straight to the failure.
        if (interval < 0 || !ShowHouseAd()) WaitBeforeFail();
        return;
    }
    firstNonCPFired = true;
    ++normalAdsCounter;
    provider->ShowVideo(placement);
}

bool RewardedMechanism::IsRewardedShowed() const
{
    IAdsProvider* provider = adsProvider.Get();
    return provider != nullptr && provider->IsVideoShowed();
}

bool RewardedMechanism::Accepts(const Halvern::CrossPromo::IAd& ad) const
{
    return dynamic_cast<const Halvern::CrossPromo::Rewarded*>(&ad) != nullptr;
}

void RewardedMechanism::OnHouseAdHidden()
{
    // The copy of `prepared` holds on to the ad that ended, so the reward is read from that ad and
    // that ad is destroyed, whatever `prepared` holds by then. The reward check must come before
    // the destruction.
    AtEndOfFrame<RewardedMechanism>([ended = prepared](RewardedMechanism& self) {
        const auto* rewarded = dynamic_cast<const Halvern::CrossPromo::Rewarded*>(ended.get());
        if (rewarded != nullptr && rewarded->GrantReward()) {
            self.VideoSuccessEvent.Raise();
        } else {
            self.VideoCanceledEvent.Raise();
        }
        self.DestroyHouseAd(ended);
        self.PrepareHouseAd();
    });
}

void RewardedMechanism::OnHouseAdShowFailed()
{
    AtEndOfFrame<RewardedMechanism>([ended = prepared](RewardedMechanism& self) {
        self.VideoFailEvent.Raise(self.lastPlacement);
        self.DestroyHouseAd(ended);
        self.PrepareHouseAd();
    });
}

void RewardedMechanism::WaitBeforeFail()
{
    AtEndOfFrame<RewardedMechanism>([](RewardedMechanism& self) { self.VideoFailEvent.Raise(self.lastPlacement); });
}

}  // namespace Lx
