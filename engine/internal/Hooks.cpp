/*
 * Calls a behaviour's event hooks through Guard, so that an exception is logged with the behaviour
 * as context and the engine code that made the call carries on. Whether a hook is due is decided
 * by the caller; nothing here checks or records it.
 */
#include "engine/internal/Hooks.h"

#include <exception>

#include "engine/Behaviour.h"
#include "engine/Debug.h"

namespace Engine::internal {

void Hooks::LogThrown(const Object* context)
{
    try {
        // Rethrows the exception in flight so the handlers below can tell its type. With none in
        // flight, this would end the process through std::terminate.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(error, context);
    } catch (...) {
        Debug::LogError("Unknown exception", context);
    }
}

void Hooks::Awake(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.Awake(); });
}

void Hooks::OnEnable(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnEnable(); });
}

void Hooks::Start(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.Start(); });
}

void Hooks::OnDisable(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnDisable(); });
}

void Hooks::OnDestroy(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnDestroy(); });
}

void Hooks::OnApplicationPause(Behaviour& behaviour, bool paused)
{
    Guard(&behaviour, [&] { behaviour.OnApplicationPause(paused); });
}

void Hooks::OnApplicationFocus(Behaviour& behaviour, bool hasFocus)
{
    Guard(&behaviour, [&] { behaviour.OnApplicationFocus(hasFocus); });
}

void Hooks::OnApplicationQuit(Behaviour& behaviour)
{
    Guard(&behaviour, [&] { behaviour.OnApplicationQuit(); });
}

}  // namespace Engine::internal
