#pragma once

namespace Engine {

/// How a filled `Image` reveals its sprite as `fillAmount` grows.
enum class FillMethod {
    Horizontal,  ///< From the left (origin 0) or right (1) edge.
    Vertical,    ///< From the bottom (origin 0) or top (1) edge.
    Radial90,    ///< A quarter sweep about a corner (origin 0..3: bottom-left, top-left, top-right, bottom-right).
    Radial180,   ///< A half sweep about an edge's middle (origin 0..3: bottom, left, top, right).
    Radial360,   ///< A full sweep about the centre, from an edge (origin 0..3: bottom, right, top, left).
};

}  // namespace Engine
