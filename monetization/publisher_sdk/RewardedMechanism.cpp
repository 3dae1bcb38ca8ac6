#include "monetization/publisher_sdk/RewardedMechanism.h"

namespace Lx {

void RewardedMechanism::Initialize() {}

void RewardedMechanism::SetAdsProvider(IAdsProvider* provider)
{
    if (provider == nullptr || adsProvider) return;
    adsProvider = PartRef<IAdsProvider>(provider);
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
    static_cast<void>(withCP);  // house rewarded ads are not mixed in yet
    IAdsProvider* provider = adsProvider.Get();
    return provider != nullptr && provider->IsVideoAvailable(placement);
}

void RewardedMechanism::ShowRewarded(const std::string& placement)
{
    lastPlacement = placement;
    IAdsProvider* provider = adsProvider.Get();
    if (provider == nullptr || !provider->IsVideoAvailable(placement)) {
        StartRoutine(WaitBeforeFail(*this));
        return;
    }
    provider->ShowVideo(placement);
}

bool RewardedMechanism::IsRewardedShowed() const
{
    IAdsProvider* provider = adsProvider.Get();
    return provider != nullptr && provider->IsVideoShowed();
}

Engine::Routine RewardedMechanism::WaitBeforeFail(Engine::Ref<RewardedMechanism> self)
{
    co_await Engine::EndOfFrame{};
    if (RewardedMechanism* mechanism = self.Get()) mechanism->VideoFailEvent.Raise(mechanism->lastPlacement);
}

}  // namespace Lx
