// Pointer callbacks on colliders (`IMouseHandler`), fed with what the user interface left to the world.

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/internal/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/IMouseHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/ui/PointerEventData.h"
#include "engine/world/Camera.h"

namespace Engine::internal {

namespace {

// Turns pointer events into mouse callbacks on the world object under the primary pointer.
// HandlePointer asks UnderPointer what is hit, compares it with the remembered hovered object to
// send exit and enter, then lets the phase decide about down, drag, up and click. The hovered and
// pressed Refs persist between calls, so drags and the release go to the object that took the
// press even after the pointer leaves it. SendMouse makes the deliveries and copes with handlers
// that destroy objects.
constexpr int kMousePointerId = -1;
constexpr int kFirstFingerId = 0;

// Receivers are gathered as Refs before the first call, because a handler may change the component
// list that the first loop walks.
void SendMouse(GameObject* object, const std::function<void(IMouseHandler&)>& fn)
{
    if (object == nullptr || !object->activeInHierarchy()) return;
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : object->Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour != nullptr && dynamic_cast<IMouseHandler*>(behaviour) != nullptr)
            receivers.emplace_back(*behaviour);
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.Get();
        // Checked just before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<IMouseHandler*>(behaviour);
        Hooks::Guard(behaviour, [&] { fn(*handler); });
    }
}

}  // namespace

// Null without a main camera or a hit. A collider with a body reports the body's object, so
// several colliders on one body act as a single target.
GameObject* PhysicsWorld::UnderPointer(const Vector2& screenPosition)
{
    Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    const float distance = camera->farClipPlane - camera->nearClipPlane;
    const int mask = camera->cullingMask & LayerMask::kDefaultRaycastLayers;
    GameObject* under = nullptr;
    float nearest = distance;
    const std::vector<RaycastHit> hits = Cast(ray, distance, mask, QueryTriggerInteraction::UseGlobal, true);
    if (!hits.empty()) {
        const RaycastHit& hit = hits.front();
        under = hit.rigidbody != nullptr ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
        nearest = hit.distance;
    }
    const RaycastHit2D flat = RayIntersection2D(ray, distance, mask);
    // Both distances run along the same ray, so they compare directly; on a tie, say 5 and 5, the
    // 3D hit stays.
    if (flat && (under == nullptr || flat.distance < nearest)) {
        under = flat.rigidbody != nullptr ? &flat.rigidbody->gameObject() : &flat.collider->gameObject();
    }
    return under;
}

void PhysicsWorld::HandlePointer(const PointerEventData& pointer, WorldPointerPhase phase)
{
    // The mouse, or the first finger standing in for it, as on a phone.
    const bool primary = pointer.pointerId == kMousePointerId ||
                         (Input::simulateMouseWithTouches && pointer.pointerId == kFirstFingerId);
    if (!primary) return;
    // Blocked counts as pointing at nothing, so the object hovered until now still gets its exit.
    GameObject* under = phase == WorldPointerPhase::Blocked ? nullptr : UnderPointer(pointer.position);

    GameObject* was = hovered.Get();
    if (was != under) {
        hovered = Ref<GameObject>(under);
        SendMouse(was, [](IMouseHandler& handler) { handler.OnMouseExit(); });
        SendMouse(hovered.Get(), [](IMouseHandler& handler) { handler.OnMouseEnter(); });
    }
    SendMouse(hovered.Get(), [](IMouseHandler& handler) { handler.OnMouseOver(); });

    switch (phase) {
        case WorldPointerPhase::Down:
            // A press over nothing stores an empty Ref, which makes the following drags and
            // release do nothing.
            pressed = Ref<GameObject>(hovered.Get());
            SendMouse(pressed.Get(), [](IMouseHandler& handler) { handler.OnMouseDown(); });
            break;
        case WorldPointerPhase::Held:
            SendMouse(pressed.Get(), [](IMouseHandler& handler) { handler.OnMouseDrag(); });
            break;
        case WorldPointerPhase::Up: {
            GameObject* target = pressed.Get();
            pressed.Reset();
            if (target == nullptr) break;
            const Ref<GameObject> targetRef(target);
            SendMouse(target, [](IMouseHandler& handler) { handler.OnMouseUp(); });
            // The null test matters: with the target destroyed and nothing hovered, both sides
            // would be null and compare equal.
            if (targetRef.Get() != nullptr && hovered.Get() == targetRef.Get()) {
                SendMouse(targetRef.Get(), [](IMouseHandler& handler) { handler.OnMouseUpAsButton(); });
            }
            break;
        }
        case WorldPointerPhase::Hover:
        case WorldPointerPhase::Blocked:
            break;
    }
}

}  // namespace Engine::internal
