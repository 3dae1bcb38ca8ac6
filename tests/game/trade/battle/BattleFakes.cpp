/*
 * Stands in for the trade table and the battle screens, turning most requests into short text
 * entries that tests search or count. Some requests are kept as typed values instead, such as
 * hands, gauge readings and wins. Two things behave rather than just record: a glide calls back
 * after its duration, and the displeasure climbs through its stages.
 */
#include "tests/game/trade/battle/BattleFakes.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "game/cards/model/CardMetaData.h"
#include "game/foundation/motion/SimpleAnimation.h"

namespace GameTests {

namespace {

const char* SideName(Game::ITradeTableView::Side side)
{
    return side == Game::ITradeTableView::Side::PLAYER ? "PLAYER" : "ENEMY";
}

const char* PoseName(Game::ITradeTableView::HandPose pose)
{
    switch (pose) {
        case Game::ITradeTableView::HandPose::REST:
            return "REST";
        case Game::ITradeTableView::HandPose::REQUEST:
            return "REQUEST";
        case Game::ITradeTableView::HandPose::ACCEPT:
            return "ACCEPT";
        case Game::ITradeTableView::HandPose::CLEAR:
            return "CLEAR";
    }
    // Reached just for a value outside the enumeration.
    return "?";
}

}  // namespace

int FakeTradeTable::LiveViews() const
{
    // A reference tests false once its object is destroyed, so `views` keeps its entries while
    // this count drops.
    return static_cast<int>(std::count_if(views.begin(), views.end(), [](const auto& view) { return bool(view); }));
}

int FakeTradeTable::Count(std::string_view prefix) const
{
    // A prefix can be broad or narrow: "Glide(" counts every glide, "Glide(PLAYER" those of one
    // side.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [prefix](const std::string& call) { return call.starts_with(prefix); }));
}

void FakeTradeTable::ListHand(const std::vector<Game::CardDatabase::Cards>& hand)
{
    hands.push_back(hand);
    calls.push_back("ListHand(" + std::to_string(hand.size()) + ")");
}

void FakeTradeTable::FanEnemyBacks(int handSize)
{
    // Keeps the latest size without an entry in `calls`; `SetDraggable` works the same way.
    backs = handSize;
}

void FakeTradeTable::ClearHands()
{
    calls.emplace_back("ClearHands");
}

void FakeTradeTable::SetDraggable(bool on)
{
    draggable = on;
}

Engine::GameObject* FakeTradeTable::SpawnEnemyCard(const EnemyCard& card)
{
    spawned.push_back(card);
    // The view takes the card's name, which later "Need" and "FirstEdition" entries repeat. The
    // card's metadata must therefore not be null.
    Engine::GameObject& view = Engine::CreateObject(card.card.cardMetaData->name);
    views.emplace_back(view);
    calls.push_back("Spawn(" + card.card.cardMetaData->name + "@" + std::to_string(card.dropPoint) + ")");
    return &view;
}

void FakeTradeTable::ShowNeed(Engine::GameObject& cardView)
{
    calls.push_back("Need(" + cardView.name + ")");
}

void FakeTradeTable::PlayFirstEditionEffect(Engine::GameObject& cardView)
{
    calls.push_back("FirstEdition(" + cardView.name + ")");
}

void FakeTradeTable::GlideHand(Side side, HandPose pose, float seconds, bool fromRest, std::function<void()> onComplete)
{
    // A player glide to the rest pose that starts from rest reads "Glide(PLAYER,REST,rest)".
    calls.push_back(std::string("Glide(") + SideName(side) + "," + PoseName(pose) + (fromRest ? ",rest)" : ")"));
    // The callback waits for game time to pass, so a test must step frames before the battle can
    // continue.
    Game::SimpleAnimation::AnimateLinear(seconds, {}, std::move(onComplete));
}

void FakeTradeTable::PlaySlam(Side side)
{
    calls.push_back(std::string("Slam(") + SideName(side) + ")");
}

void FakeTradeTable::TriggerButtons(Side side, std::string_view trigger)
{
    calls.push_back(std::string("Trigger(") + SideName(side) + "," + std::string(trigger) + ")");
}

void FakeTradeTable::SetCardCameraDepth(float depth)
{
    // `std::to_string` writes six decimals, so a depth of 5 is recorded as "Depth(5.000000)".
    calls.push_back("Depth(" + std::to_string(depth) + ")");
}

void FakeTradeTable::ShowZoom(bool zoomed)
{
    calls.push_back(zoomed ? "Zoom(true)" : "Zoom(false)");
}

void FakeBattleOverlay::UpdateTradeGauge(float tradeScoreIndex, float valueDifference)
{
    gauge.emplace_back(tradeScoreIndex, valueDifference);
}

bool FakeBattleOverlay::IncreaseDispleasure()
{
    calls.emplace_back("Displeasure");
    // With three stages the calls return false, false, true and then false, as the level stops at
    // `stages` and the last stage is reported once.
    if (displeasure < stages) ++displeasure;
    if (reportedLast || displeasure < stages) return false;
    reportedLast = true;
    return true;
}

void FakeBattleOverlay::ResetDispleasure()
{
    calls.emplace_back("CalmDown");
    // `reportedLast` stays set, so a second climb to the last stage returns false.
    displeasure = 0;
}

void FakeBattleOverlay::ShowWin(double amount, const std::vector<Game::CardDatabase::SavedCard>& newCards,
                                bool showAllCards)
{
    wins.push_back({amount, newCards, showAllCards});
    calls.emplace_back("Win");
}

bool FakeBattleOverlay::Saw(std::string_view call) const
{
    // Matches the whole entry, unlike `FakeTradeTable::Count`: "Panel" does not find
    // "Panel(true)".
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace GameTests
