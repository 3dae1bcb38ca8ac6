#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Lx {

/// Shows the interstitials the game asks for and turns the mediation provider's answers into one set of events.
///
/// For now it shows mediated interstitials only: a request with no ready interstitial (or before the ads start)
/// fails at the end of the frame. The facade creates it on its child "InterstitialMechanism", forwards the game's
/// calls and republishes its events. Main thread.
class InterstitialMechanism final : public Engine::Behaviour {
public:
    Engine::Event<> InterstitialCloseEvent;                      ///< An interstitial closed.
    Engine::Event<const std::string&> InterstitialDisplayEvent;  ///< An interstitial started; its placement.
    Engine::Event<> InterstitialClickEvent;                      ///< An interstitial was clicked.
    Engine::Event<> InterstitialFailEvent;                       ///< No interstitial could be shown, or showing failed.

    /// Get ready; called by the facade right after creation.
    void Initialize();
    /// Set the mediation provider: the first non-null one is kept and its events are bound; later ones are ignored.
    void SetAdsProvider(IAdsProvider* provider);
    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }
    /// Return whether an interstitial can be shown at `placement`.
    [[nodiscard]] bool IsInterstitialReady(const std::string& placement);
    /// Show an interstitial at `placement`; `InterstitialFailEvent` at the end of the frame when none can be shown.
    void ShowInterstitial(const std::string& placement);
    /// Ask the provider to load an interstitial, when a provider is set.
    void StartCachingInterstitial();

private:
    static Engine::Routine WaitBeforeFail(Engine::Ref<InterstitialMechanism> self);

    std::string lastPlacement;
    PartRef<IAdsProvider> adsProvider;
};

}  // namespace Lx
