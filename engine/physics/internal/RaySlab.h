#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::internal {

/// Where a ray enters a box: the distance, the axis of the face it crosses and that face's side (-1 or +1).
struct SlabEntry {
    float distance = -3.4e38f;
    int axis = -1;
    float sign = 1.0f;
};

/// Clip a ray (in the box's frame, `origin` and `direction` per axis) against the slabs |x_i| <= extent_i of a box
/// of `Axes` dimensions; return false when it misses. An entry with axis -1 means the ray starts inside every slab
/// it crosses; a negative distance that it starts inside the box. Shared by the 3D and 2D casts so they agree.
template <int Axes>
bool ClipRaySlabs(const float (&origin)[Axes], const float (&direction)[Axes], const float (&extent)[Axes],
                  SlabEntry& entry)
{
    float far = 3.4e38f;
    for (int i = 0; i < Axes; ++i) {
        const float o = origin[i];
        const float d = direction[i];
        const float e = extent[i];
        if (std::fabs(d) < 1e-9f) {
            if (o < -e || o > e) return false;
            continue;
        }
        float t1 = (-e - o) / d;
        float t2 = (e - o) / d;
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > entry.distance) {
            entry.distance = t1;
            entry.axis = i;
            entry.sign = sign;
        }
        far = std::min(far, t2);
        if (entry.distance > far) return false;
    }
    return true;
}

}  // namespace Engine::internal
