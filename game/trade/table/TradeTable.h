#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/world/Camera.h"
#include "game/trade/battle/ITradeTableView.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/CardFan.h"

namespace Game {

// The trade table
// ===============
//
// `TradeTable` is the trade scene's table as the battle sees it (`ITradeTableView`): it holds the scene references
// of the table (the hand fan, the opponent's card backs and table cards, the two hand models with their poses and
// animators, the two button sets' animators, the card camera, the zoom pose and its underlay) and does what the
// rules ask of them. The opponent's table cards fall onto the table from the drop points under physics and can be
// zoomed. A hand model glides linearly on game time between its poses; a newer glide of the same hand takes the
// model over, and every glide still reports its end, on time, also when the model is gone. Main thread.

/// The trade table's view: hands, table cards, hand models, buttons, card camera and zoom.
class TradeTable final : public Engine::Behaviour, public ITradeTableView {
public:
    Engine::Ref<Engine::GameObject> cardTemplate;                     ///< The opponent's table card, plain art.
    Engine::Ref<Engine::GameObject> cardTemplateAlt;                  ///< The alternative art.
    std::vector<Engine::Ref<Engine::Transform>> enemyCardDropPoints;  ///< Where offered cards fall from.
    Engine::Ref<CardFan> fan;                                         ///< The player's hand.
    Engine::Ref<CardBackFan> enemyCardFan;                            ///< The opponent's hand, face down.
    Engine::Ref<Engine::Transform> enemyCardParent;                   ///< Parent of the opponent's table cards.
    Engine::Ref<Engine::Camera> cardCamera;                           ///< Draws the cards over the table.
    Engine::Ref<Engine::Animator> playerButtonAnim;                   ///< The player's 3D button set.
    Engine::Ref<Engine::Animator> enemyButtonAnim;                    ///< The opponent's.
    Engine::Ref<Engine::Animator> playerHandAnim;                     ///< The player's hand model (state "Slam").
    Engine::Ref<Engine::Animator> enemyHandAnim;                      ///< The opponent's.
    Engine::Ref<Engine::Transform> playerHand;                        ///< The player's hand model.
    Engine::Ref<Engine::Transform> enemyHand;                         ///< The opponent's.
    Engine::Ref<Engine::Transform> playerHandPos;                     ///< Rest pose of the player's hand.
    Engine::Ref<Engine::Transform> playerAcceptHandPos;
    Engine::Ref<Engine::Transform> playerRequestHandPos;
    Engine::Ref<Engine::Transform> playerClearHandPos;
    Engine::Ref<Engine::Transform> enemyHandPos;  ///< Rest pose of the opponent's hand.
    Engine::Ref<Engine::Transform> enemyAcceptHandPos;
    Engine::Ref<Engine::Transform> enemyRequestHandPos;
    Engine::Ref<Engine::Transform> enemyClearHandPos;
    Engine::Ref<Engine::Transform> zoomPosition;   ///< Where a zoomed card is shown.
    Engine::Ref<Engine::GameObject> zoomUnderlay;  ///< Shown behind a zoomed card.

    /// The floating message over an opponent card the player needs.
    static constexpr const char* kNeedText = "NEED!";
    /// The hand animators' state of a move.
    static constexpr const char* kSlamState = "Slam";

    void ListHand(const std::vector<CardDatabase::Cards>& hand) override;
    void FanEnemyBacks(int handSize) override;
    void ClearHands() override;
    void SetDraggable(bool on) override;
    [[nodiscard]] int DropPointCount() const override;
    Engine::GameObject* SpawnEnemyCard(const EnemyCard& card) override;
    void ShowNeed(Engine::GameObject& cardView) override;
    void PlayFirstEditionEffect(Engine::GameObject& cardView) override;
    void GlideHand(Side side, HandPose pose, float seconds, bool fromRest, std::function<void()> onComplete) override;
    void PlaySlam(Side side) override;
    void TriggerButtons(Side side, std::string_view trigger) override;
    void SetCardCameraDepth(float depth) override;
    void ShowZoom(bool zoomed) override;

private:
    // The pose transform of `side` for `pose`, or none.
    [[nodiscard]] const Engine::Ref<Engine::Transform>& Pose(Side side, HandPose pose) const;

    std::array<int, 2> glides{0, 0};  // the latest glide of each hand; an older one no longer moves the model
};

}  // namespace Game
