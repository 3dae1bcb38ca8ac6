#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/database/CardDatabase.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {

class CardPackMetaData;

/// The visible and touchable side of the trade table, as the battle's rules drive it (`TradingGame`): the player's
/// hand (`CardFan`), the opponent's card backs (`CardBackFan`), the opponent's table card views, the two hand
/// models with their poses and animators, the two button sets' animators, the card camera and the zoom underlay.
/// The scene's table component implements it and holds the scene references; the rules never touch them.
///
/// Every call returns at once. A glide runs on game time and reports its end through its completion, which the
/// rules guard themselves (a completion that comes after the battle ended does nothing), so the view calls it
/// whenever the glide ends, also when its hand model is gone. Main thread.
class ITradeTableView {
public:
    /// Which side of the table.
    enum class Side { PLAYER = 0, ENEMY = 1 };
    /// The poses of a hand model; `REST` is the plain one (`playerHandPos`, `enemyHandPos`).
    enum class HandPose { REST = 0, REQUEST = 1, ACCEPT = 2, CLEAR = 3 };

    /// An opponent card laid on the table, with what its view shows.
    struct EnemyCard {
        CardDatabase::Cards card;                ///< Design and instance; the view binds them (`Card.SetMetaData`).
        std::shared_ptr<CardPackMetaData> pack;  ///< The pack the view binds the card with.
        int dropPoint = 0;                       ///< Index of the drop point it lands at, below `DropPointCount`.
        bool alternative = false;                ///< Made from the alternative template (`cardTemplateAlt`).
        bool isNew = false;                      ///< New for the player: the need-border particles play at once,
                                                 ///< and with `alternative` the "new" overlay shows.
        bool neededForSet = false;               ///< The set banner (`cardAddedSetBanner`) and need glow show.
        std::string setBannerText;               ///< The set banner's text ("2/3 Set") when `neededForSet`.
    };

    virtual ~ITradeTableView() = default;

    // ---- Hands --------------------------------------------------------------------------------------------------

    /// Lay the player's hand out as one row (`CardFan.List` with makeRows and isTradeEnd false). The views of the
    /// player's table cards belong to the fan, so they go with the old layout.
    virtual void ListHand(const std::vector<CardDatabase::Cards>& hand) = 0;
    /// Show `handSize` face-down cards for the opponent's hand (`CardBackFan.Fan`); 0 shows none.
    virtual void FanEnemyBacks(int handSize) = 0;
    /// Hide and clear the hand fan and the card-back fan (the end of the battle); the player's table card views go
    /// with the fan.
    virtual void ClearHands() = 0;
    /// Let the player drag hand cards (true) or not: `DraggableCard.canDrag` and `DraggableCard.onSetDraggable`.
    virtual void SetDraggable(bool on) = 0;

    // ---- The opponent's table cards -----------------------------------------------------------------------------

    /// Return the number of drop points of the opponent's table cards (`enemyCardDropPoints`), at least 1.
    [[nodiscard]] virtual int DropPointCount() const = 0;
    /// Make the view of an opponent card offered now: from the template at the drop point's position and rotation,
    /// under `enemyCardParent`, shown, scaled to 0.6 of unit size and bound; it falls onto the table under physics
    /// and can be zoomed toward `zoomPosition`. Return the view, or null when it could not be made (logged). The
    /// rules keep it in `enemyOfferedCardObjects` and destroy it when the offer returns or the battle ends.
    virtual Engine::GameObject* SpawnEnemyCard(const EnemyCard& card) = 0;
    /// Raise the floating "NEED!" message at the card's view (`FXManager`).
    virtual void ShowNeed(Engine::GameObject& cardView) = 0;
    /// Play the first-edition particles of the card's view.
    virtual void PlayFirstEditionEffect(Engine::GameObject& cardView) = 0;

    // ---- Hand models and buttons --------------------------------------------------------------------------------

    /// Glide a hand model linearly to `pose` over `seconds` of game time: from the rest pose when `fromRest`, else
    /// from where it is now. `onComplete` (may be empty) runs once when the glide ends; a new glide of the same hand
    /// may replace a running one, whose completion then still runs.
    virtual void GlideHand(Side side, HandPose pose, float seconds, bool fromRest,
                           std::function<void()> onComplete) = 0;
    /// Play the state "Slam" on a hand model's animator (`playerHandAnim`, `enemyHandAnim`).
    virtual void PlaySlam(Side side) = 0;
    /// Set a trigger ("Reset", "Request", "Accept", "Clear") on a side's button animator (`playerButtonAnim`,
    /// `enemyButtonAnim`).
    virtual void TriggerButtons(Side side, std::string_view trigger) = 0;

    // ---- Camera and zoom ----------------------------------------------------------------------------------------

    /// Set the depth of the camera that draws the cards (`cardCamera`): 0.5 during the battle, 2 once it is won.
    virtual void SetCardCameraDepth(float depth) = 0;
    /// A card was zoomed in (true: show the zoom underlay, hide the hand fan and the opponent's table cards) or is
    /// back (false: the reverse).
    virtual void ShowZoom(bool zoomed) = 0;
};

}  // namespace Game
