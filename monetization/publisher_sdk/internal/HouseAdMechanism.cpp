/*
 * Keeps at most one cross-promotion ad ready and shows it on request. Remote configuration sets
 * the interval and may trigger an early preparation; otherwise the ad is fetched when
 * `TakeOrPrepare` needs it. `prepared` and its four event connections are set and dropped
 * together.
 */
#include "monetization/publisher_sdk/internal/HouseAdMechanism.h"

#include <utility>

#include "engine/runtime/NumberText.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx::internal {

// Empty text means no value and leaves the interval alone, while unreadable text counts as 0: ""
// gives none, "abc" gives 0 and "5" gives 5.
std::optional<int> ParseHouseAdInterval(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    return Engine::NumberText::TryParseInt32(text).value_or(0);
}

void HouseAdMechanism::InitializeHouseAds()
{
    IFrameworkAccess& framework = LxSDK::Framework();
    if (const auto remote = framework.RemoteConfig()) {
        // A load that finished earlier is read at once; the handler below covers later ones.
        if (remote->IsRemoteConfigLoaded()) GetConfiguration();
        remote->RemoteConfigLoadingSucceeded().Connect(
            *this, [this](const Halvern::Firebase::IFirebaseRemoteConfig::Parameters&) { GetConfiguration(); });
    }
    framework.CoreWillDeinitialize().Connect(*this, [this] { DeinitializeCrossPromo(); });
}

void HouseAdMechanism::GetConfiguration()
{
    // Only ever switched on here: a later configuration without "TRUE" does not take it back.
    if (LxSDK::GetParameter(keys.possibleFirst) == "TRUE") firstNonCPFired = true;
    const std::optional<int> parsed = ParseHouseAdInterval(LxSDK::GetParameter(keys.interval));
    if (!parsed) return;
    interval = *parsed;
    // An interval of 0 skips this early preparation, yet `TakeOrPrepare` can still fetch an ad,
    // since `PrepareHouseAd` refuses only negative values.
    if (interval > 0 && !prepared && firstNonCPFired) PrepareHouseAd();
}

// The first provider stays; null or a second one is turned down with false.
bool HouseAdMechanism::KeepProvider(IAdsProvider* provider)
{
    if (provider == nullptr || adsProvider) return false;
    adsProvider = PartRef<IAdsProvider>(provider);
    return true;
}

Halvern::CrossPromo::IAd* HouseAdMechanism::TakeOrPrepare()
{
    // One that ended on screen is disposed and would refuse to show: a handler of its closing event may ask for
    // the next ad before the end of the frame forgets it.
    if (prepared && prepared->IsDisposed()) DestroyHouseAd();
    if (!prepared) PrepareHouseAd();
    return prepared.get();
}

void HouseAdMechanism::PrepareHouseAd()
{
    if (interval < 0 || prepared) return;
    const std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service = LxSDK::Framework().CrossPromo();
    std::shared_ptr<Halvern::CrossPromo::IAd> ad = service ? service->GetAd(adUnit) : nullptr;
    // `prepared` is set only after this test, so a refused ad never gets handlers.
    if (!ad || !Accepts(*ad)) return;
    prepared = std::move(ad);
    houseAdEvents = {prepared->Clicked().Connect(*this, [this] { OnHouseAdClicked(); }),
                     prepared->Shown().Connect(*this, [this] { OnHouseAdShown(); }),
                     prepared->Hidden().Connect(*this, [this] { OnHouseAdHidden(); }),
                     prepared->ShowFailed().Connect(*this, [this] { OnHouseAdShowFailed(); })};
}

void HouseAdMechanism::DestroyHouseAd()
{
    if (!prepared) return;
    // Disconnected before `Destroy`, so the ending ad can no longer reach this mechanism's
    // handlers.
    for (Engine::ScopedConnection& event : houseAdEvents)
        event.Disconnect();
    // Forgotten first: its `Destroy` may raise an event that asks for the next one.
    const std::shared_ptr<Halvern::CrossPromo::IAd> ended = std::exchange(prepared, nullptr);
    ended->Destroy();
}

void HouseAdMechanism::DestroyHouseAd(const std::shared_ptr<Halvern::CrossPromo::IAd>& ended)
{
    // A late request for an ad that has since been replaced leaves the newer one alone.
    if (prepared == ended) DestroyHouseAd();
}

bool HouseAdMechanism::ShowHouseAd()
{
    if (TakeOrPrepare() == nullptr) return false;
    normalAdsCounter = 0;
    const std::shared_ptr<Halvern::CrossPromo::IAd> shown = prepared;  // its events may replace the prepared one
    shown->Show();
    return true;
}

// `step` receives the mechanism as an argument after the wait, and is skipped if it was destroyed
// before the frame ended.
Engine::Routine HouseAdMechanism::StepAtEndOfFrame(Engine::Ref<HouseAdMechanism> self,
                                                   std::function<void(HouseAdMechanism&)> step)
{
    co_await Engine::EndOfFrame{};
    if (HouseAdMechanism* mechanism = self.Get()) step(*mechanism);
}

}  // namespace Lx::internal
