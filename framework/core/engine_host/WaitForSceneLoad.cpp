/*
 * Starts the load inside the constructor and hands the resulting operation to the base wait, so
 * creating the object is what begins loading.
 */
#include "framework/core/engine_host/WaitForSceneLoad.h"

namespace Halvern::Engine {

WaitForSceneLoad::WaitForSceneLoad(const std::string& sceneName, ::Engine::LoadSceneMode mode)
{
    SetOperation(::Engine::SceneManager::LoadSceneAsync(sceneName, mode));
}

WaitForSceneLoad::WaitForSceneLoad(int buildIndex, ::Engine::LoadSceneMode mode)
{
    SetOperation(::Engine::SceneManager::LoadSceneAsync(buildIndex, mode));
}

}  // namespace Halvern::Engine
