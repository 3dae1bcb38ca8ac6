#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBodyBones.h"

namespace Game {

/// The named clips of a character, for `GenericAnimation`: per type the animator state that plays it, how long it
/// counts as playing, and the props the character holds meanwhile. Configuration data built by code and shared by
/// the characters that play it.
class AnimationPreset {
public:
    /// A prop held while a clip plays: made from its template under the character's bone.
    struct AnimationEquip {
        Engine::HumanBodyBones bone = Engine::HumanBodyBones::Hips;  ///< The bone that holds it.
        std::shared_ptr<Engine::Template> itemTemplate;              ///< What the prop is made from.
        Engine::Ref<Engine::GameObject> item;  ///< The prop made by `Initialize`; none before or when it failed.
    };

    /// One clip a caller asks for by `type`.
    struct AnimationData {
        std::string type;                        ///< The name callers ask for.
        std::string sequenceName;                ///< The animator state that plays it.
        float clipLength = 0;                    ///< Real seconds until it counts as finished, whatever the speed.
        std::vector<AnimationEquip> equipItems;  ///< Props shown while it plays.
        float speed = -1;                        ///< A per-clip speed that nothing reads (callers pass the speed).

        /// Make every prop from its template under the bone of `animator`'s character, in the bone's local space
        /// (the template's local pose, not its world pose), hidden until the clip plays. A prop made earlier is
        /// destroyed first. A prop without template, or whose bone the character lacks, is logged and left out.
        void Initialize(const Engine::Animator& animator);
        /// Show every prop.
        void OnPlay() const;
        /// Hide every prop.
        void OnCancel() const;
    };

    std::shared_ptr<Engine::AnimatorController> animationController;  ///< The controller the clips belong to.
    std::vector<AnimationData> animations;                            ///< The clips; the first of a type counts.

    /// Return the first clip of `type`, or null.
    [[nodiscard]] AnimationData* Find(const std::string& type);
};

}  // namespace Game
