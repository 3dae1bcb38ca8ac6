#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "framework/core/pool/TemplateObjectPool.h"

namespace Game {

/// A pool of copies of one object template whose copies anyone can hand back with `ScenePool::Release`, without
/// knowing the pool (an effect that ends hands back its own object). A copy is shown when it is taken and hidden
/// when it comes back. Every pool alive can be reached that way; it stops being reachable when it is destroyed or
/// the engine shuts down. Not copyable. Main thread.
class ScenePool {
public:
    /// Pool copies of `source`, placed under `parent` when one is set.
    explicit ScenePool(std::shared_ptr<const Engine::Template> source, Engine::Ref<Engine::Transform> parent = nullptr);
    ScenePool(const ScenePool&) = delete;
    ScenePool& operator=(const ScenePool&) = delete;
    ~ScenePool();

    /// Return a shown copy: the one that came back last, or a new one (null without a template).
    Engine::GameObject* Spawn();
    /// Return the number of copies handed out and not returned.
    [[nodiscard]] int Active() const { return pool.Active(); }
    /// Return the number of copies waiting for reuse.
    [[nodiscard]] int Inactive() const { return pool.Inactive(); }

    /// Hand `object` back to the pool that gave it out: it is hidden and waits for reuse. An object that no pool
    /// has out is only hidden, with the warning "No pool contains the object: " followed by its name.
    static void Release(Engine::GameObject& object);

private:
    Halvern::TemplateObjectPool<> pool;
};

}  // namespace Game
