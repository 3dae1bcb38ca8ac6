#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/internal/PointerRouting.h"
#include "engine/world/Camera.h"
#include "engine/world/internal/WorldState.h"

namespace Engine {

struct GraphicRaycaster::Search {
    Vector2 point;
    Camera* camera = nullptr;  // null: screen overlay
    Ray ray;                   // from the camera through the point
    bool overlay = false;
    int depth = 0;  // graphics met so far in drawing order
    std::vector<RaycastResult>& results;
    std::vector<const Graphic*> graphics;  // scratch: the graphics of one object
};

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Search search{eventData.position, canvas->eventCamera(), Ray(), false, 0, results, {}};
    search.overlay = search.camera == nullptr;
    if (search.camera != nullptr) {
        // A camera sees only its part of the screen.
        if (!search.camera->pixelRect().Contains(eventData.position)) return;
        search.ray = search.camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    }
    const std::size_t first = results.size();
    Walk(gameObject(), *canvas, search);
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

void GraphicRaycaster::OnEnable()
{
    internal::AddOnce(internal::Pointers().raycasters, *this);
}

void GraphicRaycaster::OnDisable()
{
    if (auto* routing = internal::FindPointers()) internal::RemoveAndPrune(routing->raycasters, *this);
}

void GraphicRaycaster::Walk(const GameObject& object, const Canvas& canvas, Search& search) const
{
    if (!object.activeInHierarchy()) return;
    // One pass over the components: casts dominate the cost of a search.
    const Canvas* drawnBy = &canvas;
    const bool nestedRoot = &object != &gameObject();
    std::vector<const Graphic*>& graphics = search.graphics;
    graphics.clear();
    bool ownRaycaster = false;
    bool hasCanvas = false;
    for (const auto& component : object.Components()) {
        const Component* part = component.get();
        const std::type_info& type = typeid(*part);
        if (type == typeid(GraphicRaycaster)) {
            ownRaycaster = ownRaycaster || static_cast<const GraphicRaycaster*>(part)->isActiveAndEnabled();
        } else if (type == typeid(Canvas)) {
            const auto* nested = static_cast<const Canvas*>(part);
            if (nested->isActiveAndEnabled()) {
                drawnBy = nested;
                hasCanvas = true;
            }
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(part)) {
            graphics.push_back(graphic);
        }
    }
    // A nested canvas with a raycaster of its own answers for itself.
    if (nestedRoot && ownRaycaster && hasCanvas) return;
    // The scratch list is free again before the children's walks.
    for (const Graphic* graphic : graphics) {
        if (!graphic->isActiveAndEnabled()) continue;
        const int depth = search.depth++;
        if (!graphic->raycastTarget) continue;
        // The rectangle test first: most graphics are elsewhere, and the facing test needs world rotations.
        if (!graphic->ContainsScreenPoint(search.point, search.camera)) continue;
        const Transform& place = graphic->transform();
        const Vector3 facing = place.forward();
        float distance = 0.0f;
        if (search.camera != nullptr) {
            const Vector3 viewDirection = search.camera->transform().forward();
            if (ignoreReversedGraphics && Vector3::Dot(facing, viewDirection) <= 0.0f) continue;
            const float along = Vector3::Dot(facing, search.ray.direction());
            if (along == 0.0f) continue;  // seen edge-on
            distance = Vector3::Dot(facing, place.position() - search.ray.origin) / along;
            if (distance < 0.0f) continue;  // behind the camera
        } else if (ignoreReversedGraphics && Vector3::Dot(facing, Vector3(0.0f, 0.0f, 1.0f)) <= 0.0f) {
            continue;
        }
        if (!graphic->Raycast(search.point, search.camera)) continue;
        if (!CanvasGroup::BlocksRaycastsOf(graphic->gameObject())) continue;
        RaycastResult hit;
        hit.gameObject = graphic->gameObject();
        hit.distance = distance;
        hit.screenPosition = search.point;
        hit.sortingOrder = drawnBy->effectiveSortingOrder();
        hit.depth = depth;
        hit.screenOverlay = search.overlay;
        search.results.push_back(std::move(hit));
    }
    const Transform& own = object.transform();
    for (int i = 0; i < own.childCount(); ++i)
        Walk(own.GetChild(i)->gameObject(), *drawnBy, search);
}

}  // namespace Engine
