/*
 * Keeps the scenes, the choice of the active one, the root objects of each, and the queue of loads
 * and unloads. Asking for a load or unload only adds to the queue; `ProcessRequests`, called once
 * a frame, carries requests out in order, from the next frame on. Scenes are passed around as
 * integer handles, where 0 stands for no scene. A load runs the scene's builder inside a registry
 * build, and an unload ends the scene's roots before it drops the scene.
 */
#include "engine/internal/SceneTable.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/internal/FrameClock.h"
#include "engine/internal/Hooks.h"
#include "engine/internal/ObjectRegistry.h"

namespace Engine::internal {

SceneTable::SceneTable(const FrameClock& clock) : clock(clock)
{
    // Assigned directly rather than through `SetActive`, so no change event is raised for this
    // first scene.
    activeScene = Create("Untitled", "", -1, true);
}

void SceneTable::Clear()
{
    // Registrations and the handle counter stay, so a scene made later does not take the handle of
    // a dropped one.
    scenes.clear();
    requests.clear();
    activeScene = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Look-ups

SceneData* SceneTable::Find(int handle)
{
    return const_cast<SceneData*>(std::as_const(*this).Find(handle));
}

const SceneData* SceneTable::Find(int handle) const
{
    if (handle == 0) return nullptr;
    for (const auto& scene : scenes) {
        if (scene->handle == handle) return scene.get();
    }
    return nullptr;
}

SceneData* SceneTable::LoadedByName(std::string_view nameOrPath)
{
    for (auto& scene : scenes) {
        if (IsLoadedScene(*scene) && (scene->name == nameOrPath || scene->path == nameOrPath)) return scene.get();
    }
    return nullptr;
}

SceneData* SceneTable::LoadedByIndex(int buildIndex)
{
    // Scenes without a build index hold -1, so asking for -1 must not find one of them.
    if (buildIndex < 0) return nullptr;
    for (auto& scene : scenes) {
        if (IsLoadedScene(*scene) && scene->buildIndex == buildIndex) return scene.get();
    }
    return nullptr;
}

int SceneTable::LoadedCount() const
{
    return static_cast<int>(
        std::count_if(scenes.begin(), scenes.end(), [](const auto& scene) { return IsLoadedScene(*scene); }));
}

const SceneData* SceneTable::LoadedAt(int index) const
{
    if (index < 0) return nullptr;
    int at = 0;
    for (const auto& scene : scenes) {
        if (!IsLoadedScene(*scene)) continue;
        if (at++ == index) return scene.get();
    }
    return nullptr;
}

std::vector<GameObject*> SceneTable::RootsOfLoadedScenes() const
{
    std::vector<GameObject*> roots;
    for (const auto& scene : scenes) {
        // Tests the flag itself, so the roots of the `DontDestroyOnLoad` scene, which is created
        // as loaded, are included.
        if (scene->loaded) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    }
    return roots;
}

// ---------------------------------------------------------------------------------------------------------------
// Registrations and requests

void SceneTable::Register(SceneRegistration registration)
{
    for (auto& existing : registry) {
        if (existing.name == registration.name) {
            // Replaced in place, because queued loads hold an index into `registry`; a load
            // already waiting then builds the new registration.
            existing = std::move(registration);
            return;
        }
    }
    registry.push_back(std::move(registration));
}

std::optional<std::size_t> SceneTable::FindRegistration(std::string_view nameOrPath) const
{
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].name == nameOrPath || registry[i].path == nameOrPath) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> SceneTable::FindRegistration(int buildIndex) const
{
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].buildIndex == buildIndex) return i;
    }
    return std::nullopt;
}

