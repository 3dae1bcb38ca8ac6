#include "game/trade/kit/LevelManager.h"

#include "engine/PlayerPrefs.h"

namespace Game {

int LevelManager::level()
{
    return Engine::PlayerPrefs::GetInt(kLevelKey, kDefaultLevel);
}

}  // namespace Game
