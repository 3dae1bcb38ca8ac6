#pragma once

#include <string>

#include "engine/Event.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/internal/HouseAdMechanism.h"

namespace Lx {

/// Decides, for each interstitial the game asks for, whether the mediation provider's interstitial or a house
/// interstitial of the cross-promotion service is shown, and turns both into one set of events.
///
/// House interstitials come in by the interval "TovixInterstitialInterval" (every n-th show after a house one; 0:
/// only when the mediation has none ready; negative: never) and stand in when the mediation has none. They count as
/// ready only once the interval has shown one, or from the start with "CpInterstitialPossibleFirst" "TRUE". A banner
/// on screen when a house interstitial starts makes way and comes back with its close; the close and a failure to
/// show are reported one frame later, and the next house interstitial is prepared only when one is asked for. A
/// request that nothing can serve fails one frame later, never inside the call. The facade creates it on its child
/// "InterstitialMechanism", forwards the game's calls and republishes its events. Main thread.
class InterstitialMechanism final : public internal::HouseAdMechanism {
public:
    /// Exactly "TRUE": house interstitials count as ready before the first interval turn.
    static constexpr const char* kPossibleFirstKey = "CpInterstitialPossibleFirst";
    /// The house-ad interval.
    static constexpr const char* kIntervalKey = "TovixInterstitialInterval";

    Engine::Event<> InterstitialCloseEvent;                      ///< An interstitial closed.
    Engine::Event<const std::string&> InterstitialDisplayEvent;  ///< An interstitial started; its placement.
    Engine::Event<> InterstitialClickEvent;                      ///< An interstitial was clicked.
    Engine::Event<> InterstitialFailEvent;                       ///< No interstitial could be shown, or showing failed.

    InterstitialMechanism();

    /// Read the settings when the remote configuration has loaded, and follow its loads and the framework's stop;
    /// called by the facade right after creation.
    void Initialize() { InitializeHouseAds(); }
    /// Set the mediation provider: the first non-null one is kept and its events are bound; later ones are ignored.
    void SetAdsProvider(IAdsProvider* provider);
    /// Return whether an interstitial can be shown at `placement`: the mediation's, or, once house interstitials
    /// count as ready, a house one (prepared now when none is).
    [[nodiscard]] bool IsInterstitialReady(const std::string& placement);
    /// Show an interstitial at `placement`, house or mediated; the outcome comes only through the events.
    void ShowInterstitial(const std::string& placement);
    /// Ask the provider to load an interstitial, when a provider is set.
    void StartCachingInterstitial();
    /// Return whether a house interstitial is prepared, preparing one when none is.
    [[nodiscard]] bool IsCpInterstitalReady() { return TakeOrPrepare() != nullptr; }
    /// Return whether the banner was hidden for a house interstitial and comes back when it closes.
    [[nodiscard]] bool ShowBannerAgain() const { return showBannerAgain; }

protected:
    [[nodiscard]] bool Accepts(const Halvern::CrossPromo::IAd&) const override { return true; }
    void OnHouseAdClicked() override { InterstitialClickEvent.Raise(); }
    void OnHouseAdShown() override;
    void OnHouseAdHidden() override;
    void OnHouseAdShowFailed() override;

private:
    void OnInterstitialClose();
    void BannerBack();
    void WaitBeforeFail();

    bool showBannerAgain = false;
};

}  // namespace Lx