std::shared_ptr<AsyncOperation> SceneTable::RequestLoad(std::size_t registration, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single) {
        // A repeated single load of the same scene within one frame shares the first one's
        // operation. Additive loads each get their own, and so add a further copy of the scene.
        for (const auto& request : requests) {
            if (!request.unload && request.registration == registration && request.mode == LoadSceneMode::Single &&
                request.frame == clock.FrameCount()) {
                return request.operation;
            }
        }
    }
    SceneRequest request;
    request.operation = std::make_shared<AsyncOperation>();
    request.registration = registration;
    request.mode = mode;
    request.frame = clock.FrameCount();
    requests.push_back(request);
    return request.operation;
}

std::shared_ptr<AsyncOperation> SceneTable::RequestUnload(const SceneData* scene)
{
    if (scene == nullptr || !IsLoadedScene(*scene)) {
        Debug::LogError("Scene to unload is invalid");
        return nullptr;
    }
    if (LoadedCount() <= 1) {
        Debug::LogError("Unloading the last loaded scene " + scene->path + " (" + scene->name +
                        "), is not supported. Load another scene instead.");
        return nullptr;
    }
    for (const auto& request : requests) {
        if (request.unload && request.sceneHandle == scene->handle) return request.operation;
    }
    SceneRequest request;
    request.operation = std::make_shared<AsyncOperation>();
    request.unload = true;
    request.sceneHandle = scene->handle;
    request.frame = clock.FrameCount();
    requests.push_back(request);
    return request.operation;
}

void SceneTable::ProcessRequests(ObjectRegistry& objects)
{
    while (!requests.empty()) {
        // A copy, because the entry is erased before the work starts and handlers may append
        // requests meanwhile; its shared pointer also keeps `operation` alive.
        SceneRequest request = requests.front();
        // A request made in frame 5 runs in frame 6 at the earliest. Requests are queued in frame
        // order, so those behind this one can wait too, and a builder that asks for another load
        // does not keep the loop going.
        if (request.frame >= clock.FrameCount()) break;
        AsyncOperation& operation = *request.operation;
        // A load held back stays at the front and blocks everything behind it, unloads included,
        // until `allowSceneActivation` is set.
        if (!request.unload && !operation.allowSceneActivation) {
            operation.progressValue = 0.9f;
            break;
        }
        requests.erase(requests.begin());
        if (request.unload) {
            Unload(request.sceneHandle, objects);
        } else {
            Load(request, objects);
        }
        operation.progressValue = 1.0f;
        operation.done = true;
        Hooks::Guard(nullptr, [&] { operation.completed.Raise(operation); });
    }
}

void SceneTable::Load(const SceneRequest& request, ObjectRegistry& objects)
{
    SceneRegistration registration = registry[request.registration];  // the builder may register scenes
    if (request.mode == LoadSceneMode::Single) {
        // Handles are collected first, because `Unload` erases from `scenes`, which would break a
        // loop over it.
        std::vector<int> old;
        for (auto& scene : scenes) {
            if (!scene->dontDestroyOnLoad) old.push_back(scene->handle);
        }
        for (int handle : old)
            Unload(handle, objects);
    }
    int handle = Create(registration.name, registration.path, registration.buildIndex, false);
    // Done before the builder runs, so the builder finds its own scene active. Replacing a lone
    // scene 1 with scene 2 raises two changes: 1 to 0 in `Unload`, then 0 to 2 here.
    if (request.mode == LoadSceneMode::Single || Find(activeScene) == nullptr) SetActive(handle);

    const ObjectRegistry::Build build = objects.BeginBuild(handle);
    Hooks::Guard(nullptr, [&] { registration.builder(Scene(handle)); });
    // Set before `EndBuild`, so the `Awake` and `OnEnable` hooks it runs find their scene loaded;
    // `sceneLoaded` is raised after them.
    if (SceneData* scene = Find(handle)) scene->loaded = true;
    objects.EndBuild(build);
    Hooks::Guard(nullptr, [&] { SceneManager::sceneLoaded.Raise(Scene(handle), request.mode); });
}

