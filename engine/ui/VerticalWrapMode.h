#pragma once

namespace Engine {

/// What text does past the bottom of its rectangle.
enum class VerticalWrapMode {
    Truncate,  ///< Lines that do not fit are not drawn.
    Overflow,  ///< Lines run on past the edge.
};

}  // namespace Engine
