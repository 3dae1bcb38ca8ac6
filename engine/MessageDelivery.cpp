/*
 * Delivery is one closure handed to `Post`: it looks the object up by name, collects its
 * receivers, then calls them in turn. Nothing is looked up at the call itself, so the objects and
 * components present when the closure runs decide who gets the message. Both early returns drop
 * the message with a warning.
 */
#include "engine/MessageDelivery.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IMessageReceiver.h"
#include "engine/Ref.h"

namespace Engine {

void SendMessageToObject(std::string objectName, std::string methodName, std::string payload)
{
    // The strings move into the closure because it runs after this call has returned.
    Post([objectName = std::move(objectName), methodName = std::move(methodName), payload = std::move(payload)] {
        GameObject* target = GameObject::Find(objectName);
        if (target == nullptr) {
            Debug::LogWarning("SendMessage: object " + objectName + " not found!");
            return;
        }
        // Receivers may add or destroy components while they handle the message: walk a copy, by handle.
        std::vector<std::pair<IMessageReceiver*, Ref<Component>>> receivers;
        for (const auto& component : target->Components()) {
            if (auto* receiver = dynamic_cast<IMessageReceiver*>(component.get())) {
                receivers.emplace_back(receiver, Ref<Component>(component.get()));
            }
        }
        if (receivers.empty()) {
            Debug::LogWarning("SendMessage " + methodName + " has no receiver on " + objectName + "!");
            return;
        }
        for (auto& [receiver, alive] : receivers) {
            Component* component = alive.Get();
            // An earlier receiver may have destroyed this component, which leaves the raw
            // `receiver` pointer dangling, so the handle is checked right before each call.
            if (component == nullptr) continue;
            try {
                receiver->OnMessage(methodName, payload);
            } catch (const std::exception& error) {
                Debug::LogException(error, component);
            } catch (...) {
                Debug::LogError("Unknown exception while handling message " + methodName, component);
            }
        }
    });
}

}  // namespace Engine
