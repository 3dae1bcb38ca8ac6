/*
 * Turns names, paths, build indices and handles into entries of the runtime's scene table and
 * passes the work on to that table. Loads go from a registration to a queued request, and unloads
 * from a loaded scene to one. Calls that change something fetch the table through `Runtime::Get`,
 * while the queries accept that no engine runs and answer with zero or an invalid scene. Scenes
 * leave here as handle values, never as pointers into the table.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

internal::SceneTable& Scenes()
{
    return internal::Runtime::Get().Scenes();
}

// Null when no engine runs: the read-only calls answer as if no scene were loaded.
internal::SceneTable* ScenesIfRunning()
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr ? &runtime->Scenes() : nullptr;
}

// Null maps to handle 0, the invalid scene, so lookups can pass their result here unchecked.
Scene SceneOf(const internal::SceneData* data)
{
    return Scene(data != nullptr ? data->handle : 0);
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder, std::string path)
{
    auto& scenes = Scenes();
    // `path` is taken by value so the default can be filled in here: "Menu" gives
    // "Assets/Scenes/Menu.unity".
    if (path.empty()) path = "Assets/Scenes/" + name + ".unity";
    scenes.Register({name, std::move(path), buildIndex, std::move(builder)});
}

int SceneManager::sceneCountInBuildSettings()
{
    auto* scenes = ScenesIfRunning();
    return scenes != nullptr ? scenes->RegistrationCount() : 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode)
{
    auto& scenes = Scenes();
    // The lookup covers registrations, not loaded scenes, so a scene that is already loaded can be
    // requested again.
    if (auto registration = scenes.FindRegistration(nameOrPath)) return scenes.RequestLoad(*registration, mode);
    Debug::LogError("Scene '" + std::string(nameOrPath) +
                    "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    auto& scenes = Scenes();
    if (auto registration = scenes.FindRegistration(buildIndex)) return scenes.RequestLoad(*registration, mode);
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been added to the build settings");
    return nullptr;
}

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode)
{
    (void)LoadSceneAsync(nameOrPath, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view nameOrPath)
{
    auto& scenes = Scenes();
    // A failed lookup passes null on, leaving `RequestUnload` to handle the scene that isn't
    // loaded; the other two overloads do the same.
    return scenes.RequestUnload(scenes.LoadedByName(nameOrPath));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex)
{
    auto& scenes = Scenes();
    return scenes.RequestUnload(scenes.LoadedByIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    auto& scenes = Scenes();
    return scenes.RequestUnload(scenes.Find(scene.handle()));
}

Scene SceneManager::CreateScene(const std::string& name)
{
    auto& scenes = Scenes();
    if (scenes.LoadedByName(name) != nullptr) {
        Debug::LogError("A scene named '" + name + "' is already loaded");
        return Scene();
    }
    // No registration stands behind this scene, so it gets an empty path and build index -1.
    return Scene(scenes.Create(name, "", -1, true));
}

Scene SceneManager::GetActiveScene()
{
    auto* scenes = ScenesIfRunning();
    return Scene(scenes != nullptr ? scenes->Active() : 0);
}

bool SceneManager::SetActiveScene(Scene scene)
{
    auto& scenes = Scenes();
    internal::SceneData* data = scenes.Find(scene.handle());
    // A scene that is still loading can't become active, nor can the one that keeps objects across
    // loads, since new objects are created in the active scene.
    if (data == nullptr || !data->loaded || data->dontDestroyOnLoad) return false;
    scenes.SetActive(scene.handle());
    return true;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene)
{
    auto& scenes = Scenes();
    internal::SceneData* data = scenes.Find(scene.handle());
    // Unlike `SetActiveScene`, this accepts the scene that keeps objects across loads as a target.
    if (data == nullptr || !data->loaded) {
        Debug::LogError("MoveGameObjectToScene: the target scene is not loaded", &object);
        return;
    }
    // A child shares its parent's scene, as `Transform::SetParent` arranges, so moving it alone
    // would split one hierarchy over two scenes. Detach it first.
    if (object.transform().parent() != nullptr) {
        Debug::LogError("MoveGameObjectToScene: only root objects can be moved", &object);
        return;
    }
    scenes.MoveRootToScene(object, scene.handle());
}

Scene SceneManager::GetSceneByName(std::string_view nameOrPath)
{
    auto* scenes = ScenesIfRunning();
    return SceneOf(scenes != nullptr ? scenes->LoadedByName(nameOrPath) : nullptr);
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex)
{
    auto* scenes = ScenesIfRunning();
    return SceneOf(scenes != nullptr ? scenes->LoadedByIndex(buildIndex) : nullptr);
}

int SceneManager::sceneCount()
{
    auto* scenes = ScenesIfRunning();
    return scenes != nullptr ? scenes->LoadedCount() : 0;
}

Scene SceneManager::GetSceneAt(int index)
{
    auto* scenes = ScenesIfRunning();
    // The index isn't checked here; `LoadedAt` receives it as given, and a null result becomes the
    // invalid scene.
    return SceneOf(scenes != nullptr ? scenes->LoadedAt(index) : nullptr);
}

}  // namespace Engine
