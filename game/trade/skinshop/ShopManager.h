#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "game/foundation/events/MulticastEvent.h"
#include "game/trade/skins/SkinManager.h"

namespace Game {

/// The skin shop's scene component: the shop sets (one per skin type, each with the template of its display model),
/// the one display model it creates, and the record of which skins the shop has shown ("<Type>_<ID>", int, 1 once
/// shown as the first skin of a set). `onChangeSkin` carries a newly active skin to every non-opponent
/// `CharacterSkin` of the game. Main thread.
class ShopManager final : public Engine::Behaviour {
public:
    using Skin = SkinManager::Skin;

    /// One set of the shop: a skin type and the template of the model that shows its skins.
    struct ShopSet {
        Skin::SkinType skinType = Skin::SkinType::HAND;
        std::shared_ptr<Engine::Template> displayModel;  ///< Its `CharacterSkin`s are display models.

        /// Return whether `skin` is a COINS skin the player does not own and can afford (`Currencies.money`).
        [[nodiscard]] bool CanAffordSkin(const Skin& skin) const;
        /// Return whether the shop has shown `skin`: "<Type>_<ID>" holds 1.
        [[nodiscard]] bool ShownInShop(const Skin& skin) const;
        /// Store that the shop has shown `skin`.
        void ShowInShop(const Skin& skin) const;
        /// Return whether `skin` has not been shown and is an ADS skin or an affordable COINS skin.
        [[nodiscard]] bool IsOutfitNewlyAvailable(const Skin& skin) const;
        /// Return whether `skin` is owned and newly available: only an owned ADS skin not shown yet.
        [[nodiscard]] bool IsNew(const Skin& skin) const;
    };

    /// The manager of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<ShopManager> instance;

    /// Raised with the skin the shop makes active; starts with an empty handler. Lives for the engine run.
    [[nodiscard]] static MulticastEvent<const Skin&>& onChangeSkin();

    std::vector<ShopSet> shopSets;                        ///< The order in which the screen steps through them.
    Engine::Ref<Engine::Transform> DisplayModelPos;       ///< Where the display model is created.
    Engine::Ref<Engine::GameObject> currentDisplayModel;  ///< The created display model, or none.

    /// Return the first set of `type`, or null. Valid while `shopSets` is unchanged.
    [[nodiscard]] const ShopSet* FirstSet(Skin::SkinType type) const;
    /// Create the display model when there is none, from the first set of `type`: a child of `DisplayModelPos` at
    /// its position, turned 180 degrees about the vertical axis. The first model stays for the life of the scene.
    void Refresh(Skin::SkinType type);
    /// Call `CharacterSkin::SetSkin` with `skin` on every `CharacterSkin` of the display model.
    void SelectDisplayModel(const Skin& skin) const;

protected:
    /// Publish `instance`.
    void Awake() override;
};

}  // namespace Game
