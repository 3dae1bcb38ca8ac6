/*
 * Carries out the battle's orders on the trade scene: fills and clears the two hands, drops the
 * opponent's cards, moves the hand models and switches the zoom view. Scene references are looked
 * up at the moment of use, and an empty one skips its step without stopping the rest.
 * SpawnEnemyCard builds on internal::SpawnView, and the view it returns carries the Card that
 * PlayFirstEditionEffect looks for. GlideHand keeps one counter per hand in glides, through which
 * a newer glide overrules an older one.
 */
#include "game/trade/table/TradeTable.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/view/Card.h"
#include "game/foundation/motion/SimpleAnimation.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/props/FXManager.h"
#include "game/trade/table/DraggableCard.h"
#include "game/trade/table/internal/TableViews.h"

namespace Game {

namespace {

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr) object->SetActive(active);
}

// Slot of a hand in glides: 0 for the player and 1 for anything else, so the index stays within
// the two elements.
std::size_t Index(ITradeTableView::Side side)
{
    return side == ITradeTableView::Side::PLAYER ? 0 : 1;
}

}  // namespace

// ---- Hands ------------------------------------------------------------------------------------------------------

void TradeTable::ListHand(const std::vector<CardDatabase::Cards>& hand)
{
    if (CardFan* shown = fan.Get()) shown->List(hand, false, false);
}

void TradeTable::FanEnemyBacks(int handSize)
{
    if (CardBackFan* backs = enemyCardFan.Get()) backs->Fan(handSize);
}

void TradeTable::ClearHands()
{
    if (CardFan* shown = fan.Get()) {
        shown->gameObject().SetActive(false);
        shown->Clear();
    }
    if (CardBackFan* backs = enemyCardFan.Get()) {
        backs->gameObject().SetActive(false);
        backs->Clear();
    }
}

void TradeTable::SetDraggable(bool on)
{
    // The switch changes before the event goes out, so a listener that reads canDrag during the
    // call already sees the new value.
    DraggableCard::canDrag() = on;
    DraggableCard::onSetDraggable().Raise(on);
}

// ---- The opponent's table cards ---------------------------------------------------------------------------------

int TradeTable::DropPointCount() const
{
    // At least 1 even without drop points, so the count can serve as a range. Drop point 0 then
    // fails the bounds check in SpawnEnemyCard, and the card keeps the pose it was spawned with.
    return std::max(1, static_cast<int>(enemyCardDropPoints.size()));
}

Engine::GameObject* TradeTable::SpawnEnemyCard(const EnemyCard& card)
{
    Engine::Transform* parent = enemyCardParent.Get();
    const std::string owner = "TradeTable on '" + gameObject().name + "'";
    Engine::GameObject* view =
        internal::SpawnView(card.alternative ? cardTemplateAlt : cardTemplate,
                            parent != nullptr ? *parent : transform(), TradingGame::kEnemyCardScale, owner);
    if (view == nullptr) return nullptr;
    Card* shown = view->GetComponent<Card>();
    // The caller gets null and so has no handle on the copy; unless it is destroyed here, an empty
    // card would stay on the table.
    if (shown == nullptr || !card.card.cardMetaData || !card.card.cardInstanceData) {
        Engine::Debug::LogError(owner + ": the opponent's card template shows no card.", this);
        Engine::Destroy(*view);
        return nullptr;
    }
    // The cast turns a negative drop point into a huge value, so the single comparison rejects
    // both -1 and, with three points, 3 and above.
    const auto point = static_cast<std::size_t>(card.dropPoint);
    if (point < enemyCardDropPoints.size()) {
        if (const Engine::Transform* drop = enemyCardDropPoints[point].Get()) {
            view->transform().SetPosition(drop->position());
            view->transform().SetRotation(drop->rotation());
        }
    }
    shown->SetMetaData(card.pack, card.card.cardMetaData, card.card.cardInstanceData);
    // The border plays for a new card of either art, the overlay comes on only for a new card in
    // the alternative art. Nothing is switched off here, so other cards keep the template's state.
    if (card.isNew) {
        if (Engine::ParticleSystem* border = shown->needCardBorder.Get()) border->Play();
        if (card.alternative) SetActive(shown->newCardOverlay.Get(), true);
    }
    internal::ShowSetBanner(*shown, card.neededForSet, card.setBannerText);

    // It drops onto the table, and a tap brings it up close. The zoom is wired before it wakes: during a frame a
    // behaviour added to an active object wakes at once.
    Engine::Rigidbody* body = view->GetComponent<Engine::Rigidbody>();
    // The template may bring its own body. Gravity and the non-kinematic state are set in both
    // cases, because the fall needs both.
    if (body == nullptr) body = &view->AddComponent<Engine::Rigidbody>();
    body->useGravity = true;
    body->isKinematic = false;
    if (view->GetComponent<ZoomCard>() == nullptr) {
        view->SetActive(false);
        auto& zoom = view->AddComponent<ZoomCard>();
        zoom.zoomPosition = zoomPosition;
        zoom.cam = cardCamera;
        view->SetActive(true);
    }
    return view;
}

