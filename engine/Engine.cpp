#include "engine/Engine.h"

#include <functional>

#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

// The running engine. Static destruction must never end it: statics are destroyed in the reverse order of their
// construction, so the engine's teardown would run after whatever static state was first used once it started
// (the application's facts, a game's caches) is already gone. The holder is therefore never destroyed, and the
// thread that started the engine ends it (see ExitGuard).
std::unique_ptr<internal::Runtime>& Instance()
{
    static auto& instance = *new std::unique_ptr<internal::Runtime>();  // never deleted, on purpose
    return instance;
}

/// Shuts down an engine still running when the thread that started it ends: when it returns from `main` or calls
/// `std::exit` there. A thread's thread-local objects are destroyed before any static object, so the teardown still
/// finds every static it reads.
struct ExitGuard {
    ExitGuard() = default;
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
    ~ExitGuard()
    {
        if (IsMainThread()) Shutdown();
    }
};

}  // namespace

void Start(const EngineOptions& options)
{
    if (Instance()) throw std::logic_error("The engine is already running");
    thread_local ExitGuard guard;
    Instance() = std::make_unique<internal::Runtime>(options);
}

void Shutdown()
{
    Instance().reset();
}

bool IsRunning()
{
    return internal::Runtime::Current() != nullptr;
}

void Tick(double realDeltaSeconds)
{
    internal::Runtime::Get().Tick(realDeltaSeconds);
}

void Post(std::function<void()> fn)
{
    if (auto* runtime = internal::Runtime::Current()) runtime->Scheduler().Post(std::move(fn));
}

bool IsMainThread()
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr && runtime->Scheduler().IsMainThread();
}

void SendApplicationPause(bool paused)
{
    internal::Runtime::Get().SendPause(paused);
}

void SendApplicationFocus(bool hasFocus)
{
    internal::Runtime::Get().SendFocus(hasFocus);
}

void SendApplicationQuit()
{
    internal::Runtime::Get().SendQuit();
}

GameObject& CreateObject(std::string name, bool active)
{
    auto& runtime = internal::Runtime::Get();
    return runtime.Objects().NewObject(std::move(name), active, runtime.Scenes().TargetForNewObjects(), false);
}

void Destroy(Object& object, double delaySeconds)
{
    internal::Runtime::Get().Objects().Destroy(object, delaySeconds);
}

void DestroyImmediate(Object& object)
{
    internal::Runtime::Get().Objects().DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject& object)
{
    auto& scenes = internal::Runtime::Get().Scenes();
    if (object.IsTemplatePrototype()) return;
    if (object.transform().parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                          &object);
        return;
    }
    internal::SceneData& keep = scenes.DontDestroyOnLoadScene();
    if (object.scene().handle() == keep.handle) return;
    scenes.MoveRootToScene(object, keep.handle);
}

GameObject& Instantiate(const Template& source, Transform* parent, bool worldPositionStays)
{
    auto& runtime = internal::Runtime::Get();
    auto& objects = runtime.Objects();
    auto& scenes = runtime.Scenes();
    int scene = parent != nullptr ? parent->gameObject().scene().handle() : scenes.TargetForNewObjects();
    bool intoPrototype = parent != nullptr && parent->gameObject().IsTemplatePrototype();
    const auto build = objects.BeginBuild(!intoPrototype && scenes.Find(scene) != nullptr ? scene : 0);
    GameObject& root = objects.NewObject(source.Name(), true, scenes.TargetForNewObjects(), false);
    internal::Hooks::Guard(nullptr, [&] { source.Build(root); });
    root.name = source.Name() + "(Clone)";
    if (parent != nullptr) root.transform().SetParent(parent, worldPositionStays);
    internal::ObjectRegistry::SetTemplateName(root, source.Name());
    objects.EndBuild(build);
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    // A copy is a rebuild: find the template root the original came from, build that template again and keep the
    // part that corresponds to the original.
    const GameObject* templateRoot = &original;
    std::vector<int> path;
    while (templateRoot->TemplateName().empty() && templateRoot->transform().parent() != nullptr) {
        path.push_back(templateRoot->transform().GetSiblingIndex());
        templateRoot = &templateRoot->transform().parent()->gameObject();
    }
    std::shared_ptr<Template> source =
        templateRoot->TemplateName().empty() ? nullptr : Template::Find(templateRoot->TemplateName());
    if (!source) {
        Debug::LogError("Instantiate: '" + original.name + "' was not built from a template", &original);
        return nullptr;
    }
    auto& objects = internal::Runtime::Get().Objects();
    const auto build = objects.BeginBuild(0);  // hold the hooks until the copy has the original's values
    GameObject* copy = &Instantiate(*source, nullptr, false);
    for (auto it = path.rbegin(); it != path.rend() && copy != nullptr; ++it) {
        Transform* child = copy->transform().GetChild(*it);
        copy = child != nullptr ? &child->gameObject() : nullptr;
    }
    if (copy == nullptr) {  // the original's place no longer exists in a fresh build
        objects.EndBuild(build, false);
        Debug::LogError("Instantiate: '" + original.name + "' has no counterpart in template '" + source->Name() + "'",
                        &original);
        return nullptr;
    }
    if (!path.empty()) {
        GameObject& rest = copy->transform().root().gameObject();
        copy->transform().SetParent(nullptr, false);
        objects.DestroyImmediate(rest);  // its hooks never ran
        internal::ObjectRegistry::SetTemplateName(*copy, source->Name());
    }
    copy->name = original.name + "(Clone)";
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotation(from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
    if (parent != nullptr) copy->transform().SetParent(parent, worldPositionStays);
    copy->SetActive(original.activeSelf());
    objects.EndBuild(build);
    return copy;
}

SystemId AddSystem(FramePhase phase, std::function<void()> step, int order)
{
    return internal::Runtime::Get().Scheduler().AddSystem(phase, std::move(step), order);
}

void RemoveSystem(SystemId id)
{
    if (auto* runtime = internal::Runtime::Current()) runtime->Scheduler().RemoveSystem(id);
}

void AddLoadHook(LoadHook when, std::function<void()> fn, int order)
{
    internal::Runtime::Get().Scheduler().AddLoadHook(when, std::move(fn), order);
}

void OnShutdown(std::function<void()> fn)
{
    internal::Runtime::Get().OnShutdown(std::move(fn));
}

namespace internal {

std::vector<GameObject*> RootsOfLoadedScenes()
{
    auto* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->Scenes().RootsOfLoadedScenes() : std::vector<GameObject*>();
}

Component* MatchingComponent(const GameObject& original, const GameObject& copy, const Component& component)
{
    // The path from the original's root to the component's object, as child indices.
    std::vector<int> path;
    for (const Transform* at = &component.transform(); at != &original.transform(); at = at->parent()) {
        if (at->parent() == nullptr) return nullptr;
        path.push_back(at->GetSiblingIndex());
    }
    const GameObject* target = &copy;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        Transform* child = target->transform().GetChild(*it);
        if (child == nullptr) return nullptr;
        target = &child->gameObject();
    }
    int nth = 0;
    const std::type_info& type = typeid(component);
    for (const auto& owned : component.gameObject().Components()) {
        const Component& candidate = *owned;
        if (&candidate == &component) break;
        if (typeid(candidate) == type) ++nth;
    }
    for (const auto& owned : target->Components()) {
        const Component& candidate = *owned;
        if (typeid(candidate) == type && nth-- == 0) return owned.get();
    }
    return nullptr;
}

}  // namespace internal

}  // namespace Engine
