#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace Engine {

class GameObject;

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode { Single, Additive };

/// Builds the content of a scene: every object it creates belongs to the scene being loaded. Creation hooks of
/// those objects run after the builder returns, so it can wire fields freely.
using SceneBuilder = std::function<void(Scene scene)>;

/// Scene registry and loading. Scenes are C++ builders registered by name and build index (there is no editor);
/// loads and unloads are asynchronous and complete in a later frame's scene step, in request order. The
/// application starts with one empty scene, "Untitled", so objects always have a scene. Main thread.
class SceneManager {
public:
    /// Register a scene under `name`, build index `buildIndex` and `path` (default "Assets/Scenes/<name>.unity").
    /// A second registration of a name replaces the first.
    static void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder, std::string path = {});
    /// Return the number of registered scenes.
    [[nodiscard]] static int sceneCountInBuildSettings();

    /// Start loading the scene registered under this name or path. Null (with an error log) when none is.
    /// A second `Single` request for the same scene in the same frame returns the first one's operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Start loading the scene with this build index. Null (with an error log) when none has it.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Load without a handle (still completes in the next frame).
    static void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    /// Start unloading a loaded scene. Null with an error log when the scene is not loaded, or when it is the
    /// last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    /// Create an empty loaded scene at once. Null scene (with an error log) when the name is taken.
    static Scene CreateScene(const std::string& name);
    /// Return the active scene: new objects are created there.
    [[nodiscard]] static Scene GetActiveScene();
    /// Make a loaded scene active; false when it is not loaded.
    static bool SetActiveScene(Scene scene);
    /// Move a root object (and its subtree) to a loaded scene.
    static void MoveGameObjectToScene(GameObject& object, Scene scene);
    /// Return the loaded scene with this name or path, or an invalid scene.
    [[nodiscard]] static Scene GetSceneByName(std::string_view nameOrPath);
    /// Return the loaded scene with this build index, or an invalid scene.
    [[nodiscard]] static Scene GetSceneByBuildIndex(int buildIndex);
    /// Return the number of loaded scenes (the "DontDestroyOnLoad" scene is not counted).
    [[nodiscard]] static int sceneCount();
    /// Return the loaded scene at `index` in load order, or an invalid scene.
    [[nodiscard]] static Scene GetSceneAt(int index);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;  ///< After a loaded scene's creation hooks ran.
    static inline Event<Scene> sceneUnloaded;               ///< After a scene's objects were destroyed.
    static inline Event<Scene, Scene> activeSceneChanged;   ///< (previous, next).
};

}  // namespace Engine
