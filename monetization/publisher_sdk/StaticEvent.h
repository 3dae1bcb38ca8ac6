#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "engine/Object.h"

// Static events of the publisher SDK
// ==================================
//
// The facade's events (`LxSDK::VideoSuccessEvent()` and friends) and the SDK's other shared events are static: they
// outlive every object and are reached from any thread. A `StaticEvent` keeps its handlers in an immutable list
// that is replaced whole: subscribing builds a new list with one more handler and swaps it in, removing builds one
// with one less; a short lock covers only the copy and the swap of the list's pointer, never a handler. A raise takes
// the list as it is at that moment (a snapshot) and calls it in order, so a handler added during a raise waits for the
// next one. A handler removed while a raise runs is skipped if its turn has not come yet.
//
// Subscribing returns an `Engine::Connection` token; `Remove(token)` (or `token.Disconnect()`) removes the handler.
// A handler bound to an engine object or a `Lifetime` goes away by itself once that ends. A handler that throws stops
// the raise and the exception reaches the raiser.

namespace Lx {

/// A static multicast event whose handler list is replaced whole; subscribe and remove from any thread, raise
/// on the thread that owns the handlers' objects (the main thread for every event of the SDK).
template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    StaticEvent() = default;
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
    ~StaticEvent() { Clear(); }

    /// Add a handler; return the token that removes it.
    Engine::Connection Connect(Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), std::nullopt));
    }
    /// Add a handler bound to `owner`: it is skipped and dropped once the owner is destroyed.
    Engine::Connection Connect(const Engine::Object& owner, Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), Engine::LifeToken(owner.Life())));
    }
    /// Add a handler bound to `lifetime`: it is skipped and dropped once the lifetime ended.
    Engine::Connection Connect(const Engine::Lifetime& lifetime, Handler handler)
    {
        return Add(std::make_shared<Slot>(std::move(handler), lifetime.Watch()));
    }
    /// Remove the handler of `connection`; return whether this event held it. The token reads as disconnected
    /// afterwards.
    bool Remove(Engine::Connection& connection)
    {
        bool found = false;
        Swap([&](const List& current) {
            List next;
            found = false;
            for (const auto& slot : current) {
                if (!found && slot->IsLive() && connection == Token(slot)) {
                    found = true;
                    continue;
                }
                if (slot->IsLive()) next.push_back(slot);
            }
            return next;
        });
        connection.Disconnect();
        return found;
    }
    /// Return whether the token's handler belongs to this event and is live.
    [[nodiscard]] bool Contains(const Engine::Connection& connection) const
    {
        if (!connection.IsConnected()) return false;
        const auto current = Load();
        return std::any_of(current->begin(), current->end(),
                           [&](const auto& slot) { return slot->IsLive() && connection == Token(slot); });
    }
    /// Remove every handler.
    void Clear()
    {
        std::shared_ptr<const List> previous = std::make_shared<const List>();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            previous.swap(handlers);
        }
        for (const auto& slot : *previous)
            slot->connected.store(false);
    }
    /// Return the number of live handlers.
    [[nodiscard]] std::size_t HandlerCount() const
    {
        const auto current = Load();
        return static_cast<std::size_t>(
            std::count_if(current->begin(), current->end(), [](const auto& slot) { return slot->IsLive(); }));
    }
    /// Return whether no handler is live.
    [[nodiscard]] bool IsEmpty() const { return HandlerCount() == 0; }

    /// Call every live handler of the current list in order with the arguments.
    void Raise(Args... args) const
    {
        const auto snapshot = Load();
        for (const auto& slot : *snapshot) {
            if (slot->IsLive()) slot->handler(args...);
        }
    }
    /// Same as `Raise`.
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot : Engine::internal::SlotState {
        Slot(Handler handler, std::optional<Engine::LifeToken> owner)
            : handler(std::move(handler)), owner(std::move(owner))
        {
        }
        [[nodiscard]] bool IsLive() const { return connected.load() && (!owner || owner->IsAlive()); }
        Handler handler;
        std::optional<Engine::LifeToken> owner;  // none: unbound
    };
    using List = std::vector<std::shared_ptr<Slot>>;

    static Engine::Connection Token(const std::shared_ptr<Slot>& slot)
    {
        return Engine::Connection(std::weak_ptr<Engine::internal::SlotState>(slot));
    }

    // Return the list as it is now.
    [[nodiscard]] std::shared_ptr<const List> Load() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return handlers;
    }

    // Replace the list by `change(current)`, with no other swap in between.
    template <class Change>
    void Swap(Change change)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        handlers = std::make_shared<const List>(change(*handlers));
    }

    Engine::Connection Add(std::shared_ptr<Slot> slot)
    {
        Swap([&](const List& current) {
            List next;
            next.reserve(current.size() + 1);
            // Drop what has ended on the way, so a long run of bound handlers does not pile up.
            std::copy_if(current.begin(), current.end(), std::back_inserter(next),
                         [](const auto& held) { return held->IsLive(); });
            next.push_back(slot);
            return next;
        });
        return Token(slot);
    }

    // A mutex rather than std::atomic<std::shared_ptr>: the library guards that pointer with a lock bit the thread
    // sanitizer cannot see, so every subscription from two threads reads to it as a race.
    mutable std::mutex mutex;
    std::shared_ptr<const List> handlers = std::make_shared<const List>();
};

}  // namespace Lx
