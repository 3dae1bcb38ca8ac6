#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

namespace Engine {

/// The motion of an animator state: a length, a loop flag, timed events and, optionally, curves of named
/// properties that a renderer or game code may sample (the animator itself does not write them to objects).
///
/// Clips are shared data: states of one or several controllers may play the same clip, and then share its events.
class AnimationClip {
public:
    /// A curve bound to a property of an object below the animator ("" is the animator's own object).
    struct CurveBinding {
        std::string path;          ///< Child path relative to the animator's object, e.g. "Panel/Icon".
        std::string propertyName;  ///< Property, e.g. "localScale.x" or "alpha".
        AnimationCurve curve;      ///< Value over clip time.
    };

    std::string name;        ///< Clip name, as listed by `AnimatorController::animationClips`.
    float length = 0;        ///< Seconds one play takes at speed 1; 0 ends at once.
    bool isLooping = false;  ///< Whether the clip starts again at its end.

    AnimationClip() = default;
    AnimationClip(std::string name, float lengthSeconds, bool loop);

    /// Add an event, keeping the events in time order (events at one time keep the order they were added in). A
    /// time outside 0..length is clamped into it.
    void AddEvent(AnimationEvent event);
    /// Return the events in time order.
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return eventList; }

    /// Bind `curve` to `propertyName` of the object at `path`, replacing an earlier curve of the same property.
    void SetCurve(std::string path, std::string propertyName, AnimationCurve curve);
    /// Return the curve of a property, or null when the clip does not animate it.
    [[nodiscard]] const AnimationCurve* FindCurve(std::string_view path, std::string_view propertyName) const;
    /// Return every curve binding.
    [[nodiscard]] const std::vector<CurveBinding>& curves() const { return curveList; }

private:
    std::vector<AnimationEvent> eventList;  // sorted by time, stable
    std::vector<CurveBinding> curveList;
};

}  // namespace Engine
