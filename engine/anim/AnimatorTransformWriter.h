#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace Engine {

/// Poses transforms from the curves of what the `Animator` on its object plays: a curve of "localPosition.x",
/// "localScale.y", "localEulerAngles.z" (degrees) and so on, bound to a path below the animator's object ("" the
/// object itself), sets that axis of that transform every frame after the animators stepped (in `LateUpdate`).
/// Axes without a curve keep their values; other properties and paths that name no transform are skipped.
///
/// The animator keeps its curves as data for renderers and game code; this writer makes them move objects, as the
/// original engine's animator does. A scrubbed state (speed 0, `Play` at a normalized time) is posed at that time.
/// Values blend over layers and fades as `Animator::SampleProperty` blends them. Main thread.
class AnimatorTransformWriter final : public Behaviour {
public:
    /// Return whether `propertyName` is one this writer sets.
    [[nodiscard]] static bool IsTransformProperty(std::string_view propertyName);

protected:
    void LateUpdate() override;
};

}  // namespace Engine
