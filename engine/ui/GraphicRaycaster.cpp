/*
 * Finds the graphics under a pointer by walking a flat list of steps instead of the object tree.
 * `Refresh` has `Collect` rebuild that list when the structure key moves; `Raycast` then walks it
 * in drawing order, with a stack of scopes telling which nested canvas is in force. `Contains`
 * keeps each graphic's plane, matrix and rectangle between searches. Enabling and disabling add
 * the raycaster to the pointer routing and remove it. The lists and the stack are mutable members,
 * so a const search still writes to them and two searches on one raycaster must not overlap.
 */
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/PointerRouting.h"
#include "engine/ui/internal/UiRevision.h"
#include "engine/world/Camera.h"
#include "engine/world/internal/WorldState.h"

namespace Engine {

GraphicRaycaster::GraphicRaycaster()
{
    internal::UiRevision::ComponentsChanged();
}

GraphicRaycaster::~GraphicRaycaster()
{
    internal::UiRevision::ComponentsChanged();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    const Vector2 point = eventData.position;
    Camera* camera = canvas->eventCamera();  // null: screen overlay
    // Overlay canvases are screen pixels in world space: look along +z from in front of them.
    Ray ray({point.x, point.y, -100.0f}, {0.0f, 0.0f, 1.0f});
    if (camera != nullptr) {
        // A camera sees only its part of the screen.
        if (!camera->pixelRect().Contains(point)) return;
        ray = camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
    }
    Refresh();
    // Earlier entries in `results` belong to the caller, so only the part from this index on is
    // reversed at the end.
    const std::size_t first = results.size();
    const Canvas* drawnBy = canvas;
    int nextDepth = 0;  // graphics met so far in drawing order
    scopes.clear();
    for (std::uint32_t at = 0; at < steps.size();) {
        // One step can leave several nested subtrees at once, hence the loop. The canvas in force
        // falls back to the enclosing scope, or to this object's own canvas when none is left.
        while (!scopes.empty() && at >= scopes.back().end) {
            scopes.pop_back();
            drawnBy = scopes.empty() ? canvas : scopes.back().drawnBy;
        }
        const Step& step = steps[at];
        if (step.graphic == nullptr) {
            const Canvas* nested = nullptr;
            bool ownRaycaster = false;
            // Canvases fill the front of the range and raycasters the rest: with begin 4, one
            // canvas and end 6, entry 4 is a canvas and entry 5 a raycaster. The unchecked casts
            // rely on `Collect` storing only these two types.
            for (std::uint32_t i = step.scopeBegin; i < step.scopeEnd; ++i) {
                const auto* behaviour = static_cast<const Behaviour*>(scopeParts[i]);
                if (!behaviour->isActiveAndEnabled()) continue;
                if (i < step.scopeBegin + step.scopeCanvases) {
                    nested = static_cast<const Canvas*>(behaviour);
                } else {
                    ownRaycaster = true;
                }
            }
            // A nested canvas with a raycaster of its own answers for itself.
            if (!step.root && ownRaycaster && nested != nullptr) {
                // The jump passes over the whole subtree, so its graphics take no depth number in
                // this search.
                at = step.subtreeEnd;
                continue;
            }
            if (nested != nullptr) {
                scopes.push_back({nested, step.subtreeEnd});
                drawnBy = nested;
            }
            ++at;
            continue;
        }
        const Graphic* graphic = step.graphic;
        Placement& placement = placements[step.placement];
        ++at;
        if (!graphic->isActiveAndEnabled()) continue;
        // Counted before the `raycastTarget` test, so a graphic that ignores rays still takes a
        // number and depth follows drawing order.
        const int depth = nextDepth++;
        if (!graphic->raycastTarget) continue;
        // The rectangle test first: most graphics are elsewhere, and the facing test needs world rotations.
        if (!Contains(*graphic, placement, ray)) continue;
        const Transform& place = graphic->transform();
        const Vector3 facing = place.forward();
        // Stays 0 on an overlay, where the ray's start is an arbitrary point in front of the
        // canvas.
        float distance = 0.0f;
        if (camera != nullptr) {
            const Vector3 viewDirection = camera->transform().forward();
            if (ignoreReversedGraphics && Vector3::Dot(facing, viewDirection) <= 0.0f) continue;
            const float along = Vector3::Dot(facing, ray.direction());
            if (along == 0.0f) continue;  // seen edge-on
            // Distance along the ray to the graphic's plane. With the plane 10 units ahead along
            // its facing and a slanted ray whose direction has 0.8 along that facing, the result
            // is 10 / 0.8 = 12.5.
            distance = Vector3::Dot(facing, place.position() - ray.origin) / along;
            if (distance < 0.0f) continue;  // behind the camera
        } else if (ignoreReversedGraphics && Vector3::Dot(facing, Vector3(0.0f, 0.0f, 1.0f)) <= 0.0f) {
            continue;
        }
        if (!graphic->Raycast(point, camera)) continue;
        if (!CanvasGroup::BlocksRaycastsOf(graphic->gameObject())) continue;
        RaycastResult hit;
        hit.gameObject = graphic->gameObject();
        hit.distance = distance;
        hit.screenPosition = point;
        hit.sortingOrder = drawnBy->effectiveSortingOrder();
        hit.depth = depth;
        hit.screenOverlay = camera == nullptr;
        results.push_back(std::move(hit));
    }
    // Found in drawing order: topmost (highest depth) first.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

// Meets the ray with the rectangle's plane, takes that point into local space and tests it against
// the local rectangle. The matrix and plane are renewed by world stamp and the rectangle by its
// own key, so a change to one does not recompute the other.
bool GraphicRaycaster::Contains(const Graphic& graphic, Placement& placement, const Ray& ray)
{
    const RectTransform& area = graphic.rectTransform();
    const std::uint64_t hierarchy = Transform::hierarchyRevision();
    if (placement.syncedHierarchy != hierarchy) {
        // Only a hierarchy change leaves anchored positions to reconcile: do it as a corner query does.
        Vector3 corners[4];
        area.GetWorldCorners(corners);
        placement.syncedHierarchy = hierarchy;
    }
    // Read after the corner query above, because reconciling anchored positions can move the
    // transform; a stamp taken earlier could keep an outdated matrix.
    const std::uint64_t worldStamp = area.worldStamp();
    if (worldStamp != placement.worldStamp) {
        placement.toLocal = area.worldToLocalMatrix();
        placement.plane = Plane(area.rotation() * Vector3(0.0f, 0.0f, -1.0f), area.position());
        placement.worldStamp = worldStamp;
    }
    // The sum of two counters serves as one key. It changes when either grows, provided neither
    // ever goes back.
    const std::uint64_t rectKey = internal::UiRevision::rects + hierarchy;
    if (rectKey != placement.rectKey) {
        placement.rect = area.rect();
        placement.rectKey = rectKey;
    }
    float enter = 0.0f;
    if (!placement.plane.Raycast(ray, enter)) return false;
    const Vector3 local = placement.toLocal.MultiplyPoint3x4(ray.GetPoint(enter));
    return placement.rect.Contains(Vector2{local.x, local.y});
}

void GraphicRaycaster::OnEnable()
{
    internal::AddOnce(internal::Pointers().raycasters, *this);
}

void GraphicRaycaster::OnDisable()
{
    if (auto* routing = internal::FindPointers()) internal::RemoveAndPrune(routing->raycasters, *this);
}

// Clearing `placements` also discards the cached matrices and rectangles, so each graphic computes
// them again at its first test after a structure change.
void GraphicRaycaster::Refresh() const
{
    const std::uint64_t key = internal::UiRevision::StructureKey();
    if (key == structureKey) return;
    steps.clear();
    scopeParts.clear();
    placements.clear();
    Collect(gameObject(), true);
    structureKey = key;
}

// Appends the object's subtree in drawing order: its scope step if it has one, then its own
// graphics, then its children in sibling order. Inactive objects and disabled components are
// collected too, since their state is read during the search.
void GraphicRaycaster::Collect(const GameObject& object, bool root) const
{
    // One pass over the components: casts dominate the cost of collecting.
    const std::size_t scopeBegin = scopeParts.size();
    std::size_t canvases = 0;
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        const std::type_info& type = typeid(component);
        if (type == typeid(Canvas)) {
            // Inserted behind the canvases found so far, so they precede raycasters whatever the
            // component order: a raycaster followed by a canvas is stored as canvas, raycaster.
            scopeParts.insert(scopeParts.begin() + static_cast<std::ptrdiff_t>(scopeBegin + canvases), &component);
            ++canvases;
        } else if (type == typeid(GraphicRaycaster)) {
            scopeParts.push_back(&component);
        }
    }
    const std::size_t scopeIndex = steps.size();
    const bool scope = root || scopeParts.size() > scopeBegin;
    if (scope) {
        Step step;
        step.scopeBegin = static_cast<std::uint32_t>(scopeBegin);
        step.scopeCanvases = static_cast<std::uint32_t>(canvases);
        step.scopeEnd = static_cast<std::uint32_t>(scopeParts.size());
        // Without this mark the search would take the raycaster on its own object for a nested one
        // and skip the entire canvas.
        step.root = root;
        steps.push_back(step);
    }
    for (const auto& component : object.Components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            Step step;
            step.graphic = graphic;
            step.placement = static_cast<std::uint32_t>(placements.size());
            placements.emplace_back();
            steps.push_back(step);
        }
    }
    const Transform& own = object.transform();
    for (int i = 0; i < own.childCount(); ++i)
        Collect(own.GetChild(i)->gameObject(), false);
    // The end is known only once the children are in. The step is reached by index because the
    // recursion may reallocate `steps`. A scope at 3 followed by three graphics ends at 7.
    if (scope) steps[scopeIndex].subtreeEnd = static_cast<std::uint32_t>(steps.size());
}

}  // namespace Engine
