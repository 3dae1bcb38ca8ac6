#pragma once

#include <utility>

namespace Engine {
class Behaviour;
class Object;
}  // namespace Engine

namespace Engine::internal {

/// Calls the protected hooks of behaviours on the engine's behalf, logging whatever they throw.
struct Hooks {
    /// Run `fn`; what it throws is logged with `context` (may be null), and the call returns normally.
    template <class F>
    static void Guard(const Object* context, F&& fn)
    {
        try {
            std::forward<F>(fn)();
        } catch (...) {
            LogThrown(context);
        }
    }
    /// Log the exception being handled, with `context` (may be null). Call only from a catch block.
    static void LogThrown(const Object* context);

    static void Awake(Behaviour& behaviour);
    static void OnEnable(Behaviour& behaviour);
    static void Start(Behaviour& behaviour);
    static void OnDisable(Behaviour& behaviour);
    static void OnDestroy(Behaviour& behaviour);
    static void OnApplicationPause(Behaviour& behaviour, bool paused);
    static void OnApplicationFocus(Behaviour& behaviour, bool hasFocus);
    static void OnApplicationQuit(Behaviour& behaviour);
};

}  // namespace Engine::internal
