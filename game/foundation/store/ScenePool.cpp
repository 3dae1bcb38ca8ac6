/*
 * Keeps a shared list of living pools so that a returned object can find its owner. Pools enter
 * the list when constructed and leave it when destroyed, and Release asks them in turn.
 */
#include "game/foundation/store/ScenePool.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

namespace {

std::vector<ScenePool*>& LivePools()
{
    static std::vector<ScenePool*> pools;
    internal::ResetWithEngine(&pools, [] { pools.clear(); });
    return pools;
}

void Show(Engine::GameObject* object)
{
    if (object != nullptr) object->SetActive(true);
}

void Hide(Engine::GameObject* object)
{
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

ScenePool::ScenePool(std::shared_ptr<const Engine::Template> source, Engine::Ref<Engine::Transform> parent)
    : pool(std::move(source), parent, false, {}, {}, Show, Hide)
{
    // The list holds the bare address, which stays valid because a pool cannot be copied or moved.
    LivePools().push_back(this);
}

ScenePool::~ScenePool()
{
    std::erase(LivePools(), this);
}

Engine::GameObject* ScenePool::Spawn()
{
    return pool.Get();
}

void ScenePool::Release(Engine::GameObject& object)
{
    for (ScenePool* owner : LivePools()) {
        // An object released twice is no longer in use the second time, so it falls through to the
        // warning.
        if (owner->pool.IsInUse(&object)) {
            owner->pool.Release(&object);
            return;
        }
    }
    object.SetActive(false);
    Engine::Debug::LogWarning("No pool contains the object: " + object.name, &object);
}

}  // namespace Game
