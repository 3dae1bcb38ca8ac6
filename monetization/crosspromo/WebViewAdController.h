#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Lifetime.h"
#include "engine/runtime/Guid.h"
#include "framework/core/Log.h"
#include "monetization/crosspromo/AdUnitControllerBase.h"
#include "monetization/crosspromo/IAdUnitHost.h"
#include "monetization/crosspromo/internal/WebViewAdEvents.h"

namespace Halvern::CrossPromo {

/// The common controller of a unit shown through the Android web view (banner, interstitial, rewarded): hands out
/// the placement's ready creative (host page and creative both downloaded) as a new `Ad` with a fresh GUID, and keeps
/// every ad it handed out by identifier until the web view ends it, so that the web view's events, which carry only
/// the identifier, find their ad.
///
/// The program has one controller of each unit, shared (`Shared`) between its `Initialize` and `Deinitialize`: the
/// web view's listener reaches it through a static handler. `Ad` names its unit as `Ad::kAdUnit` and is made from
/// (identifier, host page path, creative path, info, host, controller life). Main thread.
template <class Ad>
class WebViewAdController : public AdUnitControllerBase {
public:
    /// The ad class the controller hands out.
    using AdType = Ad;

    /// Make the controller served by `host`, which outlives it.
    explicit WebViewAdController(IAdUnitHost& host) : AdUnitControllerBase(host) {}
    ~WebViewAdController() override
    {
        if (shared == this) shared = nullptr;
    }

    [[nodiscard]] AdUnit SupportedAdUnit() const override { return Ad::kAdUnit; }
    /// Become the shared controller of the unit.
    void Initialize() override { shared = this; }
    /// Stop being the shared controller; events that arrive from now on are refused with an error line.
    void Deinitialize() override
    {
        if (shared == this) shared = nullptr;
    }
    /// Return a new ad of the placement's next ready creative, kept until the web view ends it; null unless a
    /// waterfall arrived, the placement has a queue and a creative with its host page is ready.
    [[nodiscard]] std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override
    {
        const std::shared_ptr<AdData> element = GetNextReadyElement(placement, true, true);
        if (!element) return nullptr;
        auto ad = std::make_shared<Ad>(::Engine::Guid::NewGuid().ToString(), element->LocalHostAssetUrl(),
                                       element->LocalContentAssetUrl(), element->ToDisplayedAdInfo(placement), Host(),
                                       lifetime.Watch());
        activeAds[ad->Identifier()] = ad;
        return ad;
    }
    /// Return the ad `adId` among those handed out and not yet ended, or null.
    [[nodiscard]] std::shared_ptr<Ad> Find(const std::string& adId) const
    {
        const auto found = activeAds.find(adId);
        return found == activeAds.end() ? nullptr : found->second;
    }
    /// Return how many ads were handed out and not yet ended.
    [[nodiscard]] std::size_t ActiveAdCount() const { return activeAds.size(); }

protected:
    /// Return the shared controller of the unit, or null outside its `Initialize` and `Deinitialize`.
    [[nodiscard]] static WebViewAdController* Shared() { return shared; }
    /// Forget the ad `adId`: the web view has ended it.
    void Forget(const std::string& adId) { activeAds.erase(adId); }
    /// Return the ad `adId`, or log the warning "Received <what> event for <unit> which is no longer available." and
    /// return null; `what` is "a 'clicked'", "a 'hidden'" or "an 'executed'".
    [[nodiscard]] std::shared_ptr<Ad> FindOrWarn(const std::string& adId, std::string_view what,
                                                 std::string_view unit) const
    {
        std::shared_ptr<Ad> ad = Find(adId);
        if (!ad) {
            HALVERN_LOG.Warning("Received " + std::string(what) + " event for " + std::string(unit) +
                                " which is no longer available.");
        }
        return ad;
    }

    /// Return the route of "click" of a full-screen unit named `unit`: the ad's click, or the 'clicked' warning.
    [[nodiscard]] static internal::WebViewEventRoute ClickRoute(WebViewAdController* controller, std::string_view unit)
    {
        return {"click", [controller, unit](const std::string& adId, const std::string&) {
                    if (const std::shared_ptr<Ad> ad = controller->FindOrWarn(adId, "a 'clicked'", unit)) ad->Click();
                }};
    }
    /// Return the route of "shown" of a full-screen unit named `unit`: whether the ad could be shown, passed to it,
    /// or the 'executed' warning.
    [[nodiscard]] static internal::WebViewEventRoute ShownRoute(WebViewAdController* controller, std::string_view unit)
    {
        return {"shown", [controller, unit](const std::string& adId, const std::string& data) {
                    if (const std::shared_ptr<Ad> ad = controller->FindOrWarn(adId, "an 'executed'", unit))
                        ad->OnAdExecuted(internal::ParseEventFlag(data));
                }};
    }

private:
    static inline WebViewAdController* shared = nullptr;  // the program's one controller of the unit

    std::map<std::string, std::shared_ptr<Ad>, std::less<>> activeAds;
    ::Engine::Lifetime lifetime;  // last: the ads handed out stop calling the service once it ends
};

}  // namespace Halvern::CrossPromo
