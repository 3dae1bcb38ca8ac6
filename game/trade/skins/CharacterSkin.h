#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/trade/skins/SkinManager.h"

namespace Game {

/// Puts the right skin's material on a hand or card model: the player's active skin, the skin chosen in the skin
/// shop (display model), or the opponent's rolled skin.
///
/// The model's renderer is the first skinned mesh renderer of the object or its children, else the first plain
/// mesh renderer; a HAND skin replaces its material, a CARD skin only its second material (index 1, the card back).
/// A model without renderers is left as it is.
///
/// Created, it follows exactly one event for as long as it lives: an opponent's model (not a display model)
/// `SkinManager::onOpponentSkinChanged`, every other model `ShopManager::onChangeSkin`. Started, a player's model
/// applies the active skin of its type on the scheduler's next pass (`CInvoker`, delay 0, empty id), an opponent's
/// model applies the opponent's skin at once, and a display model waits for the shop. Main thread.
class CharacterSkin final : public Engine::Behaviour {
public:
    using SkinType = SkinManager::Skin::SkinType;

    SkinType skinType = SkinType::HAND;  ///< The list this model takes its skin from.
    bool isDisplayModel = false;         ///< The skin shop's display model: shows any skin, owned or not.
    bool isOpponent = false;             ///< The trade opponent's model: shows its rolled skin, owned or not.

    CharacterSkin() = default;
    /// Make a component with its settings, for builders that add it inside a frame (it wakes at once there).
    CharacterSkin(SkinType skinType, bool isDisplayModel, bool isOpponent);

    /// Add a `CharacterSkin` of `skinType` to `model` (the object whose renderer wears the skin, or a parent of
    /// it), as a player's model or, with `isOpponent`, the opponent's; return it. The scene builders call it for
    /// the models of the shop and the trade table.
    static CharacterSkin& AddTo(Engine::GameObject& model, SkinType skinType, bool isOpponent = false);

    /// Apply `skin` to the model; nothing when it is of the other type, or locked on a player's model, or when the
    /// model has no renderer.
    void SetSkin(const SkinManager::Skin& skin);
    /// Apply the opponent's rolled skin of this model's type (none: nothing).
    void SetOpponentSkin();

protected:
    /// Follow the one event of this model's kind.
    void Awake() override;
    /// Apply the skin this model starts with (see above).
    void Start() override;
};

}  // namespace Game
