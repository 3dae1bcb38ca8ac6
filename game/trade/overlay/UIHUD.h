#pragma once

#include <cstdint>
#include <string>

#include "engine/Connection.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/hooks/IHud.h"
#include "game/foundation/events/MulticastEvent.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

// The main overlay
// ================
//
// `UIHUD` is the overlay of the shop scene: the money counter and the buttons to the binder, the skin shop, the
// achievements, the fortune wheel and the settings, plus the cross-promotion square. The shop's stages and screens
// show and hide its parts through six animator bools: "ShowMoney", "ShopButton", "BinderButton",
// "AchievementButton", "WheelButton" and "SettingsButton" (`OverlayAnimator` builds the controller that reacts to
// them). The skin-shop button shows only once the first-trade tutorial is complete.
//
// Every frame it runs the free wheel spin's countdown over the shared spin state (`SpinState`): the time left on the
// wheel button, or "SPIN!" once the spin is due, raising `OnWheelSpinBecameFree` once per countdown. The wheel button
// is enabled while the player owns a saved card and the remote switch "useWheelSpin" is on, and is interactable
// while the spin is due or, during a countdown, while the extra spin of the cooldown is unused; it reacts only when
// both hold.
//
// The cross-promotion square (`UpwardHook<ICrossPromoSquare>`, none by default) shows its ad once the publisher SDK has
// begun its initialization.
//
// Remote switches: "useWheelSpin" shows the wheel button; "uselevelProgressionMode" places the skin-shop button
// (card-set mode: under `shopButtonProgressHolder`; otherwise third in `buttonLayoutGroup`). Main thread.

/// The shop scene's main overlay: money, buttons, and the free-spin countdown.
class UIHUD final : public UIBaseScreen, public IHud {
public:
    using UIBaseScreen::Show;

    /// The text of the wheel button once the free spin is due.
    static constexpr const char* kSpinText = "SPIN!";
    /// The remote switches read at every use.
    static constexpr const char* kUseWheelSpin = "useWheelSpin";
    static constexpr const char* kUseLevelProgressionMode = "uselevelProgressionMode";

    Engine::Ref<Engine::Button> wheelSpinButton;              ///< Opens the fortune wheel.
    Engine::Ref<Engine::Text> wheelSpinText;                  ///< The countdown or "SPIN!".
    Engine::Ref<Engine::Button> shopButton;                   ///< Opens the skin shop.
    Engine::Ref<Engine::Transform> buttonLayoutGroup;         ///< The row of overlay buttons.
    Engine::Ref<Engine::Transform> shopButtonProgressHolder;  ///< The skin-shop button's place in card-set mode.

    /// The overlay while its object lives; set when it is created.
    static inline Engine::InstanceSlot<UIHUD> instance;

    /// Return whether the free spin is available (`SpinState.spinIsFree`).
    [[nodiscard]] static bool& spinIsFree();
    /// Raised once when the countdown reaches zero (`SpinState.OnWheelSpinBecameFree`).
    [[nodiscard]] static MulticastEvent<>& OnWheelSpinBecameFree();
    /// Return the stored time of the next free spin, local ticks as decimal text ("0" when missing).
    [[nodiscard]] static std::string nextSpinTime();
    /// Store the time of the next free spin (the fortune wheel writes it).
    static void SetNextSpinTime(const std::string& ticksText);

    /// Register the overlay as the cards' `UpwardHook<IHud>`: the loaded shop scene's overlay, none while there is
    /// none. The game scene's builder calls it.
    static void RegisterHook();

    /// Set the animator bool "ShowMoney".
    void ShowMoney(bool on) override;
    /// Set "ShopButton", only once the first-trade tutorial is complete; before that nothing changes.
    void ShowShopButton(bool on) override;
    /// Set "BinderButton", then recount the binder's owned sleeves (`Binder.RefreshSleevesForCount`).
    void ShowBinderButton(bool on) override;
    /// Set "AchievementButton".
    void ShowAchievementButton(bool on) override;
    /// Set "WheelButton".
    void ShowWheelButton(bool on) override;
    /// Set "SettingsButton".
    void ShowSettings(bool on) override;

protected:
    /// Publish `instance`, then the base screen's creation.
    void OnCreated() override;
    /// Show the wheel button by "useWheelSpin", place the skin-shop button, and show the cross-promotion square's ad
    /// now when the publisher SDK has begun its initialization, else when it begins (a wait released with the
    /// overlay).
    void Start() override;
    /// Follow the saved cards and the free-spin countdown.
    void Update() override;

private:
    void SetFlag(const char* flag, bool on) const;
    void PlaceShopButton() const;
    void UpdateWheelSpin() const;
    void SetWheelInteractable(bool on) const;
    void SetWheelText(const std::string& text) const;
    static void ShowCrossPromoAd();

    Engine::Connection initializationStarted;  // bound to *this: dropped when the overlay is destroyed
};

}  // namespace Game
