#include "framework/core/engine_host/EngineHostComponent.h"

#include "framework/core/threading/ThreadUtility.h"

namespace Halvern::Engine {

void EngineHostComponent::Update()
{
    // The queue drains even when a handler throws: the engine logs the error, and results of worker threads must
    // not wait for a frame without faults.
    try {
        UpdateEvent.Raise();
    } catch (...) {
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
        throw;
    }
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

void EngineHostComponent::LateUpdate()
{
    AfterUpdateEvent.Raise();
}

void EngineHostComponent::OnApplicationPause(bool paused)
{
    ApplicationPauseEvent.Raise(paused);
}

void EngineHostComponent::OnApplicationFocus(bool hasFocus)
{
    ApplicationFocusEvent.Raise(hasFocus);
}

void EngineHostComponent::OnApplicationQuit()
{
    ApplicationQuitEvent.Raise();
}

void EngineHostComponent::OnDisable()
{
    DisableEvent.Raise();
}

}  // namespace Halvern::Engine
