#pragma once

#include <string>

#include "engine/Scene.h"
#include "framework/core/engine_host/AsyncOperationWait.h"
#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// Starts an asynchronous scene unload and waits for it, reporting its progress. A scene that is not loaded (or the
/// last loaded one) is logged by the scene manager and by the wait, which then ends at once. Main thread.
class WaitForSceneUnload final : public AsyncOperationWait {
public:
    /// Unload the loaded scene with this name or path.
    explicit WaitForSceneUnload(const std::string& sceneName);
    /// Unload the loaded scene with this build index.
    explicit WaitForSceneUnload(int buildIndex);
    /// Unload this scene.
    explicit WaitForSceneUnload(::Engine::Scene scene);
};

}  // namespace Halvern::Engine
