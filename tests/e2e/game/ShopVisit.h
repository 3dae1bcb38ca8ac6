#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/OutsideServers.h"
#include "engine/math/Vector2.h"
#include "game/cards/database/CardDatabase.h"
#include "tests/support/TestEngine.h"

namespace E2e {

/// The program's launch over its scenes and the outside-server stand-ins, with a collection saved by an earlier visit
/// and the binder's first-time help seen, so the shop's overlay shows its buttons. `prepare` (may be empty) stages
/// more of that earlier visit in the preferences before the launch.
class ShopVisit {
public:
    explicit ShopVisit(const Game::CardDatabase::SavedCardList& saved, const std::function<void()>& prepare = {});
    ~ShopVisit();  // the engine goes before the servers it talks to
    ShopVisit(const ShopVisit&) = delete;
    ShopVisit& operator=(const ShopVisit&) = delete;

    /// Step frames, with wall time for the workers, until `done` holds or `seconds` of real time have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    /// Tap the button that reads `label` as a player would, once it is on screen; return whether it came.
    bool Press(const std::string& label);
    /// Tap the screen at `point` as a player would: the press, then the release that clicks.
    void Tap(Engine::Vector2 point);
    /// Drag a finger across the screen from `from` to `to` (fractions of its size) over ten frames and lift it.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to);

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
};

/// Return a saved card of `name` from `pack`.
[[nodiscard]] Game::CardDatabase::SavedCard Saved(const std::string& name, bool shiny, bool firstEdition,
                                                  const char* pack);

}  // namespace E2e
