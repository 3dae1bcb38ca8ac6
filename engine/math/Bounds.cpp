/*
 * Answers point, overlap, distance and ray queries on a box kept as centre and half-size, and
 * grows it. The tests work axis by axis on the low and high corners derived from those two.
 * Growing goes back through SetMinMax, which recomputes both, so the centre moves too.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

#include <ostream>

namespace Engine {

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

void Bounds::Encapsulate(const Vector3& point)
{
    // On one axis, a box from 0 to 2 taking in 5 gets corners 0 and 5, so centre and extent both
    // become 2.5.
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds)
{
    // Two opposite corners are enough, since the rest of the box lies between them on each axis.
    Encapsulate(bounds.min());
    Encapsulate(bounds.max());
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3 otherLow = other.min();
    const Vector3 otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

float Bounds::SqrDistance(const Vector3& point) const
{
    return (ClosestPoint(point) - point).sqrMagnitude();
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    const Vector3 low = min();
    const Vector3 high = max();
    return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
            Mathf::Clamp(point.z, low.z, high.z)};
}

bool Bounds::IntersectRay(const Ray& ray) const
{
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    // Slabs: the ray is inside the box while it is between both faces on every axis at once.
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3& direction = ray.direction();
    // Without this, a zero direction would count as parallel on all three axes and report a hit
    // for an origin inside the box.
    if (direction.sqrMagnitude() == 0.0f) return false;
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float step = direction[axis];
        if (step == 0.0f) {
            // Parallel to this slab: 1/0 would give 0 * infinity = NaN for an origin on a face, so decide here.
            if (origin < low[axis] || origin > high[axis]) return false;
            continue;
        }
        float nearHit = (low[axis] - origin) / step;
        float farHit = (high[axis] - origin) / step;
        // Moving down an axis meets the high face first: box 1 to 3, origin 5, step -1 gives 4 and
        // 2, swapped to 2 and 4.
        if (nearHit > farHit) {
            const float swapped = nearHit;
            nearHit = farHit;
            farHit = swapped;
        }
        // The last entry and the first exit bound the hit; once they cross, no later axis can
        // reopen the interval.
        entry = Mathf::Max(entry, nearHit);
        exit = Mathf::Min(exit, farHit);
        if (entry > exit) return false;
    }
    if (exit < 0.0f) return false;  // the whole box is behind the origin
    distance = Mathf::Max(entry, 0.0f);
    return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds)
{
    return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace Engine
