#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// One object found under a screen point by a raycaster, with what orders it against the other hits.
///
/// `EventSystem::RaycastAll` returns them topmost first: hits on screen-overlay canvases above those on camera and
/// world canvases, then higher `sortingOrder` first, then higher `depth` (drawn later) first, then nearer first.
struct RaycastResult {
    Ref<GameObject> gameObject;  ///< The object hit (a graphic's object).
    float distance = 0.0f;       ///< World units from the camera along the ray; 0 on an overlay canvas.
    Vector2 screenPosition;      ///< The screen point tested, pixels from the bottom left.
    int sortingOrder = 0;        ///< Sorting order of the canvas the object is drawn by.
    int depth = 0;               ///< Drawing order within its canvas: higher is drawn later, on top.
    bool screenOverlay = false;  ///< Drawn by a screen-overlay canvas, on top of every camera's picture.
};

}  // namespace Engine
