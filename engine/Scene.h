#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// Handle to a scene, by value. It stays valid only while the scene is loaded; afterwards `IsValid` is false and
/// the accessors give empty answers.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : sceneHandle(handle) {}

    /// Return whether the scene exists (loaded or loading).
    [[nodiscard]] bool IsValid() const;
    /// Return whether the scene has finished loading and is not unloaded.
    [[nodiscard]] bool isLoaded() const;
    /// Return the scene's name, or empty for an invalid handle.
    [[nodiscard]] std::string name() const;
    /// Return the scene's path ("Assets/Scenes/<name>.unity" unless registered otherwise).
    [[nodiscard]] std::string path() const;
    /// Return the build index, or -1 for scenes made at run time.
    [[nodiscard]] int buildIndex() const;
    /// Return the number of root objects.
    [[nodiscard]] int rootCount() const;
    /// Return the root objects in order.
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    /// Return the handle number (0 for an invalid scene).
    [[nodiscard]] int handle() const { return sceneHandle; }

    [[nodiscard]] bool operator==(const Scene& other) const { return sceneHandle == other.sceneHandle; }

private:
    int sceneHandle = 0;
};

}  // namespace Engine
