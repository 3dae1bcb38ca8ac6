#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "game/cards/hooks/IBattleCards.h"
#include "game/cards/hooks/IRewardedActions.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/foundation/events/MulticastEvent.h"
#include "game/foundation/hooks/UpwardHook.h"

namespace GameTests {

/// The platform client's rewarded actions as a counting double.
class CountingRewardedActions final : public Game::IRewardedActions {
public:
    int actions = 0;

    void Install()
    {
        Game::UpwardHook<Game::IRewardedActions>::Set([this]() -> Game::IRewardedActions* { return this; });
    }
    void OnDidRewardedAction() override { ++actions; }
};

/// The trade table's battle-card rule answering from a fixture: the card names that count.
class FixtureBattleCards final : public Game::IBattleCards {
public:
    std::vector<std::string> battleCardNames;
    int questions = 0;

    void Install()
    {
        Game::UpwardHook<Game::IBattleCards>::Set([this]() -> Game::IBattleCards* { return this; });
    }
    [[nodiscard]] bool IsBattleCard(const Game::CardMetaData& card, const Game::CardInstanceData& /*instance*/) override
    {
        ++questions;
        for (const std::string& name : battleCardNames)
            if (name == card.name) return true;
        return false;
    }
};

/// A swipe detector that tests fire by hand.
class FakeSwipeDetector final : public Engine::Behaviour, public Game::ISwipeDetector {
public:
    Game::MulticastEvent<float> swipes;

    [[nodiscard]] Game::MulticastEvent<float>& onSwipe() override { return swipes; }
    /// Raise one swipe of `amount`.
    void Fire(float amount = 0.3f) { swipes.Raise(amount); }
};

}  // namespace GameTests
