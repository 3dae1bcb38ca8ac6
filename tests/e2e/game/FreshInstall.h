#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/OutsideServers.h"
#include "tests/e2e/game/ScreenPlayer.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace E2e {

/// The program's launch on a fresh install (nothing saved, the test engine's seeded random source), over the
/// outside-server stand-ins and the scripted publisher SDK: videos ready and watched, interstitials ready and closed.
/// The player starts at the launch and plays everything through the screen.
class FreshInstall final : public ScreenPlayer {
public:
    FreshInstall();
    ~FreshInstall() override;  // the engine goes before the servers it talks to

    /// Play the first round as a new player does, up to the win screen's Collect: the Starter shelf and its price,
    /// Select, the pack torn open, the five cards after the first swiped away, Continue, and the first trade at the
    /// table as its prompts ask; return "" when each target came in time, else the one that did not.
    [[nodiscard]] std::string PlayTheFirstRound();

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    std::shared_ptr<Lx::FakeLxSDK> sdk;

protected:
    Engine::TestEngine& Host() override { return *engine; }
};

}  // namespace E2e
