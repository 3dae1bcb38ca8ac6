#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ApplicationSettings.h"
#include "engine/FramePhase.h"
#include "engine/GameObject.h"

namespace Engine {

class Object;
class Template;
class Transform;

/// How the engine runs: where its data lives and which clock drives it.
struct EngineOptions {
    ApplicationSettings application;   ///< Data folder, version, identifier.
    bool virtualClock = false;         ///< Real time moves only by each frame's step (tests).
    bool inMemoryPreferences = false;  ///< Preferences in memory instead of "<data>/prefs/playerprefs.sqlite".
    std::optional<int> randomSeed;     ///< Seed of the shared random source; none: from the system.
};

/// Start the engine: configure the application, open the preferences, create the "Untitled" scene. One engine per
/// process at a time; starting a second one throws `std::logic_error`. An engine still running when the thread that
/// started it ends (it returns from `main` or calls `std::exit`) is shut down then, before any static object is
/// destroyed.
void Start(const EngineOptions& options);
/// Stop the engine: destroy every object (running `OnDisable` and `OnDestroy`), commit the preferences, run the
/// reset hooks, and release all engine state. Nothing when not started.
void Shutdown();
/// Return whether the engine has been started and not shut down.
[[nodiscard]] bool IsRunning();

/// Run one frame after `realDeltaSeconds` of real time, in the order of `FramePhase`.
void Tick(double realDeltaSeconds);
/// Queue `fn` to run on the main thread during the next frame's input step. Callable from any thread; dropped when
/// the engine is not running.
void Post(std::function<void()> fn);
/// Return whether the caller runs on the engine's main thread.
[[nodiscard]] bool IsMainThread();

/// Tell every active behaviour that the application is paused (true) or resumed (false); pausing also commits
/// the preferences.
void SendApplicationPause(bool paused);
/// Tell every active behaviour that the application gained (true) or lost (false) focus.
void SendApplicationFocus(bool hasFocus);
/// Tell every active behaviour that the application quits, then commit the preferences.
void SendApplicationQuit();

/// Create an empty root object in the active scene (in the scene being built, inside a scene builder).
GameObject& CreateObject(std::string name, bool active = true);
/// Destroy an object or component at the end of the frame (or at the first frame end `delaySeconds` of game time
/// later). Destroying a game object destroys its children. Safe to call again; a transform cannot be destroyed.
void Destroy(Object& object, double delaySeconds = 0);
/// Destroy at once. Prefer `Destroy`: nothing may use the object afterwards, within the same call either.
void DestroyImmediate(Object& object);
/// Keep a root object (and its subtree) across single scene loads.
void DontDestroyOnLoad(GameObject& object);

/// Build a copy of a template under `parent` (null: a root of the active scene), named "<template>(Clone)".
/// With `worldPositionStays` false the copy keeps the prototype's local values under the parent.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr, bool worldPositionStays = false);
/// Build a copy of an object that was built from a template (its prototype, an instance, or an object inside one):
/// the template runs again, the part matching the original is kept as a new root, and it takes the original's
/// local position, rotation, scale and active flag. State the original gained after its build is not copied.
/// Null, with an error log, for an object not built from a template.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
/// Copy the object of `original` as above and return the component of the same type at the same place.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

/// Return the first component of type T on an object of any loaded scene, or null.
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false);
/// Return every component of type T on objects of the loaded scenes, in scene and hierarchy order.
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false);

/// Handle of an engine system attached to a frame phase.
using SystemId = std::int64_t;
/// Attach `step` to `phase` (lower `order` first). Fixed-step systems run once per fixed step before
/// `FixedUpdate`. Systems live until removed or until the engine shuts down.
SystemId AddSystem(FramePhase phase, std::function<void()> step, int order = 0);
void RemoveSystem(SystemId id);

/// When a load hook runs: once, in the first frame, before the first scene loads or after it has loaded (its
/// objects awake, before any `Start`).
enum class LoadHook { BeforeFirstScene, AfterFirstScene };
/// Register `fn` for a load hook; lower `order` first. A hook whose moment has passed runs at once.
void AddLoadHook(LoadHook when, std::function<void()> fn, int order = 0);

/// Register `fn` to run when the engine shuts down, to reset static state that outlives one engine (events of
/// static classes, caches). Runs in reverse order of registration; the list empties afterwards.
void OnShutdown(std::function<void()> fn);

namespace internal {
std::vector<GameObject*> RootsOfLoadedScenes();
Component* MatchingComponent(const GameObject& original, const GameObject& copy, const Component& component);
}  // namespace internal

template <class T>
T* Instantiate(const T& original, Transform* parent, bool worldPositionStays)
{
    GameObject* copy = Instantiate(original.gameObject(), parent, worldPositionStays);
    if (copy == nullptr) return nullptr;
    return dynamic_cast<T*>(internal::MatchingComponent(original.gameObject(), *copy, original));
}

template <class T>
T* FindObjectOfType(bool includeInactive)
{
    for (GameObject* root : internal::RootsOfLoadedScenes()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    for (GameObject* root : internal::RootsOfLoadedScenes()) {
        auto more = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace Engine
