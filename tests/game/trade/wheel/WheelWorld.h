#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/wheel/GameController.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeLxSDK.h"

namespace GameTests {

/// The fortune wheel over the shop for one test: the card singletons with the shipped content and the game's money,
/// the scriptable publisher SDK wired to the ad rules, the wall clock standing still, and the panel built as the
/// app builds it (small) with the shipped pieces: closed, its controller awake once it first opens. `AddOverlay`
/// adds the main overlay with its wheel button, which runs the free spin's countdown.
class WheelWorld {
public:
    WheelWorld();
    ~WheelWorld();
    WheelWorld(const WheelWorld&) = delete;
    WheelWorld& operator=(const WheelWorld&) = delete;

    /// Add the main overlay (with a saved card, so its wheel button shows) and run a frame.
    Game::UIHUD& AddOverlay();
    /// Open the panel and run a frame.
    void Open();
    /// Return whether the panel is open.
    [[nodiscard]] bool IsOpen() const;
    /// Spin from the free-spin button (or, while it is hidden, as the extra spin does) with these draws (easing
    /// 0..2, turns 5..7, threshold draw 0..99, then `later` for what the spin draws afterwards) and run until the
    /// result's popup shows; return whether it did.
    bool Spin(int easing, int turns, int draw, std::initializer_list<std::uint32_t> later = {});
    /// Run frames of game and real time for `seconds`.
    void Run(double seconds) const;
    /// Return the money.
    [[nodiscard]] static double Money();

    CardsWorld cards;
    Engine::TestEngine& engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<Lx::FakeLxSDK> sdk;
    std::shared_ptr<Engine::ScriptedRandom> random;
    Engine::GameObject* panel = nullptr;
    FortuneWheel::GameController* controller = nullptr;
    Game::UIHUD* hud = nullptr;
    Engine::Button* claim = nullptr;
};

}  // namespace GameTests
