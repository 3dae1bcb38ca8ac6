#include "game/foundation/events/GameEvents.h"

#include <optional>

#include "engine/PlayerPrefs.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

namespace {

constexpr const char* kLevelKey = "Level";

// Every event is born with its default handler, so even a subscriber that connects on the hub's very first use
// runs after it.
struct Hub {
    MulticastEvent<> onGameInit{[] {}};
    MulticastEvent<> onShopShown{[] {}};
    MulticastEvent<const std::string&> onLevelStart{[](const std::string&) {}};
    MulticastEvent<const std::string&> onLevelComplete{
        [](const std::string&) { GameEvents::SetLevel(GameEvents::Level() + 1); }};
    MulticastEvent<Upgrade&> onBuyUpgrade{[](Upgrade&) {}};
};

Hub& TheHub()
{
    static std::optional<Hub> hub;
    if (!hub) hub.emplace();
    // Handlers of one engine run never reach the next; a fresh hub brings fresh default handlers.
    internal::ResetWithEngine(&hub, [] { hub.reset(); });
    return *hub;
}

}  // namespace

MulticastEvent<>& GameEvents::onGameInit()
{
    return TheHub().onGameInit;
}

MulticastEvent<>& GameEvents::onShopShown()
{
    return TheHub().onShopShown;
}

MulticastEvent<const std::string&>& GameEvents::onLevelStart()
{
    return TheHub().onLevelStart;
}

MulticastEvent<const std::string&>& GameEvents::onLevelComplete()
{
    return TheHub().onLevelComplete;
}

MulticastEvent<Upgrade&>& GameEvents::onBuyUpgrade()
{
    return TheHub().onBuyUpgrade;
}

void GameEvents::GameInit()
{
    onGameInit().Raise();
}

void GameEvents::ShopShown()
{
    onShopShown().Raise();
}

void GameEvents::LevelStart(const std::string& levelID)
{
    onLevelStart().Raise(levelID);
}

void GameEvents::LevelComplete(const std::string& levelID)
{
    onLevelComplete().Raise(levelID);
}

void GameEvents::BuyUpgrade(Upgrade& upgrade)
{
    onBuyUpgrade().Raise(upgrade);
}

int GameEvents::Level()
{
    return Engine::PlayerPrefs::GetInt(kLevelKey, 0);
}

void GameEvents::SetLevel(int level)
{
    Engine::PlayerPrefs::SetInt(kLevelKey, level);
}

void GameEvents::Start()
{
    GameInit();
}

}  // namespace Game
