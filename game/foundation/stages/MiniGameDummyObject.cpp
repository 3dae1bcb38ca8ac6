/*
 * Destroys or shows an object when its marker wakes. A showing marker first searches upward from
 * its own object, not from `target`, and the result counts only while a `MiniGameManager` is
 * present.
 */
#include "game/foundation/stages/MiniGameDummyObject.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/foundation/minigames/MiniGameManager.h"

namespace Game {

namespace {

// Return whether a marker on `object` or one of its ancestors destroys.
bool InsideADestroyingMarker(const Engine::GameObject& object)
{
    for (const Engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (const MiniGameDummyObject* marker : at->gameObject().GetComponents<MiniGameDummyObject>()) {
            // Reads the setting, not whether anything has been destroyed yet, so the order in
            // which the markers wake does not matter.
            if (marker->behaviour == MiniGameDummyObject::DummyBehaviour::DESTROY_ON_AWAKE) return true;
        }
    }
    return false;
}

}  // namespace

void MiniGameDummyObject::Awake()
{
    Engine::GameObject& acted = target ? *target : gameObject();
    if (behaviour == DummyBehaviour::DESTROY_ON_AWAKE) {
        Engine::Destroy(acted);
        return;
    }
    if (MiniGameManager::instance && InsideADestroyingMarker(gameObject())) return;
    acted.SetActive(true);
}

}  // namespace Game
