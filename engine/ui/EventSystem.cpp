/*
 * Tracks the current event system and its selected object, and answers which user-interface
 * objects lie under a pointer. Pointer states, raycasters and the world handler are held in the
 * shared `internal::PointerRouting`; queries look it up with `internal::FindPointers` and cope
 * with its absence, while enabling a system or setting the handler goes through
 * `internal::Pointers`. `RaycastAll` merges the hits of the enabled raycasters into one list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/internal/PointerRouting.h"

namespace Engine {

namespace {

// The place of `at` in the loaded scenes' hierarchy, as indices from the roots down: sorts in drawing order.
std::vector<int> HierarchyPlace(const Transform& at, const std::vector<GameObject*>& roots)
{
    // Collected from the node upwards and then reversed, so that comparison starts at the root.
    // The third child of the second root gives {1, 2}, which sorts after its parent's {1} and
    // before the next root's {2}.
    std::vector<int> place;
    const Transform* node = &at;
    for (; node->parent() != nullptr; node = node->parent())
        place.push_back(node->GetSiblingIndex());
    // A root that is not in `roots` gets the index one past the end and so sorts after the listed
    // ones.
    const auto root = std::find(roots.begin(), roots.end(), &node->gameObject());
    place.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

void EventSystem::OnEnable()
{
    currentSystem = this;
    (void)internal::Pointers();  // attaches the routing for this run
}

void EventSystem::OnDisable()
{
    // A system enabled later has already taken the slot and must keep it when this one is
    // disabled.
    if (currentSystem.Is(this)) currentSystem.Clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const internal::PointerRouting* routing = internal::FindPointers();
    if (routing == nullptr) return false;
    const auto found = routing->pointers.find(pointerId);
    return found != routing->pointers.end() && found->second.data.pointerCurrentRaycast.Get() != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    if (selecting) {
        Debug::LogError("Attempting to select " + (object != nullptr ? object->name : std::string("nothing")) +
                            " while already selecting an object.",
                        this);
        return;
    }
    if (selected.Get() == object) return;
    selecting = true;
    GameObject* previous = selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    // Changed between the two events, so the deselect handler still finds the old object selected
    // and the select handler finds the new one.
    selected = object;
    ExecuteEvents::Execute<ISelectHandler>(selected.Get(), [](ISelectHandler& handler) { handler.OnSelect(); });
    selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    // Raycasters in hierarchy order: of two canvases otherwise equal, the later one is drawn on top.
    std::vector<std::pair<std::vector<int>, GraphicRaycaster*>> raycasters;
    if (const internal::PointerRouting* routing = internal::FindPointers()) {
        const std::vector<GameObject*> roots = internal::RootsOfLoadedScenes();
        for (const Ref<GraphicRaycaster>& entry : routing->raycasters) {
            GraphicRaycaster* raycaster = entry.Get();
            if (raycaster == nullptr || !raycaster->isActiveAndEnabled()) continue;
            raycasters.emplace_back(HierarchyPlace(raycaster->transform(), roots), raycaster);
        }
    }
    std::sort(raycasters.begin(), raycasters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<RaycastResult, int>> ranked;
    std::vector<RaycastResult> found;
    int canvasIndex = 0;
    for (const auto& [place, raycaster] : raycasters) {
        found.clear();
        raycaster->Raycast(eventData, found);
        for (RaycastResult& result : found)
            ranked.emplace_back(std::move(result), canvasIndex);
        // Counts raycasters without hits too; only the order of the indices matters, not gaps
        // between them.
        ++canvasIndex;
    }
    // Keys are compared from left to right, so the sorting order of a canvas outweighs the depth
    // of a graphic. Distance is negated to fit the descending order: 5 and 8 become -5 and -8, and
    // the nearer hit wins. The stable sort leaves hits with equal keys in the order their
    // raycaster reported them.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        const RaycastResult& x = a.first;
        const RaycastResult& y = b.first;
        // Topmost first: larger keys first, except distance (nearer first).
        return std::tuple(x.screenOverlay, x.sortingOrder, a.second, x.depth, -x.distance) >
               std::tuple(y.screenOverlay, y.sortingOrder, b.second, y.depth, -y.distance);
    });
    results.reserve(ranked.size());
    for (auto& entry : ranked)
        results.push_back(std::move(entry.first));
}

void EventSystem::SetWorldPointerHandler(WorldPointerHandler handler)
{
    // Going through `Pointers` attaches the routing even if no event system has been enabled, so
    // world input can work without one.
    internal::Pointers().worldHandler = std::move(handler);
}

}  // namespace Engine
