#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/OutsideServers.h"
#include "game/cards/database/CardDatabase.h"
#include "tests/e2e/game/ScreenPlayer.h"
#include "tests/support/TestEngine.h"

namespace E2e {

/// The program's launch over its scenes and the outside-server stand-ins, with a collection saved by an earlier visit
/// and the binder's first-time help seen, so the shop's overlay shows its buttons. `prepare` (may be empty) stages
/// more of that earlier visit in the preferences before the launch.
class ShopVisit final : public ScreenPlayer {
public:
    explicit ShopVisit(const Game::CardDatabase::SavedCardList& saved, const std::function<void()>& prepare = {});
    ~ShopVisit() override;  // the engine goes before the servers it talks to

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;

protected:
    Engine::TestEngine& Host() override { return *engine; }
};

/// Launch the program's scenes as `cardhaul` does, on a new test engine (into `engine`) over new outside-server
/// stand-ins (into `servers`): the program's types and hooks, the remote configuration from the servers' source, and
/// the launch scene. `prepare` (may be empty) runs on the started engine before the scenes are registered, to stage
/// preferences or install fakes.
void LaunchProgram(std::optional<Engine::TestEngine>& engine, std::optional<App::OutsideServers>& servers,
                   const std::function<void()>& prepare);

/// Return a saved card of `name` from `pack`.
[[nodiscard]] Game::CardDatabase::SavedCard Saved(const std::string& name, bool shiny, bool firstEdition,
                                                  const char* pack);

}  // namespace E2e
