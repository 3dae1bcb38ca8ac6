#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Game {

class Upgrade;

/// The button of one upgrade of the kit (see LevelManager.h): its name with the effect, its level, its price (or
/// "MAX"), and either the price or a rewarded-video icon. A press buys the next level when the player can afford it
/// and no video is offered; while the video is offered a press does nothing (the kit plays no video).
///
/// It follows the balance: `Init` subscribes `Refresh` to the money's change event for as long as the button
/// lives, replacing an earlier `Init`'s subscription. Its animator takes the bool "Available" (the affordability
/// bubble) and the trigger "Buy". Main thread.
class UIUpgrade final : public Engine::Behaviour {
public:
    /// Shown as the price once `maxLevel` is reached.
    static constexpr const char* kMaxText = "MAX";
    /// Prefix of the preference counting the checks in a row that found the upgrade affordable, followed by its id
    /// and `kBubbleKeySuffix`.
    static constexpr const char* kBubbleKeyPrefix = "bubble.";
    static constexpr const char* kBubbleKeySuffix = ".affordable";
    /// The animator's parameters.
    static constexpr const char* kAvailableBool = "Available";
    static constexpr const char* kBuyTrigger = "Buy";

    Engine::Ref<Upgrade> upgrade;                  ///< Set by `Init`.
    Engine::Ref<Engine::Button> buyButton;         ///< Buys the next level.
    Engine::Ref<Engine::Text> upgradeName;         ///< The display name and the effect.
    Engine::Ref<Engine::Text> level;               ///< "Level " + (level + 1).
    Engine::Ref<Engine::Text> price;               ///< The cost with 2 decimals, or "MAX".
    Engine::Ref<Engine::Image> rvIcon;             ///< Shown while a rewarded video is offered in place of the price.
    Engine::Ref<Engine::ParticleSystem> particle;  ///< Played on a purchase.
    double lastUpgradePrice = 0;                   ///< The money taken by the last purchase.
    Engine::Ref<Engine::Animator> anim;            ///< Its animator, taken when it is created.

    /// Take the animator, hide the video icon, keep `target`, give every recolourable widget below (inactive ones
    /// too) the upgrade's colour as base colour, make the buy press the one click action added by code, refresh,
    /// and follow the balance.
    void Init(Upgrade& target);
    /// Show the upgrade: offer or price, texts, and the available or unavailable look; nothing without an upgrade.
    virtual void Refresh();
    /// Set "Available" to whether the player can afford the next level.
    void ConsiderBubble();
    /// Count one more affordable check in the bubble preference when affordable, then `ConsiderBubble`.
    void ConsiderBubbleProgress();
    /// Show the video icon in place of the price.
    void OfferRV();
    /// Hide the video icon and show the price.
    void CancelOfferRV();
    /// Return whether the video icon shows.
    [[nodiscard]] bool IsRVOffered() const;
    /// Give the active recolourable widgets below their base colours.
    void ColorAvailable();
    /// Set "Available" false and give the active recolourable widgets below their alternate look.
    void ColorUnavailable();
    /// After a purchase: withdraw the offer, cool the upgrade's heat, trigger "Buy", play the particles, a light
    /// haptic pulse, "Available" false, reset the bubble count, refresh.
    void CompletePurchase();

    /// Return the bubble preference key of `id`.
    [[nodiscard]] static std::string BubbleKey(const std::string& id);

protected:
    /// Take the animator.
    void Awake() override;
    /// Consider the bubble.
    void Start() override;
    /// Refresh and consider the bubble.
    void OnEnable() override;

private:
    void Buy();
    [[nodiscard]] bool CanAfford() const;
    void Recolor(bool alternate);

    EventSubscription moneyChanged;  // bound to *this; replaced by a second `Init`
};

}  // namespace Game
