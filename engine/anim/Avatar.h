#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/HumanBodyBones.h"

namespace Engine {

/// How a character's own transforms play the bones of a humanoid skeleton: each mapped bone names its transform
/// by the "/"-separated path of child names below the animator's object ("Armature/Hips/Spine/RightHand").
///
/// Shared data built by code, like a controller: give the same `std::shared_ptr` to every animator of characters
/// built alike (`Animator::avatar`). An avatar that maps no bone is not humanoid. Builder faults (`LastBone`, an
/// empty path) are code faults and throw `std::invalid_argument`.
class Avatar {
public:
    std::string name;  ///< Display name.

    /// Make an avatar that maps no bone.
    explicit Avatar(std::string name = "");

    /// Map `bone` to the transform at `path` below the animator's object, replacing an earlier mapping.
    void SetBone(HumanBodyBones bone, std::string path);
    /// Return the path `bone` is mapped to, or none when it is not mapped (or is `LastBone`).
    [[nodiscard]] std::optional<std::string_view> BonePath(HumanBodyBones bone) const;
    /// Return whether at least one bone is mapped.
    [[nodiscard]] bool isHuman() const { return mappedCount > 0; }

private:
    std::array<std::string, static_cast<std::size_t>(HumanBodyBones::LastBone)> paths;  // "" for unmapped
    int mappedCount = 0;
};

}  // namespace Engine
