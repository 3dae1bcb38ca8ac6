#pragma once

#include <memory>
#include <utility>

#include "engine/Object.h"

// Callbacks into objects that are not engine objects
// ==================================================
//
// An engine object is watched through its life token (`Ref<T>`, `Event::Connect(owner, fn)`). A framework service,
// an SDK stand-in or any other plain object gets the same through a `Lifetime` member:
//
//     void Client::Fetch()
//     {
//         // The answer comes on a worker thread: post it to the main thread, and check there.
//         sdk.Fetch([done = lifetime.Guard([this](Answer answer) { Take(std::move(answer)); })](Answer answer) {
//             Engine::Post([done, answer]() mutable { done(std::move(answer)); });
//         });
//     }
//
// The lifetime ends in the member's destructor; from then on its tokens read as gone, guarded callables do nothing
// and handlers connected with `Event::Connect(lifetime, fn)` are skipped and dropped. A token may be read on any
// thread, but reading it and then calling into the object is only safe on the thread that destroys the object, the
// main thread: on any other thread the object may be destroyed between the check and the call. So a callback that
// arrives on a worker thread posts itself to the main thread first (`Engine::Post`,
// `Halvern::Utility::ThreadUtility::ExecuteOnMainThread`) and checks there.

namespace Engine {

/// Weak, copyable watch on a `Lifetime` (or on an engine object's life): reads as gone once it ended. Any thread.
class LifeToken {
public:
    /// Make a token that watches nothing and reads as gone.
    LifeToken() = default;
    /// Watch a life flag (an engine object's `Object::Life()`, or a lifetime's).
    explicit LifeToken(std::weak_ptr<const ObjectLife> life) : life(std::move(life)) {}

    /// Return whether what this token watches has not ended yet. See the note at the top of this file before
    /// acting on the answer off the main thread.
    [[nodiscard]] bool IsAlive() const
    {
        const auto held = life.lock();
        return held && held->alive.load(std::memory_order_acquire);
    }

private:
    std::weak_ptr<const ObjectLife> life;
};

/// The life of the object that holds it as a member: callbacks into that object watch it through tokens
/// (`Watch`), guarded callables (`Guard`) and lifetime-bound event handlers (`Event::Connect(lifetime, fn)`).
///
/// Non-copyable and non-movable: it stands for `this`. Declare it as the last member, so it ends before the other
/// members are destroyed and a callback raised by their destructors is dropped. Made and ended on the main thread;
/// `Watch` on any thread.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    /// End the life: every token reads as gone, even one that holds the flag at this moment.
    ~Lifetime() { state->alive.store(false, std::memory_order_release); }

    /// Return a token that reads as gone once this lifetime ended. Any thread.
    [[nodiscard]] LifeToken Watch() const { return LifeToken(state); }

    /// Wrap `fn` into a callable that calls it with its arguments while this lifetime lasts and does nothing (and
    /// returns nothing) afterwards. Call the wrapper on the main thread; copies of it may travel anywhere.
    template <class F>
    [[nodiscard]] auto Guard(F&& fn) const
    {
        return [token = Watch(), fn = std::forward<F>(fn)](auto&&... args) {
            if (token.IsAlive()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<ObjectLife> state = std::make_shared<ObjectLife>();
};

}  // namespace Engine
