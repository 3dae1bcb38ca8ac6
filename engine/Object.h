#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

/// Life token shared by an object and every weak handle to it; cleared when the object is destroyed. Atomic: a
/// worker thread may read it while the main thread ends the object.
struct ObjectLife {
    std::atomic<bool> alive{true};
};

/// Base of everything the engine owns and can destroy: game objects and their components.
///
/// An object has a process-unique instance id and a life token. Handles (`Ref<T>`) and owner-bound event
/// connections watch the token, so they read as none once the object is gone, without touching freed memory.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Return the process-unique id of this object (never reused).
    [[nodiscard]] std::int64_t GetInstanceID() const { return instanceId; }
    /// Return the display name: a game object's name, or the name of a component's game object.
    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// Return whether the object has not been destroyed yet (a pending deferred destroy still counts as alive).
    [[nodiscard]] bool IsAlive() const { return life->alive; }
    /// Return the life token that handles watch.
    [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life; }

protected:
    /// Mark the object dead for every handle. Called by the engine just before the object is freed.
    void MarkDead() { life->alive = false; }

private:
    friend class ObjectDestroyer;
    std::int64_t instanceId;
    std::shared_ptr<ObjectLife> life;
};

}  // namespace Engine
