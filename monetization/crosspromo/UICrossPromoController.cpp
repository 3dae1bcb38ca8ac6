/*
 * Runs the shop square from ask to hide. `Awake` prepares the render target and the shop-shown
 * connection; each ask then goes through `ShowAd`, which checks review mode, the service and the
 * remote switch before it lets a square play. Every way out without a square, and the square's own
 * hide callback, ends in `HideElementDisplayingAdHandler`, so the current square and the object's
 * visibility are cleared together. A flag shared by all controllers stops the shop-shown event
 * from asking again once a square has shown in this run.
 */
#include "monetization/crosspromo/UICrossPromoController.h"

#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RuntimePlatform.h"
#include "engine/ui/RawImage.h"
#include "engine/world/RenderTexture.h"
#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/EmbeddedSquare.h"

namespace Halvern::CrossPromo {

namespace {

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}

// Whether a square was shown in this engine run; forgotten when the run ends (one run is one launch).
struct SharedShown {
    bool shown = false;
    bool resetRegistered = false;
};

SharedShown& Shared()
{
    static SharedShown shared;
    // The hook is registered once per run: the reset it performs also clears `resetRegistered`, so
    // the next run registers its own. Outside a run no hook is added.
    if (!shared.resetRegistered && ::Engine::IsRunning()) {
        shared.resetRegistered = true;
        ::Engine::OnShutdown([] { Shared() = SharedShown{}; });
    }
    return shared;
}

}  // namespace

bool UICrossPromoController::AdsShown()
{
    return Shared().shown;
}

void UICrossPromoController::Awake()
{
    // `game` must be wired before the object awakes, because the rest of the setup reads it.
    if (!game) {
        HALVERN_LOG.Error("UICrossPromoController on '" + gameObject().name + "' has no game facts; disabled.");
        enabled = false;
        gameObject().SetActive(false);
        return;
    }
    instance = *this;
    CreateTexture();
    // Review mode is read once here for the connection: an object that awakes in review mode does
    // not follow the event later either.
    if (!game->ReviewMode()) shopShown = game->ShopShown().Connect(*this, [this] { ShowObject(); });
    gameObject().SetActive(false);
}

void UICrossPromoController::OnDestroy()
{
    ::Engine::RenderTexture::ReleaseTemporary(renderTexture);
    shopShown.Disconnect();
}

void UICrossPromoController::CreateTexture()
{
    ::Engine::RenderTexture::ReleaseTemporary(renderTexture);
    // Colour only: a video frame needs neither depth nor anti-aliasing, and what is not stored takes no memory.
    renderTexture = ::Engine::RenderTexture::GetTemporary(::Engine::RenderTextureDescriptor{
        .width = renderTextureResolution,
        .height = renderTextureResolution,
        .depthBufferBits = 0,
        .sRGB = false,
        .msaaSamples = 1,
        .memorylessDepth = true,
        .memorylessMsaa = true,
    });
    // The image is given the new target each time, since the previous one has just been released.
    if (::Engine::RawImage* image = adSquare.Get()) image->texture = renderTexture;
}

std::shared_ptr<CrossPromoService> UICrossPromoController::Service() const
{
    // A wired finder replaces the framework's lookup entirely, even when it returns null.
    return findService ? findService() : Core::GetService<CrossPromoService>();
}

void UICrossPromoController::Track(const char* event, Firebase::AnalyticsParameters parameters)
{
    parameters.emplace("platform", std::string(::Engine::RuntimePlatformName(::Engine::Application::platform())));
    game->TrackEvent(event, parameters);
}

void UICrossPromoController::ShowObject()
{
    if (!game) return;
    if (!game->ReviewMode() && game->AdsInitializationStarted()) gameObject().SetActive(true);
    // Once per call: read as a loop it would never end while no creative is ready.
    if (!AdsShown()) ShowAd();
}

void UICrossPromoController::ShowAd()
{
    if (!game) return;
    if (game->ReviewMode()) {
        HideElement();
        return;
    }
    Track("cross_promo_attempt");
    const std::shared_ptr<CrossPromoService> service = Service();
    if (!service || !service->IsInitialized()) {
        Track("cross_promo_core_not_initialised");
        HideElement();
        return;
    }
    // This has to come before the new square is stored: the callback resets `currentAd` and would
    // otherwise drop the new one.
    if (currentAd) currentAd->Hide();  // its callback forgets it and hides the object

    // Read afresh at each ask, so a changed remote value counts from the next one; an absent value
    // lets squares show.
    tovixActive = game->GetRemoteSwitch(kTovixActiveKey, true);
    // The square is fetched even with the switch off, which lets the failure event tell a
    // switched-off square from a missing one.
    currentAd = service->GetAd<EmbeddedSquare>();
    if (currentAd && tovixActive) {
        if (game->ShopScreenActive()) gameObject().SetActive(true);
        Track("cross_promo_ad_fetched");
        // The square may outlive this object (the scene unloads while it plays): its callback checks first.
        currentAd->Show(renderTexture, &gameObject(),
                        [self = ::Engine::Ref<UICrossPromoController>(*this)](EmbeddedSquare& ad) {
                            if (UICrossPromoController* controller = self.Get())
                                controller->HideElementDisplayingAdHandler(&ad);
                        });
        // Set only on success, so after a failed ask the next shop-shown event tries again.
        Shared().shown = true;
        return;
    }
    // Taken before `HideElement`, which clears `currentAd`. A ready square with the switch off
    // reports "fetched" and "False"; no square with it on reports "null" and "True".
    const char* fetched = currentAd ? "fetched" : "null";
    HideElement();
    Track("cross_promo_ad_fail", {{"current_ad", std::string(fetched)},
                                  {"review_mode", std::string(TrueOrFalse(game->ReviewMode()))},
                                  {"tovix_active", std::string(TrueOrFalse(tovixActive))}});
}

void UICrossPromoController::HideAd()
{
    if (currentAd) currentAd->Hide();
}

void UICrossPromoController::HideElementDisplayingAdHandler(EmbeddedSquare* ad)
{
    (void)ad;  // whichever square hid, the controller has none now
    // Dropping the square here also makes later taps and `HideAd` calls do nothing until the next
    // successful ask.
    currentAd.reset();
    gameObject().SetActive(false);
}

void UICrossPromoController::OnPointerClick(::Engine::PointerEventData& eventData)
{
    (void)eventData;
    if (currentAd) currentAd->Click();
}

}  // namespace Halvern::CrossPromo
