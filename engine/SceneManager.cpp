#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

bool Matches(const internal::SceneRegistration& registration, std::string_view nameOrPath)
{
    return registration.name == nameOrPath || registration.path == nameOrPath;
}

std::shared_ptr<AsyncOperation> RequestLoad(internal::Runtime& runtime, std::size_t registration, LoadSceneMode mode)
{
    // A repeated single load of the same scene in the same frame is one load.
    if (mode == LoadSceneMode::Single) {
        for (const auto& request : runtime.sceneRequests) {
            if (!request.unload && request.registration == registration && request.mode == LoadSceneMode::Single &&
                request.frame == runtime.frameCount) {
                return request.operation;
            }
        }
    }
    internal::SceneRequest request;
    request.operation = std::make_shared<AsyncOperation>();
    request.registration = registration;
    request.mode = mode;
    request.frame = runtime.frameCount;
    runtime.sceneRequests.push_back(request);
    return request.operation;
}

std::shared_ptr<AsyncOperation> RequestUnload(internal::Runtime& runtime, internal::SceneData* scene)
{
    if (scene == nullptr || !scene->loaded || scene->dontDestroyOnLoad) {
        Debug::LogError("Scene to unload is invalid");
        return nullptr;
    }
    int loaded = 0;
    for (const auto& data : runtime.scenes) {
        if (data->loaded && !data->dontDestroyOnLoad) ++loaded;
    }
    if (loaded <= 1) {
        Debug::LogError("Unloading the last loaded scene " + scene->path + " (" + scene->name +
                        "), is not supported. Load another scene instead.");
        return nullptr;
    }
    for (const auto& request : runtime.sceneRequests) {
        if (request.unload && request.sceneHandle == scene->handle) return request.operation;
    }
    internal::SceneRequest request;
    request.operation = std::make_shared<AsyncOperation>();
    request.unload = true;
    request.sceneHandle = scene->handle;
    request.frame = runtime.frameCount;
    runtime.sceneRequests.push_back(request);
    return request.operation;
}

internal::SceneData* LoadedByName(internal::Runtime& runtime, std::string_view nameOrPath)
{
    for (auto& scene : runtime.scenes) {
        if (scene->loaded && !scene->dontDestroyOnLoad && (scene->name == nameOrPath || scene->path == nameOrPath)) {
            return scene.get();
        }
    }
    return nullptr;
}

internal::SceneData* LoadedByIndex(internal::Runtime& runtime, int buildIndex)
{
    for (auto& scene : runtime.scenes) {
        if (scene->loaded && !scene->dontDestroyOnLoad && scene->buildIndex == buildIndex && buildIndex >= 0) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder, std::string path)
{
    auto& runtime = internal::Runtime::Get();
    if (path.empty()) path = "Assets/Scenes/" + name + ".unity";
    internal::SceneRegistration registration{name, std::move(path), buildIndex, std::move(builder)};
    for (auto& existing : runtime.registry) {
        if (existing.name == name) {
            existing = std::move(registration);
            return;
        }
    }
    runtime.registry.push_back(std::move(registration));
}

int SceneManager::sceneCountInBuildSettings()
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr ? static_cast<int>(runtime->registry.size()) : 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode)
{
    auto& runtime = internal::Runtime::Get();
    for (std::size_t i = 0; i < runtime.registry.size(); ++i) {
        if (Matches(runtime.registry[i], nameOrPath)) return RequestLoad(runtime, i, mode);
    }
    Debug::LogError("Scene '" + std::string(nameOrPath) +
                    "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    auto& runtime = internal::Runtime::Get();
    for (std::size_t i = 0; i < runtime.registry.size(); ++i) {
        if (runtime.registry[i].buildIndex == buildIndex) return RequestLoad(runtime, i, mode);
    }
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
    auto& runtime = internal::Runtime::Get();
    return RequestUnload(runtime, LoadedByName(runtime, nameOrPath));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex)
{
    auto& runtime = internal::Runtime::Get();
    return RequestUnload(runtime, LoadedByIndex(runtime, buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    auto& runtime = internal::Runtime::Get();
    return RequestUnload(runtime, runtime.FindScene(scene.handle()));
}

Scene SceneManager::CreateScene(const std::string& name)
{
    auto& runtime = internal::Runtime::Get();
    if (LoadedByName(runtime, name) != nullptr) {
        Debug::LogError("A scene named '" + name + "' is already loaded");
        return Scene();
    }
    int handle = runtime.CreateSceneData(name, "", -1);
    runtime.FindScene(handle)->loaded = true;
    return Scene(handle);
}

Scene SceneManager::GetActiveScene()
{
    auto* runtime = internal::Runtime::Current();
    return Scene(runtime != nullptr ? runtime->activeScene : 0);
}

bool SceneManager::SetActiveScene(Scene scene)
{
    auto& runtime = internal::Runtime::Get();
    internal::SceneData* data = runtime.FindScene(scene.handle());
    if (data == nullptr || !data->loaded || data->dontDestroyOnLoad) return false;
    runtime.SetActiveScene(scene.handle());
    return true;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene)
{
    auto& runtime = internal::Runtime::Get();
    internal::SceneData* data = runtime.FindScene(scene.handle());
    if (data == nullptr || !data->loaded) {
        Debug::LogError("MoveGameObjectToScene: the target scene is not loaded", &object);
        return;
    }
    if (object.transform().parent() != nullptr) {
        Debug::LogError("MoveGameObjectToScene: only root objects can be moved", &object);
        return;
    }
    runtime.RemoveRoot(object);
    runtime.MoveSubtreeToScene(object, scene.handle(), false);
    runtime.AddRoot(object, scene.handle());
}

Scene SceneManager::GetSceneByName(std::string_view nameOrPath)
{
    auto* runtime = internal::Runtime::Current();
    internal::SceneData* data = runtime != nullptr ? LoadedByName(*runtime, nameOrPath) : nullptr;
    return Scene(data != nullptr ? data->handle : 0);
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex)
{
    auto* runtime = internal::Runtime::Current();
    internal::SceneData* data = runtime != nullptr ? LoadedByIndex(*runtime, buildIndex) : nullptr;
    return Scene(data != nullptr ? data->handle : 0);
}

int SceneManager::sceneCount()
{
    auto* runtime = internal::Runtime::Current();
    if (runtime == nullptr) return 0;
    return static_cast<int>(std::count_if(runtime->scenes.begin(), runtime->scenes.end(), [](const auto& scene) {
        return scene->loaded && !scene->dontDestroyOnLoad;
    }));
}

Scene SceneManager::GetSceneAt(int index)
{
    auto* runtime = internal::Runtime::Current();
    if (runtime == nullptr || index < 0) return Scene();
    int at = 0;
    for (const auto& scene : runtime->scenes) {
        if (!scene->loaded || scene->dontDestroyOnLoad) continue;
        if (at++ == index) return Scene(scene->handle);
    }
    return Scene();
}

}  // namespace Engine
