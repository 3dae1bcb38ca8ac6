#pragma once

namespace Engine {

/// How an `Image` lays its sprite over its rectangle.
enum class ImageType {
    Simple,  ///< Stretched over the rectangle (or fitted, with `preserveAspect`).
    Sliced,  ///< Nine pieces: the sprite's borders keep their size, the middle stretches.
    Tiled,   ///< Repeated at its native size.
    Filled,  ///< Only `fillAmount` of it drawn, by `fillMethod` from `fillOrigin`.
};

}  // namespace Engine