void TradeTable::ShowNeed(Engine::GameObject& cardView)
{
    FXManager::MakeFloatingMessageUI(cardView.transform().position(), kNeedText);
}

void TradeTable::PlayFirstEditionEffect(Engine::GameObject& cardView)
{
    if (const Card* shown = cardView.GetComponent<Card>()) {
        if (Engine::ParticleSystem* effect = shown->firstEditionEffect.Get()) effect->Play();
    }
}

// ---- Hand models and buttons ------------------------------------------------------------------------------------

const Engine::Ref<Engine::Transform>& TradeTable::Pose(Side side, HandPose pose) const
{
    // REST leaves the switch and shares the last return, so a value without a case of its own also
    // gets the rest pose.
    const bool player = side == Side::PLAYER;
    switch (pose) {
        case HandPose::REQUEST:
            return player ? playerRequestHandPos : enemyRequestHandPos;
        case HandPose::ACCEPT:
            return player ? playerAcceptHandPos : enemyAcceptHandPos;
        case HandPose::CLEAR:
            return player ? playerClearHandPos : enemyClearHandPos;
        case HandPose::REST:
            break;
    }
    return player ? playerHandPos : enemyHandPos;
}

void TradeTable::GlideHand(Side side, HandPose pose, float seconds, bool fromRest, std::function<void()> onComplete)
{
    const std::size_t hand = Index(side);
    // Taking a new number retires the glide under way: when the player's count goes from 1 to 2,
    // the callback holding 1 no longer matches and stops moving the model.
    const int glide = ++glides[hand];
    const Engine::Ref<Engine::Transform> model = side == Side::PLAYER ? playerHand : enemyHand;
    const Engine::Ref<Engine::Transform> target = Pose(side, pose);
    Engine::Vector3 fromPosition;
    Engine::Quaternion fromRotation;
    // The start is read once, from the rest pose or from where the model stands now. In the second
    // case a glide that interrupts another goes on without a jump.
    const Engine::Transform* start = fromRest ? Pose(side, HandPose::REST).Get() : model.Get();
    if (start != nullptr) {
        fromPosition = start->position();
        fromRotation = start->rotation();
    }
    // The run can outlast the table, so the callback holds references and looks them up again at
    // each step.
    const Engine::Ref<TradeTable> self(*this);
    // The run ends on time whatever happens to the model, so its completion always comes.
    SimpleAnimation::AnimateLinear(
        seconds,
        [self, hand, glide, model, target, fromPosition, fromRotation, moves = start != nullptr](float t) {
            const TradeTable* table = self.Get();
            Engine::Transform* moved = model.Get();
            const Engine::Transform* to = target.Get();
            if (!moves || table == nullptr || table->glides[hand] != glide || moved == nullptr || to == nullptr) return;
            // The start is fixed but the target is read afresh, so at t = 0.5 the model is halfway
            // to where the target is now.
            moved->SetPosition(Engine::Vector3::Lerp(fromPosition, to->position(), t));
            moved->SetRotation(Engine::Quaternion::Slerp(fromRotation, to->rotation(), t));
        },
        std::move(onComplete));
}

void TradeTable::PlaySlam(Side side)
{
    if (Engine::Animator* animator = (side == Side::PLAYER ? playerHandAnim : enemyHandAnim).Get())
        animator->Play(kSlamState, -1, 0);
}

void TradeTable::TriggerButtons(Side side, std::string_view trigger)
{
    if (Engine::Animator* animator = (side == Side::PLAYER ? playerButtonAnim : enemyButtonAnim).Get())
        animator->SetTrigger(trigger);
}

// ---- Camera and zoom --------------------------------------------------------------------------------------------

void TradeTable::SetCardCameraDepth(float depth)
{
    if (Engine::Camera* camera = cardCamera.Get()) camera->depth = depth;
}

void TradeTable::ShowZoom(bool zoomed)
{
    SetActive(zoomUnderlay.Get(), zoomed);
    // The fan and the opponent's table cards are switched against the underlay, so they stay
    // hidden as long as the zoom shows.
    if (CardFan* shown = fan.Get()) shown->gameObject().SetActive(!zoomed);
    if (Engine::Transform* parent = enemyCardParent.Get()) parent->gameObject().SetActive(!zoomed);
}

}  // namespace Game
