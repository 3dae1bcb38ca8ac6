#pragma once

#include <memory>

#include "engine/ui/Button.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyReward.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/support/FakeClock.h"

namespace GameTests {

/// The shop scene's daily rewards for one test: the card singletons with the shipped content and the game's money,
/// the persistent scene's skins, the wall clock standing at 2026-03-10 12:00:00 local time, and, once added, the
/// manager with the shipped 7-day table and its flying coin, and the screen built as the app builds it (small). Stored
/// times are staged before the manager starts.
class DailyWorld {
public:
    /// Seconds of one reward period in the shipped table.
    static constexpr double kPeriod = 82800;

    DailyWorld();
    ~DailyWorld();
    DailyWorld(const DailyWorld&) = delete;
    DailyWorld& operator=(const DailyWorld&) = delete;

    /// Add the screen; it wakes in the next frame (hidden).
    Game::UIDailyReward& AddScreen();
    /// Add the manager with the shipped table and run a frame, in which it starts (and refreshes).
    Game::DailyRewardManager& AddManager();

    /// Store the three times as if the streak were under way: the last collection `secondsAgo` before now.
    void StageLastCollection(double secondsAgo) const;
    /// Move the wall clock on by `seconds`.
    void Advance(double seconds) const;
    /// Run frames of real time for `seconds` (the screen's animations, the coin flight).
    void Run(double seconds) const;

    /// Return the tile of `day` on the screen, or null.
    [[nodiscard]] Game::UIDailyRewardItem* Tile(int day) const;
    /// Return the money.
    [[nodiscard]] static double Money();

    CardsWorld cards;
    Engine::TestEngine& engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    Game::DailyRewardManager* manager = nullptr;
    Game::UIDailyReward* screen = nullptr;
    Engine::Button* collect = nullptr;
    Engine::Button* dismiss = nullptr;
};

}  // namespace GameTests
