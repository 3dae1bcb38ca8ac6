/*
 * Ties each scene's name and build index to its builder function. Registering builds nothing: the
 * builder is wrapped in a callback for the scene manager, which hands it a scene the builders do
 * not need.
 */
#include "app/Scenes.h"

#include "engine/SceneManager.h"
#include "game/foundation/launch/GlobalScene.h"

namespace App {

void RegisterScenes()
{
    using Engine::SceneManager;
    SceneManager::RegisterScene(SceneNames::kLaunch, 0, [](Engine::Scene) { BuildLaunchScene(); });
    SceneManager::RegisterScene(
        SceneNames::kGame, 1, [](Engine::Scene) { BuildGameScene(); }, SceneNames::kGamePath);
    SceneManager::RegisterScene(Game::GlobalScene::kShopScene, 2, [](Engine::Scene) { BuildShopScene(); });
    SceneManager::RegisterScene(Game::GlobalScene::kTradeScene, 3, [](Engine::Scene) { BuildTradeScene(); });
}

}  // namespace App
