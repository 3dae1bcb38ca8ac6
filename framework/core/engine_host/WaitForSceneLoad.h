#pragma once

#include <string>

#include "engine/SceneManager.h"
#include "framework/core/engine_host/AsyncOperationWait.h"
#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// Starts an asynchronous scene load and waits for it, reporting its progress. A scene that is not registered is
/// logged by the scene manager and by the wait, which then ends at once. Main thread.
class WaitForSceneLoad final : public AsyncOperationWait {
public:
    /// Load the scene registered under this name or path.
    explicit WaitForSceneLoad(const std::string& sceneName,
                              ::Engine::LoadSceneMode mode = ::Engine::LoadSceneMode::Single);
    /// Load the scene with this build index.
    explicit WaitForSceneLoad(int buildIndex, ::Engine::LoadSceneMode mode = ::Engine::LoadSceneMode::Single);
};

}  // namespace Halvern::Engine
