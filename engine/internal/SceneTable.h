#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/SceneManager.h"

namespace Engine {
class GameObject;
}

namespace Engine::internal {

class FrameClock;
class ObjectRegistry;

/// One scene of a running engine and its root objects, in order.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
    bool dontDestroyOnLoad = false;
    std::vector<GameObject*> roots;
};

/// A scene builder registered by name, path and build index.
struct SceneRegistration {
    std::string name;
    std::string path;
    int buildIndex = -1;
    SceneBuilder builder;
};

/// The scenes of a running engine: those created or loaded and their root objects, the registered builders, the
/// queue of load and unload requests, the active scene and the scene a running builder fills.
class SceneTable {
public:
    explicit SceneTable(const FrameClock& clock);
    SceneTable(const SceneTable&) = delete;
    SceneTable& operator=(const SceneTable&) = delete;

    /// Return the scene with `handle`, or null (always for 0).
    [[nodiscard]] SceneData* Find(int handle);
    [[nodiscard]] const SceneData* Find(int handle) const;
    /// Return the loaded scene (not "DontDestroyOnLoad") with this name or path, or null.
    [[nodiscard]] SceneData* LoadedByName(std::string_view nameOrPath);
    /// Return the loaded scene (not "DontDestroyOnLoad") with this build index, or null.
    [[nodiscard]] SceneData* LoadedByIndex(int buildIndex);
    /// Return the number of loaded scenes, "DontDestroyOnLoad" not counted.
    [[nodiscard]] int LoadedCount() const;
    /// Return the loaded scene at `index` in load order ("DontDestroyOnLoad" skipped), or null.
    [[nodiscard]] const SceneData* LoadedAt(int index) const;
    /// Return the root objects of every loaded scene, scene by scene.
    [[nodiscard]] std::vector<GameObject*> RootsOfLoadedScenes() const;

    /// Register a builder; one with a name already registered replaces that registration.
    void Register(SceneRegistration registration);
    /// Return the number of registered scenes.
    [[nodiscard]] int RegistrationCount() const { return static_cast<int>(registry.size()); }
    /// Return the index of the registration with this name or path, or none.
    [[nodiscard]] std::optional<std::size_t> FindRegistration(std::string_view nameOrPath) const;
    /// Return the index of the registration with this build index, or none.
    [[nodiscard]] std::optional<std::size_t> FindRegistration(int buildIndex) const;

    /// Queue a load of registration `registration`; a second `Single` load of it in one frame returns the first.
    std::shared_ptr<AsyncOperation> RequestLoad(std::size_t registration, LoadSceneMode mode);
    /// Queue an unload of `scene`; null, with an error logged, for a scene that is not loaded or the last one.
    std::shared_ptr<AsyncOperation> RequestUnload(const SceneData* scene);
    /// Complete the due requests in order, building and destroying through `objects`. Every request waits at least
    /// one frame, and a load held at 0.9 holds the ones behind it.
    void ProcessRequests(ObjectRegistry& objects);

    /// Create a scene and return its handle.
    int Create(const std::string& name, const std::string& path, int buildIndex, bool loaded);
    /// Return the handle of the active scene (0: none).
    [[nodiscard]] int Active() const { return activeScene; }
    /// Make `handle` the active scene, raising `SceneManager::activeSceneChanged` when that changes it.
    void SetActive(int handle);
    /// Return the "DontDestroyOnLoad" scene, created at first use.
    SceneData& DontDestroyOnLoadScene();
    /// Return the scene new root objects go to: the one a builder fills, else the active or another loaded
    /// scene; a new "Untitled" scene when none is left.
    int TargetForNewObjects();
    /// Return the scene a running builder fills (0: none).
    [[nodiscard]] int BuildTarget() const { return buildTarget; }
    /// Make `handle` the scene a running builder fills (0: none).
    void SetBuildTarget(int handle) { buildTarget = handle; }

    /// Append (or insert at `index`) `object` to the roots of `sceneHandle`; nothing for an unknown scene.
    void AddRoot(GameObject& object, int sceneHandle, int index = -1);
    /// Remove `object` from the roots of its scene.
    void RemoveRoot(GameObject& object);
    /// Record `sceneHandle` (and whether it is a template prototype) on `object` and its whole subtree.
    static void MoveSubtree(GameObject& object, int sceneHandle, bool prototype);
    /// Move root `object` and its subtree to the end of the roots of `sceneHandle`.
    void MoveRootToScene(GameObject& object, int sceneHandle);
    /// Return the number of scenes, loaded or not.
    [[nodiscard]] std::size_t Count() const { return scenes.size(); }
    /// Return the scene at `index` in creation order, loaded or not; `index` below `Count()`.
    [[nodiscard]] SceneData& At(std::size_t index) { return *scenes[index]; }
    /// Forget every scene and request: the engine is shutting down, its objects already destroyed.
    void Clear();

private:
    struct SceneRequest {
        std::shared_ptr<AsyncOperation> operation;
        bool unload = false;
        std::size_t registration = 0;  // loads
        LoadSceneMode mode = LoadSceneMode::Single;
        int sceneHandle = 0;  // unloads
        std::int64_t frame = 0;
    };

    void Load(const SceneRequest& request, ObjectRegistry& objects);
    void Unload(int handle, ObjectRegistry& objects);
    [[nodiscard]] static bool IsLoadedScene(const SceneData& scene) { return scene.loaded && !scene.dontDestroyOnLoad; }

    const FrameClock& clock;
    std::vector<std::unique_ptr<SceneData>> scenes;
    std::vector<SceneRegistration> registry;
    std::vector<SceneRequest> requests;
    int activeScene = 0;
    int nextSceneHandle = 1;
    int buildTarget = 0;  // the scene a running builder fills; 0: none
};

}  // namespace Engine::internal
