#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {

/// The event of a widget (a button's `onClick`, a slider's `onValueChanged`): listeners wired by the scene or
/// template builder, which stand for the original's serialized calls, and listeners added at run time.
///
/// Persistent listeners (`AddPersistentListener`) belong to the widget's design: each is bound to a target object
/// and is skipped while that target is destroyed, and each can be switched off by index. Runtime listeners
/// (`AddListener`) come and go with game code; `RemoveAllListeners` removes only those. `Invoke` calls the enabled
/// persistent listeners in order, then the runtime ones in order, over a snapshot taken when it starts: a listener
/// added during an invoke waits for the next one, and one removed during it is skipped if its turn has not come. A
/// listener that throws stops the invoke and the exception reaches the caller. Main thread.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    /// Add a runtime listener; return the token that removes it.
    Connection AddListener(Listener listener) { return runtime.Connect(std::move(listener)); }
    /// Add a runtime listener bound to `owner`: dropped once the owner is destroyed.
    Connection AddListener(const Object& owner, Listener listener)
    {
        return runtime.Connect(owner, std::move(listener));
    }
    /// Add a runtime delegate (removable by identity with `RemoveListener(delegate)`).
    Connection AddListener(const Delegate<Args...>& delegate) { return runtime.Add(delegate); }
    /// Remove a runtime listener by its token; nothing for a spent token.
    void RemoveListener(Connection& token) { token.Disconnect(); }
    /// Remove the latest addition of a runtime delegate; return whether one was found.
    bool RemoveListener(const Delegate<Args...>& delegate) { return runtime.Remove(delegate); }
    /// Remove every runtime listener; the persistent ones stay.
    void RemoveAllListeners() { runtime.Clear(); }

    /// Add a persistent listener that calls `listener` while `target` lives (a null target: never called).
    void AddPersistentListener(const Ref<Object>& target, Listener listener)
    {
        persistent.push_back(std::make_shared<Persistent>(Persistent{target, std::move(listener), true}));
    }
    /// Return the number of persistent listeners, dead targets included.
    [[nodiscard]] int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }
    /// Return the target of persistent listener `index`, or null (also when out of range or destroyed).
    [[nodiscard]] Object* GetPersistentTarget(int index) const
    {
        return InRange(index) ? persistent[static_cast<std::size_t>(index)]->target.Get() : nullptr;
    }
    /// Switch persistent listener `index` on or off; nothing when out of range.
    void SetPersistentListenerState(int index, bool enabled)
    {
        if (InRange(index)) persistent[static_cast<std::size_t>(index)]->enabled = enabled;
    }
    /// Return the number of live runtime listeners.
    [[nodiscard]] std::size_t RuntimeListenerCount() const { return runtime.HandlerCount(); }

    /// Call the enabled persistent listeners whose targets live, then the runtime listeners.
    void Invoke(Args... args) const
    {
        const std::vector<std::shared_ptr<Persistent>> snapshot = persistent;
        for (const auto& call : snapshot) {
            if (call->enabled && call->target.Get() != nullptr && call->listener) call->listener(args...);
        }
        runtime.Raise(args...);
    }

private:
    struct Persistent {
        Ref<Object> target;
        Listener listener;
        bool enabled = true;
    };

    [[nodiscard]] bool InRange(int index) const { return index >= 0 && index < static_cast<int>(persistent.size()); }

    std::vector<std::shared_ptr<Persistent>> persistent;
    Event<Args...> runtime;
};

}  // namespace Engine
