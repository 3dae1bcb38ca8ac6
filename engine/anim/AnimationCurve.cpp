/*
 * Keeps keys sorted by unique time on insertion, which lets Evaluate find the two keys around a
 * time by binary search and interpolate between them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& key : keys)
        AddKey(key.time, key.value);
}

void AnimationCurve::AddKey(float time, float value)
{
    // Finds the first key not before `time`; if its time is equal, its value is overwritten, which
    // keeps times unique.
    auto at = std::lower_bound(keyframes.begin(), keyframes.end(), time,
                               [](const Keyframe& key, float t) { return key.time < t; });
    if (at != keyframes.end() && at->time == time) {
        at->value = value;
        return;
    }
    keyframes.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keyframes.empty()) return 0;
    if (time <= keyframes.front().time) return keyframes.front().value;
    if (time >= keyframes.back().time) return keyframes.back().value;
    auto after = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    // The returns above leave only times strictly between the first and last key, so both
    // neighbours exist. With keys (0, 0) and (2, 10), time 0.5 gives t = 0.25 and the value 2.5.
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float t = (time - a.time) / (b.time - a.time);  // keys are unique, so the span is never 0
    return a.value + (b.value - a.value) * t;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
}

}  // namespace Engine
