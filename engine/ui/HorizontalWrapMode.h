#pragma once

namespace Engine {

/// What text does at the right edge of its rectangle.
enum class HorizontalWrapMode {
    Wrap,      ///< Breaks onto the next line.
    Overflow,  ///< Runs on past the edge.
};

}  // namespace Engine
