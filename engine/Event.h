#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "engine/Object.h"

namespace Engine {

/// A handler with identity: a shared callable compared by pointer. Adding the same delegate twice calls it twice;
/// removing it removes its latest addition. Make one with `MakeDelegate`.
template <class... Args>
using Delegate = std::shared_ptr<const std::function<void(Args...)>>;

/// Wrap a callable into a `Delegate` with its own identity.
template <class... Args, class F>
[[nodiscard]] Delegate<Args...> MakeDelegate(F&& fn)
{
    return std::make_shared<const std::function<void(Args...)>>(std::forward<F>(fn));
}

/// A typed multicast event.
///
/// Handlers run in the order they were added. A raise works on a snapshot taken when it starts: a handler added
/// during the raise waits for the next one, and a handler removed during the raise is skipped if its turn has not
/// come yet (so no handler runs after its owner has let go of it). A handler bound to an owner object
/// (`Connect(owner, fn)`) or to a `Lifetime` (`Connect(lifetime, fn)`) goes away by itself once that ends. A handler
/// that throws stops the raise and the exception reaches the raiser, as with a multicast delegate.
///
/// Thread-safe for adding and removing; raising from several threads at once is allowed but handlers then run
/// concurrently. A handler removed on one thread while another thread raises may still be running, or may still
/// start if that raise checked it just before the removal; every later check skips it. So a handler that calls
/// into an object is removed, or its owner or lifetime ended, on the thread that destroys that object. Usable as a
/// static member: it needs no engine.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// Start with a default handler in first place (the "never empty" delegate idiom); removable like any other.
    explicit Event(Handler defaultHandler) { Connect(std::move(defaultHandler)); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return;
        for (auto& slot : current->slots)
            slot->connected.store(false);
        delete current;
    }

    /// Add a handler; return the token that removes it.
    Connection Connect(Handler handler) { return Add(std::make_shared<Slot>(std::move(handler), std::nullopt)); }
    /// Add a handler bound to `owner`: it is skipped and dropped once the owner is destroyed.
    Connection Connect(const Object& owner, Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), LifeToken(owner.Life())));
    }
    /// Add a handler bound to `lifetime`: it is skipped and dropped once the lifetime ended, so it may capture the
    /// object that holds the lifetime.
    Connection Connect(const Lifetime& lifetime, Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), lifetime.Watch()));
    }
    /// Add a delegate (identity by pointer; a null delegate is ignored).
    Connection Add(const Delegate<Args...>& delegate)
    {
        if (!delegate) return Connection();
        auto slot = std::make_shared<Slot>(Handler(), std::nullopt);
        slot->delegate = delegate;
        return Add(std::move(slot));
    }
    /// Remove the latest addition of `delegate`; return whether one was found.
    bool Remove(const Delegate<Args...>& delegate)
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return false;
        std::lock_guard lock(current->mutex);
        auto& slots = current->slots;
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            if ((*it)->connected.load() && (*it)->delegate == delegate) {
                (*it)->connected.store(false);
                slots.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    /// Remove a handler by its token (same as `connection.Disconnect()`).
    void Disconnect(Connection& connection) { connection.Disconnect(); }
    /// Return whether `delegate` is currently added.
    [[nodiscard]] bool Contains(const Delegate<Args...>& delegate) const
    {
        return AnySlot([&](const Slot& slot) { return slot.delegate == delegate; });
    }
    /// Return whether the token's handler belongs to this event and is connected.
    [[nodiscard]] bool Contains(const Connection& connection) const
    {
        if (!connection.IsConnected()) return false;
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return false;
        std::lock_guard lock(current->mutex);
        return std::any_of(current->slots.begin(), current->slots.end(), [&](const auto& slot) {
            return slot->IsLive() && Connection(std::weak_ptr<internal::SlotState>(slot)) == connection;
        });
    }
    /// Remove every handler.
    void Clear()
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return;
        std::lock_guard lock(current->mutex);
        for (auto& slot : current->slots)
            slot->connected.store(false);
        current->slots.clear();
    }
    /// Replace every handler by this one (assigning a delegate field).
    Connection ReplaceAll(Handler handler)
    {
        Clear();
        return Connect(std::move(handler));
    }
    /// Return the number of live handlers.
    [[nodiscard]] std::size_t HandlerCount() const
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return 0;
        std::lock_guard lock(current->mutex);
        return static_cast<std::size_t>(std::count_if(current->slots.begin(), current->slots.end(),
                                                      [](const auto& slot) { return slot->IsLive(); }));
    }
    /// Return whether no handler is live.
    [[nodiscard]] bool IsEmpty() const { return HandlerCount() == 0; }

    /// Call every live handler in order with the arguments.
    void Raise(Args... args) const
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return;  // never subscribed: nothing to copy or lock
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(current->mutex);
            if (current->slots.empty()) return;
            snapshot = current->slots;
        }
        bool sawDead = false;
        for (const auto& slot : snapshot) {
            if (!slot->IsLive()) {
                sawDead = true;
                continue;
            }
            if (slot->delegate) {
                (*slot->delegate)(args...);
            } else {
                slot->handler(args...);
            }
        }
        if (sawDead) {
            std::lock_guard lock(current->mutex);
            PruneLocked(*current);
        }
    }
    /// Same as `Raise`.
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot : internal::SlotState {
        Slot(Handler handler, std::optional<LifeToken> owner) : handler(std::move(handler)), owner(std::move(owner)) {}
        [[nodiscard]] bool IsLive() const { return connected.load() && (!owner || owner->IsAlive()); }
        Handler handler;
        Delegate<Args...> delegate;
        std::optional<LifeToken> owner;  // the engine object or lifetime the handler is bound to; none: unbound
    };

    // Most events are never subscribed (every property of a large tree has three): their state is allocated on
    // first use, so an unused event costs one pointer.
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
    };

    State& EnsureState()
    {
        State* current = state.load(std::memory_order_acquire);
        if (current != nullptr) return *current;
        auto* fresh = new State();
        if (state.compare_exchange_strong(current, fresh, std::memory_order_acq_rel)) return *fresh;
        delete fresh;  // another thread won the race
        return *current;
    }

    template <class Predicate>
    bool AnySlot(Predicate predicate) const
    {
        State* current = state.load(std::memory_order_acquire);
        if (current == nullptr) return false;
        std::lock_guard lock(current->mutex);
        return std::any_of(current->slots.begin(), current->slots.end(),
                           [&](const auto& slot) { return slot->IsLive() && predicate(*slot); });
    }

    Connection Add(std::shared_ptr<Slot> slot)
    {
        State& current = EnsureState();
        std::lock_guard lock(current.mutex);
        PruneLocked(current);
        current.slots.push_back(slot);
        return Connection(std::weak_ptr<internal::SlotState>(current.slots.back()));
    }
    static void PruneLocked(State& current)
    {
        std::erase_if(current.slots, [](const auto& slot) {
            if (slot->IsLive()) return false;
            slot->connected.store(false);  // a bound handler whose owner ended
            return true;
        });
    }

    mutable std::atomic<State*> state{nullptr};
};

}  // namespace Engine
