#pragma once

#include <initializer_list>
#include <vector>

#include "engine/anim/Keyframe.h"

namespace Engine {

/// A float value over clip time, from keys joined by straight lines. Before the first key it holds the first
/// value, after the last key the last value; a curve without keys reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Make a curve from keys in any order.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// Add a key, keeping the keys in time order; a key at the time of an existing one replaces it.
    void AddKey(float time, float value);
    /// Return the value at `time` seconds.
    [[nodiscard]] float Evaluate(float time) const;
    /// Return the keys in time order.
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keyframes; }

    /// Return a straight line from (`timeStart`, `valueStart`) to (`timeEnd`, `valueEnd`).
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> keyframes;  // sorted by time, times unique
};

}  // namespace Engine
