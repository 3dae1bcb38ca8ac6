#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Object.h"

namespace Game {

namespace internal {
/// What a subscription token watches of its handler.
struct SubscriptionState {
    bool connected = true;
};
}  // namespace internal

/// Token of one handler added to a `MulticastEvent`; copies share it. A default token is connected to nothing.
class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::weak_ptr<internal::SubscriptionState> state) : state(std::move(state)) {}

    /// Remove the handler from its event; nothing when already removed or when the event is gone.
    void Disconnect()
    {
        if (auto held = state.lock()) held->connected = false;
        state.reset();
    }
    /// Return whether the handler is still added.
    [[nodiscard]] bool IsConnected() const
    {
        auto held = state.lock();
        return held && held->connected;
    }

private:
    std::weak_ptr<internal::SubscriptionState> state;
};

/// A static game event with the invocation list of a multicast delegate: a raise calls the handlers that were
/// added when it started, in the order they were added. A handler removed during the raise still runs in it, one
/// added during it waits for the next raise. A handler bound to an owner object or a lifetime is skipped once that
/// ended (even within a raise: its object is gone) and then dropped. A handler that throws stops the raise and the
/// exception reaches the raiser.
///
/// The engine's `Event` skips a handler removed during a raise; the game's hub keeps the delegate semantics its
/// subscribers were written against. Main thread only.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    MulticastEvent() = default;
    /// Start with `defaultHandler` in first place, so the event is never empty and the default runs before every
    /// subscriber.
    explicit MulticastEvent(Handler defaultHandler) { Connect(std::move(defaultHandler)); }
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    /// Add a handler that lives until removed.
    EventSubscription Connect(Handler handler) { return Add(std::move(handler), std::nullopt); }
    /// Add a handler bound to `owner`: skipped and dropped once the owner is destroyed, so it may capture it.
    EventSubscription Connect(const Engine::Object& owner, Handler handler)
    {
        return Add(std::move(handler), Engine::LifeToken(owner.Life()));
    }
    /// Add a handler bound to `lifetime`: skipped and dropped once the lifetime ended.
    EventSubscription Connect(const Engine::Lifetime& lifetime, Handler handler)
    {
        return Add(std::move(handler), lifetime.Watch());
    }
    /// Remove every handler, the default one included.
    void Clear()
    {
        for (auto& slot : slots)
            slot->connected = false;
        slots.clear();
    }
    /// Return the number of handlers still added.
    [[nodiscard]] std::size_t HandlerCount() const
    {
        return static_cast<std::size_t>(
            std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->IsAdded(); }));
    }

    /// Call the handlers added when the raise starts, in order, with the arguments.
    void Raise(Args... args) const
    {
        std::vector<std::shared_ptr<Slot>> invocationList;
        invocationList.reserve(slots.size());
        for (const auto& slot : slots) {
            if (slot->IsAdded()) invocationList.push_back(slot);
        }
        for (const auto& slot : invocationList) {
            if (slot->OwnerAlive()) slot->handler(args...);
        }
        std::erase_if(slots, [](const auto& slot) { return !slot->IsAdded(); });
    }

private:
    struct Slot : internal::SubscriptionState {
        Slot(Handler handler, std::optional<Engine::LifeToken> owner)
            : handler(std::move(handler)), owner(std::move(owner))
        {
        }
        [[nodiscard]] bool OwnerAlive() const { return !owner || owner->IsAlive(); }
        [[nodiscard]] bool IsAdded() const { return connected && OwnerAlive(); }
        Handler handler;
        std::optional<Engine::LifeToken> owner;  // none: unbound
    };

    EventSubscription Add(Handler handler, std::optional<Engine::LifeToken> owner)
    {
        std::erase_if(slots, [](const auto& slot) { return !slot->IsAdded(); });
        slots.push_back(std::make_shared<Slot>(std::move(handler), std::move(owner)));
        return EventSubscription(std::weak_ptr<internal::SubscriptionState>(slots.back()));
    }

    mutable std::vector<std::shared_ptr<Slot>> slots;  // a raise prunes what was removed
};

}  // namespace Game
