#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
struct Ray;

/// Finds the graphics of its canvas under a screen point, for the event system. Put it on the object of a
/// `Canvas`; a nested canvas without a raycaster of its own is searched by the one above it.
///
/// A graphic is hit when it is active and enabled with `raycastTarget` on, the point lies inside its rectangle (as
/// seen through the canvas's event camera for camera and world canvases, and within that camera's view), its
/// `Graphic::Raycast` agrees, it is in front of the camera, and no canvas group in force for it has
/// `blocksRaycasts` off. A non-interactable group still blocks: the widget ignores the event itself.
class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster();
    ~GraphicRaycaster() override;

    bool ignoreReversedGraphics = true;  ///< Skip graphics that face away from the viewer.

    /// Append the graphics under `eventData.position` to `results`, topmost first within this canvas (higher
    /// depth first). Nothing without an enabled canvas on this object.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The search order is kept as a flat list made from the hierarchy below this object, and made again only
    // when the hierarchy or the set of graphics and canvases changes; enabled states are read on every search.
    struct Step {
        const Graphic* graphic = nullptr;  // null: a nested canvas's object (`scope*` fields)
        std::uint32_t scopeBegin = 0;      // its canvases and raycasters in `scopeParts`
        std::uint32_t scopeCanvases = 0;
        std::uint32_t scopeEnd = 0;    // of its canvases and raycasters
        std::uint32_t subtreeEnd = 0;  // the first step after its subtree
        std::uint32_t placement = 0;   // of a graphic, in `placements`
        bool root = false;             // this raycaster's own object
    };
    // What a graphic's rectangle test needs, kept while its placement and rectangle are unchanged.
    struct Placement {
        std::uint64_t syncedHierarchy = 0;             // hierarchy revision its RectTransforms were last reconciled at
        std::uint64_t worldStamp = ~std::uint64_t{0};  // none yet
        std::uint64_t rectKey = 0;
        Matrix4x4 toLocal;
        Plane plane;
        Rect rect;
    };
    struct Scope {
        const Canvas* drawnBy;
        std::uint32_t end;
    };

    void Collect(const GameObject& object, bool root) const;
    void Refresh() const;
    [[nodiscard]] static bool Contains(const Graphic& graphic, Placement& placement, const Ray& ray);

    mutable std::uint64_t structureKey = 0;
    mutable std::vector<Step> steps;
    mutable std::vector<const Component*> scopeParts;  // canvases first, then raycasters, per scope
    mutable std::vector<Placement> placements;         // per graphic step
    mutable std::vector<Scope> scopes;                 // scratch of one search
};

}  // namespace Engine
