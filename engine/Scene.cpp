/*
 * Answers questions about a scene from its handle number. Each call looks the handle up again in
 * the running engine's scene table, so a handle whose scene is gone, or a call with no engine,
 * yields a default value.
 */
#include "engine/Scene.h"

#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

internal::SceneData* Data(int handle)
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr ? runtime->Scenes().Find(handle) : nullptr;
}

}  // namespace

bool Scene::IsValid() const
{
    return Data(sceneHandle) != nullptr;
}

bool Scene::isLoaded() const
{
    auto* data = Data(sceneHandle);
    // A scene that is still loading has table data already, so this can be false while `IsValid`
    // is true.
    return data != nullptr && data->loaded;
}

std::string Scene::name() const
{
    auto* data = Data(sceneHandle);
    return data != nullptr ? data->name : std::string();
}

std::string Scene::path() const
{
    auto* data = Data(sceneHandle);
    return data != nullptr ? data->path : std::string();
}

int Scene::buildIndex() const
{
    auto* data = Data(sceneHandle);
    return data != nullptr ? data->buildIndex : -1;
}

int Scene::rootCount() const
{
    auto* data = Data(sceneHandle);
    return data != nullptr ? static_cast<int>(data->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    auto* data = Data(sceneHandle);
    // The list is copied, so moving objects between scenes while iterating over it doesn't disturb
    // the iteration.
    return data != nullptr ? data->roots : std::vector<GameObject*>();
}

}  // namespace Engine
