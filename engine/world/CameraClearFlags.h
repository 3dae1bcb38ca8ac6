#pragma once

namespace Engine {

/// What a camera clears its view to before drawing.
enum class CameraClearFlags {
    Skybox,      ///< The sky; the stand-in renderer draws `backgroundColor`.
    SolidColor,  ///< `backgroundColor`.
    Depth,       ///< Nothing but depth: draws over the cameras below it.
    Nothing,     ///< Nothing at all.
};

}  // namespace Engine
