#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartRef.h"

namespace Lx::internal {

/// Return the house-ad interval that a setting's text gives: none for the empty text (the interval keeps its value),
/// else the whole number it reads as, and 0 for text that is not one.
[[nodiscard]] std::optional<int> ParseHouseAdInterval(const std::string& text);

/// What the rewarded and the interstitial mechanism share: the mediation provider, kept once the ads start, and the
/// house ads of one unit of the cross-promotion service mixed in by an interval.
///
/// Every `interval`-th show after a house ad is again a house ad (1: every show, whenever one can be prepared); 0
/// uses house ads only where the mediation has nothing; a negative interval never prepares one. At most one house ad
/// is prepared at a time, with its four events bound to the `OnHouseAd...` hooks; it goes when the framework stops.
/// The settings are read at `InitializeHouseAds` (when the remote configuration has loaded) and again at every
/// successful load. Main thread.
class HouseAdMechanism : public Engine::Behaviour {
public:
    /// The two settings of a mechanism.
    struct Keys {
        const char* possibleFirst;  ///< Exactly "TRUE": house ads may count as ready from the start.
        const char* interval;       ///< The house-ad interval, a whole number.
    };

    /// Return the mediation provider, or null before the ads start.
    [[nodiscard]] IAdsProvider* AdsProvider() const { return adsProvider.Get(); }
    /// Re-read the two settings through `LxSDK::GetParameter`: the first one may open readiness to house ads, an
    /// empty interval leaves it, and with an interval above 0 and readiness open a house ad is prepared now.
    void GetConfiguration();
    /// Destroy the prepared house ad.
    void DeinitializeCrossPromo() { DestroyHouseAd(); }
    /// Return the mediated ads shown since the last house ad.
    [[nodiscard]] int NormalAdsCounter() const { return normalAdsCounter; }
    /// Return the house-ad interval.
    [[nodiscard]] int HouseAdInterval() const { return interval; }
    /// Return the prepared house ad, or null.
    [[nodiscard]] const std::shared_ptr<Halvern::CrossPromo::IAd>& PreparedHouseAd() const { return prepared; }

protected:
    HouseAdMechanism(Halvern::CrossPromo::AdUnit adUnit, Keys keys) : adUnit(adUnit), keys(keys) {}

    /// Read the settings now when the remote configuration has loaded, follow its later loads, and destroy the house
    /// ad when the framework stops.
    void InitializeHouseAds();
    /// Keep `provider` when it is the first non-null one; return whether it was kept (its events are then the
    /// caller's to bind).
    bool KeepProvider(IAdsProvider* provider);
    /// Return the prepared house ad, preparing one when there is none (or the one kept has ended on screen); null
    /// when none can be had.
    Halvern::CrossPromo::IAd* TakeOrPrepare();
    /// Prepare a house ad: nothing with a negative interval or one already prepared, else the service's ad of the
    /// unit when it has one and `Accepts` it.
    void PrepareHouseAd();
    /// Remove the house ad's subscriptions, `Destroy` it and forget it; nothing when none is prepared.
    void DestroyHouseAd();
    /// Show the prepared house ad, or one prepared now, and start the count anew; return whether there was one.
    bool ShowHouseAd();
    /// Return whether this show is the interval's house-ad turn.
    [[nodiscard]] bool IsIntervalTurn() const { return interval > 0 && normalAdsCounter + 1 >= interval; }
    /// Run `step(mechanism)` at the end of the frame, unless the mechanism is gone by then; `Self` is the caller's
    /// class. The step is a routine's: it reaches the mechanism through its argument, never through a captured `this`.
    template <class Self, class Step>
    void AtEndOfFrame(Step step)
    {
        StartRoutine(StepAtEndOfFrame(
            *this, [step = std::move(step)](HouseAdMechanism& mechanism) { step(static_cast<Self&>(mechanism)); }));
    }
    /// `DestroyHouseAd` when the prepared house ad is still `ended`: a handler of its closing event may have moved on
    /// to the next one.
    void DestroyHouseAd(const std::shared_ptr<Halvern::CrossPromo::IAd>& ended);

    /// Return whether an ad of the unit may be kept (a rewarded mechanism keeps only rewarded ads).
    [[nodiscard]] virtual bool Accepts(const Halvern::CrossPromo::IAd& ad) const = 0;
    /// The prepared house ad was clicked.
    virtual void OnHouseAdClicked() = 0;
    /// The prepared house ad is on screen.
    virtual void OnHouseAdShown() = 0;
    /// The prepared house ad left the screen.
    virtual void OnHouseAdHidden() = 0;
    /// The prepared house ad could not be shown.
    virtual void OnHouseAdShowFailed() = 0;

    int normalAdsCounter = 0;      ///< Mediated ads shown since the last house ad.
    int interval = 0;              ///< The house-ad interval.
    std::string lastPlacement;     ///< The placement of the last show request.
    bool firstNonCPFired = false;  ///< House ads may be reported ready.
    PartRef<IAdsProvider> adsProvider;
    std::shared_ptr<Halvern::CrossPromo::IAd> prepared;  ///< The prepared house ad, or null.

private:
    static Engine::Routine StepAtEndOfFrame(Engine::Ref<HouseAdMechanism> self,
                                            std::function<void(HouseAdMechanism&)> step);

    Halvern::CrossPromo::AdUnit adUnit;
    Keys keys;
    std::array<Engine::ScopedConnection, 4> houseAdEvents;
};

}  // namespace Lx::internal
