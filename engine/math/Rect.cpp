/*
 * Answers point and overlap queries on rectangles and prints them. The plain queries compare the
 * edges as they stand; the allowInverse forms first pass their rectangles through Upright and then
 * reuse the plain ones, so the edge rules live in one place.
 */
#include "engine/math/Rect.h"

#include "engine/math/internal/MathText.h"

#include <ostream>
#include <string>

namespace Engine {

namespace {

// The same area with a non-negative width and height.
Rect Upright(const Rect& rect)
{
    Rect upright = rect;
    if (upright.width < 0.0f) {
        // The corner has to move while width is still negative: x 5 with width -3 becomes x 2 with
        // width 3.
        upright.x += upright.width;
        upright.width = -upright.width;
    }
    if (upright.height < 0.0f) {
        upright.y += upright.height;
        upright.height = -upright.height;
    }
    return upright;
}

}  // namespace

bool Rect::Contains(const Vector2& point) const
{
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector2& point, bool allowInverse) const
{
    return allowInverse ? Upright(*this).Contains(point) : Contains(point);
}

bool Rect::Overlaps(const Rect& other) const
{
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const
{
    return allowInverse ? Upright(*this).Overlaps(Upright(other)) : Overlaps(other);
}

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    using internal::FormatFixed;
    out << "(x:" + FormatFixed(rect.x, 2) + ", y:" + FormatFixed(rect.y, 2) + ", width:" + FormatFixed(rect.width, 2) +
               ", height:" + FormatFixed(rect.height, 2) + ")";
    return out;
}

}  // namespace Engine
