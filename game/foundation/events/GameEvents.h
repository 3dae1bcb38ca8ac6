#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

class Upgrade;

/// The game's static event hub: parts of the game that react to milestones of play (the shop shown, a level
/// completed, an upgrade bought) subscribe here instead of knowing each other. It also keeps the player's level
/// counter, the number of completed levels, in the preference "Level".
///
/// Each event is created with a default handler in first place, so a raise is never empty and, for
/// `onLevelComplete`, "Level" has already gone up by 1 when the subscribers run. Subscribers connect with
/// `Connect(*this, fn)`, so no handler outlives its object. The events and their handlers live for the engine's run.
///
/// As a scene component it only raises `onGameInit` once, on its object's first frame. Main thread.
class GameEvents final : public Engine::Behaviour {
public:
    /// Raised by `GameInit`, on the first frame of a `GameEvents` object.
    static MulticastEvent<>& onGameInit();
    /// Raised by `ShopShown` when the pack shop stage starts.
    static MulticastEvent<>& onShopShown();
    /// Raised by `LevelStart` with the level id.
    static MulticastEvent<const std::string&>& onLevelStart();
    /// Raised by `LevelComplete` with the level id ("OpenPack", "Trading"), after "Level" went up by 1.
    static MulticastEvent<const std::string&>& onLevelComplete();
    /// Raised by `BuyUpgrade` when an upgrade gains a level.
    static MulticastEvent<Upgrade&>& onBuyUpgrade();

    /// Raise `onGameInit`.
    static void GameInit();
    /// Raise `onShopShown`.
    static void ShopShown();
    /// Raise `onLevelStart` with `levelID`.
    static void LevelStart(const std::string& levelID);
    /// Raise `onLevelComplete` with `levelID`; its default handler adds 1 to "Level" first.
    static void LevelComplete(const std::string& levelID);
    /// Raise `onBuyUpgrade` with `upgrade`.
    static void BuyUpgrade(Upgrade& upgrade);

    /// Return the number of completed levels: the preference "Level", 0 on a fresh install.
    [[nodiscard]] static int Level();
    /// Store the number of completed levels.
    static void SetLevel(int level);

protected:
    void Start() override;
};

}  // namespace Game
