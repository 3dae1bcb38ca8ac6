#pragma once

#include "engine/math/Vector2.h"

#include <iosfwd>

namespace Engine {

/// An axis-aligned 2D rectangle by its corner (x, y) and size, for UI layout and screen areas (y up).
///
/// The rectangle covers [xMin, xMax) x [yMin, yMax): a point on the far edges is outside, so rectangles that
/// tile an area share no point. A negative width or height puts xMax (yMax) below xMin (yMin); such a rectangle
/// contains nothing unless a call allows inverse rectangles.
struct Rect {
    float x = 0.0f;       ///< Left edge (xMin).
    float y = 0.0f;       ///< Bottom edge (yMin).
    float width = 0.0f;   ///< Extent along x; may be negative.
    float height = 0.0f;  ///< Extent along y; may be negative.

    static const Rect zero;  ///< (0, 0, 0, 0).

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }

    /// Return the rectangle with the given edges.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 min() const { return {xMin(), yMin()}; }
    [[nodiscard]] constexpr Vector2 max() const { return {xMax(), yMax()}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    /// Move the left edge, keeping the right edge where it is.
    constexpr void SetXMin(float value)
    {
        const float right = xMax();
        x = value;
        width = right - x;
    }
    /// Move the bottom edge, keeping the top edge where it is.
    constexpr void SetYMin(float value)
    {
        const float top = yMax();
        y = value;
        height = top - y;
    }
    /// Move the right edge, keeping the left edge where it is.
    constexpr void SetXMax(float value) { width = value - x; }
    /// Move the top edge, keeping the bottom edge where it is.
    constexpr void SetYMax(float value) { height = value - y; }
    /// Move the rectangle so that its corner is at `value`, keeping its size.
    constexpr void SetPosition(const Vector2& value)
    {
        x = value.x;
        y = value.y;
    }
    /// Resize the rectangle, keeping its corner.
    constexpr void SetSize(const Vector2& value)
    {
        width = value.x;
        height = value.y;
    }
    /// Move the rectangle so that its centre is at `value`, keeping its size.
    constexpr void SetCenter(const Vector2& value)
    {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }

    /// Return whether `point` lies inside: min edges included, max edges excluded.
    [[nodiscard]] bool Contains(const Vector2& point) const;
    /// Return whether `point` lies inside; with `allowInverse` a negative width or height is flipped first.
    [[nodiscard]] bool Contains(const Vector2& point, bool allowInverse) const;
    /// Return whether the two rectangles share an area; touching edges do not count.
    [[nodiscard]] bool Overlaps(const Rect& other) const;
    /// Return whether the two rectangles share an area; with `allowInverse` negative sizes are flipped first.
    [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse) const;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

/// Return whether all four fields are exactly the same.
constexpr bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

/// Write the rectangle as "(x:1.00, y:2.00, width:3.00, height:4.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace Engine
