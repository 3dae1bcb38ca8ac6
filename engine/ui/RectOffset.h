#pragma once

namespace Engine {

/// Space kept inside the edges of a rectangle, in canvas units: the padding of a layout group.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    /// Return left plus right.
    [[nodiscard]] constexpr int horizontal() const { return left + right; }
    /// Return top plus bottom.
    [[nodiscard]] constexpr int vertical() const { return top + bottom; }
};

}  // namespace Engine