void SceneTable::Unload(int handle, ObjectRegistry& objects)
{
    SceneData* scene = Find(handle);
    // The scene may be gone already, for example when a single load earlier in the queue replaced
    // it; the request still completes.
    if (scene == nullptr) return;
    // Copied as refs, because hooks run while one root ends may change `scene->roots` or end
    // another root, whose ref then gives null.
    std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) objects.DestroyObjectNow(*object);
    }
    std::erase_if(scenes, [handle](const auto& data) { return data->handle == handle; });
    // Chosen after the erase, so the scene cannot become its own successor; the active handle is 0
    // when no loaded scene is left.
    if (activeScene == handle) {
        auto next = std::find_if(scenes.begin(), scenes.end(), [](const auto& data) { return IsLoadedScene(*data); });
        SetActive(next != scenes.end() ? (*next)->handle : 0);
    }
    Hooks::Guard(nullptr, [&] { SceneManager::sceneUnloaded.Raise(Scene(handle)); });
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes and roots

int SceneTable::Create(const std::string& name, const std::string& path, int buildIndex, bool loaded)
{
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle++;
    scene->name = name;
    scene->path = path;
    scene->buildIndex = buildIndex;
    scene->loaded = loaded;
    int handle = scene->handle;
    scenes.push_back(std::move(scene));
    return handle;
}

void SceneTable::SetActive(int handle)
{
    if (handle == activeScene) return;
    Scene previous(activeScene);
    // Changed before the event, so handlers that ask for the active scene get the new one.
    activeScene = handle;
    Hooks::Guard(nullptr, [&] { SceneManager::activeSceneChanged.Raise(previous, Scene(handle)); });
}

SceneData& SceneTable::DontDestroyOnLoadScene()
{
    for (auto& scene : scenes) {
        if (scene->dontDestroyOnLoad) return *scene;
    }
    SceneData& scene = *Find(Create("DontDestroyOnLoad", "", -1, true));
    scene.dontDestroyOnLoad = true;
    return scene;
}

int SceneTable::TargetForNewObjects()
{
    // A running build wins over the active scene, so what an additive load's builder makes lands
    // in the new scene while another stays active.
    if (buildTarget != 0) return buildTarget;
    if (Find(activeScene) != nullptr) return activeScene;
    for (auto& scene : scenes) {
        if (IsLoadedScene(*scene)) return scene->handle;
    }
    activeScene = Create("Untitled", "", -1, true);  // never leave new objects without a scene
    return activeScene;
}

void SceneTable::AddRoot(GameObject& object, int sceneHandle, int index)
{
    SceneData* scene = Find(sceneHandle);
    if (scene == nullptr) return;
    object.sceneHandle = sceneHandle;
    // A negative index or one past the end appends: with 3 roots, index 1 inserts before the
    // second root and index 3 appends.
    if (index < 0 || index >= static_cast<int>(scene->roots.size())) {
        scene->roots.push_back(&object);
    } else {
        scene->roots.insert(scene->roots.begin() + index, &object);
    }
}

void SceneTable::RemoveRoot(GameObject& object)
{
    if (SceneData* scene = Find(object.sceneHandle)) std::erase(scene->roots, &object);
}

void SceneTable::MoveSubtree(GameObject& object, int sceneHandle, bool prototype)
{
    // Prototypes take handle 0, which `Find` resolves to null, so `RemoveRoot` does nothing for
    // them.
    object.sceneHandle = prototype ? 0 : sceneHandle;
    object.templatePrototype = prototype;
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        MoveSubtree(transform.GetChild(i)->gameObject(), sceneHandle, prototype);
}

void SceneTable::MoveRootToScene(GameObject& object, int sceneHandle)
{
    // Must come first: `RemoveRoot` finds the old root list through `object.sceneHandle`, which
    // `MoveSubtree` overwrites.
    RemoveRoot(object);
    MoveSubtree(object, sceneHandle, false);
    AddRoot(object, sceneHandle);
}

}  // namespace Engine::internal
