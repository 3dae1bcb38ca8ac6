#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Connection.h"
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
/// (`Connect(owner, fn)`) goes away by itself once the owner is destroyed. A handler that throws stops the raise and
/// the exception reaches the raiser, as with a multicast delegate.
///
/// Thread-safe for adding and removing; raising from several threads at once is allowed but handlers then run
/// concurrently. Usable as a static member: it needs no engine.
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
        for (auto& slot : slots)
            slot->connected = false;
    }

    /// Add a handler; return the token that removes it.
    Connection Connect(Handler handler) { return Add(std::make_shared<Slot>(std::move(handler), nullptr)); }
    /// Add a handler bound to `owner`: it is skipped and dropped once the owner is destroyed.
    Connection Connect(const Object& owner, Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), owner.Life()));
    }
    /// Add a delegate (identity by pointer; a null delegate is ignored).
    Connection Add(const Delegate<Args...>& delegate)
    {
        if (!delegate) return Connection();
        auto slot = std::make_shared<Slot>(Handler(), nullptr);
        slot->delegate = delegate;
        return Add(std::move(slot));
    }
    /// Remove the latest addition of `delegate`; return whether one was found.
    bool Remove(const Delegate<Args...>& delegate)
    {
        std::lock_guard lock(mutex);
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            if ((*it)->connected && (*it)->delegate == delegate) {
                (*it)->connected = false;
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
        std::lock_guard lock(mutex);
        return std::any_of(slots.begin(), slots.end(),
                           [&](const auto& slot) { return slot->IsLive() && slot->delegate == delegate; });
    }
    /// Return whether the token's handler belongs to this event and is connected.
    [[nodiscard]] bool Contains(const Connection& connection) const
    {
        if (!connection.IsConnected()) return false;
        std::lock_guard lock(mutex);
        return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) {
            return slot->IsLive() && Connection(std::weak_ptr<detail::SlotState>(slot)) == connection;
        });
    }
    /// Remove every handler.
    void Clear()
    {
        std::lock_guard lock(mutex);
        for (auto& slot : slots)
            slot->connected = false;
        slots.clear();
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
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(
            std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->IsLive(); }));
    }
    /// Return whether no handler is live.
    [[nodiscard]] bool IsEmpty() const { return HandlerCount() == 0; }

    /// Call every live handler in order with the arguments.
    void Raise(Args... args) const
    {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(mutex);
            if (slots.empty()) return;
            snapshot = slots;
        }
        for (const auto& slot : snapshot) {
            if (!slot->IsLive()) continue;
            if (slot->delegate) {
                (*slot->delegate)(args...);
            } else {
                slot->handler(args...);
            }
        }
        Prune();
    }
    /// Same as `Raise`.
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot : detail::SlotState {
        Slot(Handler handler, std::shared_ptr<ObjectLife> owner)
            : handler(std::move(handler)), owner(owner), bound(owner != nullptr)
        {
        }
        [[nodiscard]] bool IsLive() const
        {
            if (!connected) return false;
            if (!bound) return true;
            auto life = owner.lock();
            return life && life->alive;
        }
        Handler handler;
        Delegate<Args...> delegate;
        std::weak_ptr<ObjectLife> owner;
        bool bound;
    };

    Connection Add(std::shared_ptr<Slot> slot)
    {
        std::lock_guard lock(mutex);
        PruneLocked();
        slots.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotState>(slots.back()));
    }
    void Prune() const
    {
        std::lock_guard lock(mutex);
        PruneLocked();
    }
    void PruneLocked() const
    {
        std::erase_if(slots, [](const auto& slot) {
            if (slot->IsLive()) return false;
            slot->connected = false;  // an owner-bound handler whose owner died
            return true;
        });
    }

    mutable std::mutex mutex;
    mutable std::vector<std::shared_ptr<Slot>> slots;
};

}  // namespace Engine
