#pragma once

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "monetization/crosspromo/IShopSquareGame.h"

namespace Engine {
class RawImage;
class RenderTexture;
}  // namespace Engine

// The shop's cross-promotion square
// =================================
//
// A square image of the pack shop that plays house videos: the controller takes an embedded square from the
// cross-promotion service, lets it play into its own render target (shown by `adSquare`, with the controller's
// object as the video player's host), forwards taps to it and reports each attempt to analytics. Its object is
// hidden at rest. The shop-shown event shows it (once the publisher SDK has begun its initialization, outside review
// mode) and, until a square has been shown in this run, asks for one; the main overlay asks for one when it starts;
// the binder and the pack shop's buy button hide the object for a while. When the square runs out of creatives or
// hides, the object is hidden again and waits for the next ask.
//
// The game's facts (review mode, the publisher SDK's start, the shop screen, remote switches, analytics, the
// shop-shown event) come through `game`, which the program wires. The analytics events carry "platform", the
// engine's platform name: "cross_promo_attempt" at every ask outside review mode, "cross_promo_core_not_initialised"
// when the service has not started, "cross_promo_ad_fetched" when a square shows, and "cross_promo_ad_fail" (with
// "current_ad" "fetched" or "null", "review_mode" and "tovix_active" as "True" or "False") when there is no square
// or the remote switch "tovix_active" is off. Main thread.

namespace Halvern::CrossPromo {

class CrossPromoService;
class EmbeddedSquare;

/// The scene object of the shop screen that shows house videos in a square image.
class UICrossPromoController final : public ::Engine::Behaviour, public ::Engine::IPointerClickHandler {
public:
    /// The remote switch that lets house squares show.
    static constexpr const char* kTovixActiveKey = "tovix_active";
    /// Default side of the render target, in pixels.
    static constexpr int kDefaultRenderTextureResolution = 512;

    /// The controller while its object lives, published when it is created.
    static inline ::Engine::InstanceSlot<UICrossPromoController> instance;

    std::shared_ptr<IShopSquareGame> game;  ///< Wiring: the game's facts; without it the controller disables itself.
    ::Engine::Ref<::Engine::RawImage> adSquare;                     ///< Wiring: shows the render target; may be none.
    int renderTextureResolution = kDefaultRenderTextureResolution;  ///< Side of the render target, in pixels.
    /// Finds the service to ask; empty: the framework's running one (`Core::GetService`).
    std::function<std::shared_ptr<CrossPromoService>()> findService;

    /// Return whether a square has been shown in this engine run.
    [[nodiscard]] static bool AdsShown();

    /// Show the object (outside review mode, once the publisher SDK has begun its initialization), then ask for a
    /// square once while none has been shown in this run.
    void ShowObject();
    /// Ask the service for a square and show it, or hide the object when there is none (see the top of the file).
    void ShowAd();
    /// Hide the current square, if there is one.
    void HideAd();
    /// Forget the current square and hide the object: the square's callback when it hides.
    void HideElementDisplayingAdHandler(EmbeddedSquare* ad);
    /// The same without a square.
    void HideElement() { HideElementDisplayingAdHandler(nullptr); }
    /// Release the render target, make a new one of `renderTextureResolution` and put it on `adSquare`.
    void CreateTexture();
    /// Forward a tap to the current square; ignored without one.
    void OnPointerClick(::Engine::PointerEventData& eventData) override;

    /// Return the current square, or null.
    [[nodiscard]] EmbeddedSquare* CurrentAd() const { return currentAd.get(); }
    /// Return the render target, or null before creation.
    [[nodiscard]] const std::shared_ptr<::Engine::RenderTexture>& RenderTexture() const { return renderTexture; }
    /// Return the last value read of the remote switch "tovix_active" (true until read).
    [[nodiscard]] bool TovixActive() const { return tovixActive; }

protected:
    /// Publish, make the render target, follow the shop-shown event outside review mode, hide the object.
    void Awake() override;
    /// Release the render target and stop following the shop-shown event.
    void OnDestroy() override;

private:
    void Track(const char* event, Firebase::AnalyticsParameters parameters = {});
    [[nodiscard]] std::shared_ptr<CrossPromoService> Service() const;

    std::shared_ptr<::Engine::RenderTexture> renderTexture;
    std::shared_ptr<EmbeddedSquare> currentAd;
    bool tovixActive = true;
    ::Engine::Connection shopShown;
};

}  // namespace Halvern::CrossPromo
