/*
 * Starts the unload inside the constructor, choosing the scene by name, index or handle, and hands
 * the resulting operation to the base wait that follows it.
 */
#include "framework/core/engine_host/WaitForSceneUnload.h"

#include "engine/SceneManager.h"

namespace Halvern::Engine {

WaitForSceneUnload::WaitForSceneUnload(const std::string& sceneName)
{
    SetOperation(::Engine::SceneManager::UnloadSceneAsync(sceneName));
}

WaitForSceneUnload::WaitForSceneUnload(int buildIndex)
{
    SetOperation(::Engine::SceneManager::UnloadSceneAsync(buildIndex));
}

WaitForSceneUnload::WaitForSceneUnload(::Engine::Scene scene)
{
    SetOperation(::Engine::SceneManager::UnloadSceneAsync(scene));
}

}  // namespace Halvern::Engine
