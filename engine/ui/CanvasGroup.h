#pragma once

#include "engine/Behaviour.h"

namespace Engine {

class GameObject;

/// Fades and locks a subtree of the user interface as one: its alpha multiplies into every graphic below it, and
/// it can make the subtree non-interactable or let pointer rays pass through it.
///
/// Groups nest: the effective values of an object come from every enabled group on it and its ancestors, alpha
/// multiplied and the flags and-ed, up to and including the first group with `ignoreParentGroups`.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;               ///< Opacity 0..1 multiplied into the subtree's graphics.
    bool interactable = true;         ///< False: no selectable below reacts to input.
    bool blocksRaycasts = true;       ///< False: pointer rays pass through the subtree's graphics.
    bool ignoreParentGroups = false;  ///< True: groups above this one have no effect below it.

    /// The values in force for one object, gathered through its ancestors' groups.
    struct Effective {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    /// Return the values in force for `object` (all neutral when no group applies).
    [[nodiscard]] static Effective EffectiveOf(const GameObject& object);
    /// Return the product of the alphas of the groups in force for `object`, clamped to 0..1.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object) { return EffectiveOf(object).alpha; }
    /// Return whether no group in force for `object` makes it non-interactable.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object) { return EffectiveOf(object).interactable; }
    /// Return whether every group in force for `object` blocks raycasts.
    [[nodiscard]] static bool BlocksRaycastsOf(const GameObject& object) { return EffectiveOf(object).blocksRaycasts; }
};

}  // namespace Engine
