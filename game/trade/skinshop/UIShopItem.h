#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/trade/skinshop/ShopManager.h"

namespace Game {

/// One tile of the skin shop: shows its skin's icon; a click (bound in the tile template to `SelectHero`) shows that
/// skin on the screen. It refreshes whenever the money changes, from its start for as long as it lives. Main thread.
class UIShopItem final : public Engine::Behaviour {
public:
    using Skin = SkinManager::Skin;

    Engine::Ref<Engine::Image> background;         ///< Carried for the scene.
    Engine::Ref<Engine::GameObject> lockedBorder;  ///< Carried for the scene.
    Engine::Ref<Engine::Image> icon;               ///< Shows `skin.icon`.
    Engine::Ref<Engine::GameObject> newMarker;     ///< Carried for the scene.
    Engine::Ref<Engine::GameObject> HelperIcon;    ///< Hidden once the tile's onboarding skin is bought.

    std::optional<ShopManager::ShopSet> shopSet;  ///< The set the tile belongs to.
    std::optional<Skin> skin;                     ///< The skin the tile shows.
    bool forceShowSkin = false;                   ///< Carried, not read.
    std::optional<Skin::SkinType> skinObject;     ///< The type of the skin's list (`SkinManager::GetSkinnedObject`).
    bool selectWhenShopOpens = false;             ///< Set by the screen when it builds the tile.
    bool shouldForceShowOutfit = false;           ///< From the template: the screen opens on this tile's skin.

    /// The tile's click: take the skin's list when missing, show the tile's set and skin on the skin shop
    /// (`UIShop::SetShopSet`), refresh.
    void SelectHero();
    /// Take the list of the set's type and show the skin's icon.
    void Refresh();
    /// Set the set and the skin, then refresh.
    void SetItem(const ShopManager::ShopSet& set, const Skin& shown);

protected:
    /// Follow the money's changes.
    void Start() override;
};

}  // namespace Game
