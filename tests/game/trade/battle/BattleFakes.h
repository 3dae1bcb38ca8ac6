#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/trade/battle/IBattleOverlay.h"
#include "game/trade/battle/ITradeTableView.h"

namespace GameTests {

/// The trade table as the rules see it, recording what they ask of it. Opponent card views are plain objects named
/// after the card; a glide ends after its seconds of game time, as the table's glides do.
class FakeTradeTable final : public Engine::Behaviour, public Game::ITradeTableView {
public:
    int dropPoints = 6;                                         ///< What `DropPointCount` answers.
    std::vector<std::string> calls;                             ///< Every call, as "Name(arguments)".
    std::vector<EnemyCard> spawned;                             ///< Every opponent card laid, in order.
    std::vector<Engine::Ref<Engine::GameObject>> views;         ///< Their views.
    std::vector<std::vector<Game::CardDatabase::Cards>> hands;  ///< Every hand laid out.
    bool draggable = true;                                      ///< The last `SetDraggable`.
    int backs = -1;                                             ///< The last `FanEnemyBacks`.

    /// Return the number of opponent card views still alive.
    [[nodiscard]] int LiveViews() const;
    /// Return how many recorded calls start with `prefix`.
    [[nodiscard]] int Count(std::string_view prefix) const;

    void ListHand(const std::vector<Game::CardDatabase::Cards>& hand) override;
    void FanEnemyBacks(int handSize) override;
    void ClearHands() override;
    void SetDraggable(bool on) override;
    [[nodiscard]] int DropPointCount() const override { return dropPoints; }
    Engine::GameObject* SpawnEnemyCard(const EnemyCard& card) override;
    void ShowNeed(Engine::GameObject& cardView) override;
    void PlayFirstEditionEffect(Engine::GameObject& cardView) override;
    void GlideHand(Side side, HandPose pose, float seconds, bool fromRest, std::function<void()> onComplete) override;
    void PlaySlam(Side side) override;
    void TriggerButtons(Side side, std::string_view trigger) override;
    void SetCardCameraDepth(float depth) override;
    void ShowZoom(bool zoomed) override;
};

/// The battle's screens as the rules see them, recording what they ask. The displeasure runs through `stages`
/// stages and reports the last one once, as the overlay does.
class FakeBattleOverlay final : public Engine::Behaviour, public Game::IBattleOverlay {
public:
    /// One `ShowWin`.
    struct Win {
        double amount = 0;
        std::vector<Game::CardDatabase::SavedCard> cards;
        bool showAllCards = false;
    };

    int stages = 3;                              ///< Displeasure stages configured.
    int displeasure = 0;                         ///< Stages reached.
    std::vector<std::string> calls;              ///< Every call but the gauge's, as "Name(arguments)".
    std::vector<std::pair<float, float>> gauge;  ///< Every `UpdateTradeGauge` (index, difference).
    std::vector<Win> wins;

    void ShowIntroFTUE(bool on) override { Record("Intro", on); }
    void ShowAddCardFTUE(bool on) override { Record("AddCard", on); }
    void ShowRequestCardFTUE(bool on) override { Record("RequestCard", on); }
    void ShowAcceptOfferFTUE(bool on) override { Record("AcceptOffer", on); }
    void UpdateTradeGauge(float tradeScoreIndex, float valueDifference) override;
    void ResetTradeGauge() override { calls.emplace_back("ResetGauge"); }
    bool IncreaseDispleasure() override;
    void ResetDispleasure() override;
    void ShowNoCardsLeft(bool on) override { Record("NoCardsLeft", on); }
    void ShowPlayCard(bool on) override { Record("PlayCard", on); }
    void ShowPanel(bool on) override { Record("Panel", on); }
    void ShowWin(double amount, const std::vector<Game::CardDatabase::SavedCard>& newCards, bool showAllCards) override;

    /// Return whether `call` was recorded.
    [[nodiscard]] bool Saw(std::string_view call) const;

private:
    bool reportedLast = false;
    void Record(const char* name, bool on) { calls.push_back(std::string(name) + (on ? "(true)" : "(false)")); }
};

}  // namespace GameTests
