#pragma once

#include <exception>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Engine {

/// Sends a user-interface event to the behaviours that implement its handler interface (`IPointerDownHandler`,
/// ...), found by `dynamic_cast` on an object's components. Only behaviours that are active and enabled at the
/// moment of the call receive it. A handler that throws is logged with its behaviour, and the others still run.
class ExecuteEvents {
public:
    /// Return whether `object` has an active and enabled behaviour implementing `Handler`.
    template <class Handler>
    [[nodiscard]] static bool CanHandle(const GameObject& object)
    {
        for (const auto& component : object.Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && behaviour->isActiveAndEnabled() && dynamic_cast<Handler*>(behaviour))
                return true;
        }
        return false;
    }

    /// Return the nearest of `object` and its ancestors that can handle `Handler`, or null (also for null).
    template <class Handler>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* object)
    {
        for (GameObject* at = object; at != nullptr;
             at = at->transform().parent() != nullptr ? &at->transform().parent()->gameObject() : nullptr) {
            if (CanHandle<Handler>(*at)) return at;
        }
        return nullptr;
    }

    /// Call `send(handler)` on every active and enabled behaviour of `object` implementing `Handler`, in component
    /// order; return whether any was called. Nothing for null.
    template <class Handler, class Send>
    static bool Execute(GameObject* object, Send&& send)
    {
        if (object == nullptr) return false;
        // A handler may destroy or disable the others: hold handles, and check each before its call.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& component : object->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && dynamic_cast<Handler*>(behaviour) != nullptr) receivers.emplace_back(behaviour);
        }
        bool sent = false;
        for (const Ref<Behaviour>& receiver : receivers) {
            Behaviour* behaviour = receiver.Get();
            if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
            sent = true;
            try {
                send(*dynamic_cast<Handler*>(behaviour));
            } catch (const std::exception& error) {
                Debug::LogException(error, behaviour);
            }
        }
        return sent;
    }

    /// Send to the nearest of `object` and its ancestors that can handle `Handler` (see `Execute`); return that
    /// object, or null when none can.
    template <class Handler, class Send>
    static GameObject* ExecuteHierarchy(GameObject* object, Send&& send)
    {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target != nullptr) Execute<Handler>(target, send);
        return target;
    }
};

}  // namespace Engine
