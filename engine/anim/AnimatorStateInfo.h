#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// What one layer of an animator plays, read at the time of the call (`Animator::GetCurrentAnimatorStateInfo`).
/// A layer that plays nothing reads as an info with an empty name and zero hashes.
struct AnimatorStateInfo {
    std::string name;       ///< Short name of the state, or empty.
    int shortNameHash = 0;  ///< Hash of the short name.
    int fullPathHash = 0;   ///< Hash of "<layer name>.<state name>".
    int tagHash = 0;        ///< Hash of the state's tag.
    /// Played fraction: the integer part counts finished loops, the fraction is the part of the current loop; a
    /// one-shot state passes 1 at its end and goes on counting while it holds its last pose.
    float normalizedTime = 0;
    float length = 0;           ///< Seconds of one play of the state's motion at speed 1.
    float speed = 1;            ///< The state's own speed.
    float speedMultiplier = 1;  ///< The animator's speed.
    bool loop = false;          ///< Whether the motion loops.

    /// Return whether the state's short name or full path ("Base Layer.Show") is `stateName`.
    [[nodiscard]] bool IsName(std::string_view stateName) const;
    /// Return whether the state's tag is `tag`.
    [[nodiscard]] bool IsTag(std::string_view tag) const;
};

}  // namespace Engine
