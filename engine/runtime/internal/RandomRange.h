#pragma once

#include <cstdint>

namespace Engine::internal {

/// Map a raw draw to [min, max): min + draw % (max - min). The caller has checked max > min.
inline int IntRangeFromDraw(int min, int max, std::uint32_t draw)
{
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

/// Map t in [0, 1] to a value between min and max, both ends reached exactly.
inline float FloatRangeFromUnit(float min, float max, float t)
{
    // Weighting both ends in double keeps t = 0 and t = 1 exact and the rounded result between the ends.
    const double weight = t;
    return static_cast<float>((1.0 - weight) * min + weight * max);
}

}  // namespace Engine::internal
