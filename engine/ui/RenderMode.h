#pragma once

namespace Engine {

/// Where a canvas draws its user interface.
enum class RenderMode {
    ScreenSpaceOverlay,  ///< On top of everything, in screen pixels; no camera involved.
    ScreenSpaceCamera,   ///< On a plane `planeDistance` in front of `worldCamera`, sized to its view.
    WorldSpace,          ///< As an object in the world, placed and sized by its own RectTransform.
};

}  // namespace Engine
