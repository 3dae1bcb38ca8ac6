/*
 * Creates the user-interface event system at the service's start if the configuration allows it,
 * and destroys it at the stop.
 */
#include "framework/core/input/InputService.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/core/Core.h"
#include "framework/core/config/Config.h"

namespace Halvern::Input {

void InputService::OnInitialize()
{
    const auto loaded = Core::Config();
    config = loaded ? loaded->GetDeserializedPropertyTree<InputConfig>(InputConfig::kKey) : nullptr;
    if (!config) config = std::make_shared<InputConfig>();  // no configuration: the node's defaults
    // Leaves the reference empty, so OnDeinitialize has nothing to destroy.
    if (!config->createEventSystem) return;
    ::Engine::GameObject& object = ::Engine::CreateObject(kEventSystemObjectName);
    ::Engine::DontDestroyOnLoad(object);
    eventSystem = object.AddComponent<::Engine::EventSystem>();
    object.AddComponent<::Engine::StandaloneInputModule>();
}

void InputService::OnDeinitialize()
{
    // The reference is asked again, since the object may have been destroyed in the meantime; the
    // whole object goes, input module included.
    if (::Engine::EventSystem* system = eventSystem.Get()) ::Engine::Destroy(system->gameObject());
    eventSystem.Reset();
}

}  // namespace Halvern::Input
