#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;

/// Finds the graphics of its canvas under a screen point, for the event system. Put it on the object of a
/// `Canvas`; a nested canvas without a raycaster of its own is searched by the one above it.
///
/// A graphic is hit when it is active and enabled with `raycastTarget` on, the point lies inside its rectangle (as
/// seen through the canvas's event camera for camera and world canvases, and within that camera's view), its
/// `Graphic::Raycast` agrees, it is in front of the camera, and no canvas group in force for it has
/// `blocksRaycasts` off. A non-interactable group still blocks: the widget ignores the event itself.
class GraphicRaycaster final : public Behaviour {
public:
    bool ignoreReversedGraphics = true;  ///< Skip graphics that face away from the viewer.

    /// Append the graphics under `eventData.position` to `results`, topmost first within this canvas (higher
    /// depth first). Nothing without an enabled canvas on this object.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Search;
    void Walk(const GameObject& object, const Canvas& canvas, Search& search) const;
};

}  // namespace Engine
