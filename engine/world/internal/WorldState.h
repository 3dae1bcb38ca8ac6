#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace Engine {
class Camera;
class ParticleSystem;
class TrailRenderer;
}  // namespace Engine

namespace Engine::internal {

/// What the world components of one engine run keep together: the enabled cameras, and the effects stepped once
/// per frame after `LateUpdate` (particle systems, trails).
struct WorldState {
    /// Order of the effects step among the late-update systems.
    static constexpr int kEffectsOrder = 100;

    WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    std::vector<Ref<Camera>> cameras;  // enable order
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<TrailRenderer>> trails;
};

/// Return this run's world state, making it on first use (the engine must run).
WorldState& World();
/// Return this run's world state, or null when nothing made it.
WorldState* FindWorld();

/// Add `item` to `list` once.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item)
{
    for (const Ref<T>& entry : list) {
        if (entry.Get() == &item) return;
    }
    list.emplace_back(item);
}

/// Remove `item` (and every dead entry) from `list`.
template <class T>
void RemoveAndPrune(std::vector<Ref<T>>& list, const T& item)
{
    std::erase_if(list, [&](const Ref<T>& entry) { return entry.Get() == nullptr || entry.Get() == &item; });
}

}  // namespace Engine::internal
