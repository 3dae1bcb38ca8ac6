/*
 * Stores the events and curves of a clip: events are kept sorted as they are inserted, and curves
 * are found by a linear search over path and property name.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name(std::move(name)), length(std::max(0.0f, lengthSeconds)), isLooping(loop)
{
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // The clamp uses the length at this moment; a later change of `length` does not move events
    // already stored.
    event.time = std::clamp(event.time, 0.0f, std::max(0.0f, length));
    auto at = std::upper_bound(eventList.begin(), eventList.end(), event.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    eventList.insert(at, std::move(event));
}

void AnimationClip::SetCurve(std::string path, std::string propertyName, AnimationCurve curve)
{
    for (CurveBinding& binding : curveList) {
        if (binding.path == path && binding.propertyName == propertyName) {
            binding.curve = std::move(curve);
            return;
        }
    }
    // Growing the vector can move the bindings, so a pointer from an earlier FindCurve may dangle
    // after this.
    curveList.push_back({std::move(path), std::move(propertyName), std::move(curve)});
}

const AnimationCurve* AnimationClip::FindCurve(std::string_view path, std::string_view propertyName) const
{
    for (const CurveBinding& binding : curveList) {
        if (binding.path == path && binding.propertyName == propertyName) return &binding.curve;
    }
    return nullptr;
}

}  // namespace Engine
