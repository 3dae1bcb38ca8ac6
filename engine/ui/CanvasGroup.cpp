/*
 * Gathers the group values in force for an object by climbing its parents on each call, so a
 * changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Engine {

CanvasGroup::Effective CanvasGroup::EffectiveOf(const GameObject& object)
{
    Effective result;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            result.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            result.interactable = result.interactable && group->interactable;
            result.blocksRaycasts = result.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the inner loop, so other groups on the same object still count whatever
        // their order.
        if (stop) break;
    }
    return result;
}

}  // namespace Engine
