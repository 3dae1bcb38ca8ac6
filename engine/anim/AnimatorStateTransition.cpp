/*
 * Builder steps that fill in a transition and return it, so calls can be chained; negative times
 * and lengths become 0.
 */
#include "engine/anim/AnimatorStateTransition.h"

#include <algorithm>
#include <utility>

#include "engine/anim/internal/AnimHash.h"

namespace Engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter)
{
    // Hashed first, because the next statement moves the name away.
    const int hash = internal::HashName(parameter);
    conditions.push_back({mode, std::move(parameter), hash, threshold});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithExitTime(float normalizedExitTime)
{
    hasExitTime = true;
    exitTime = std::max(0.0f, normalizedExitTime);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithDuration(float seconds)
{
    hasFixedDuration = true;
    duration = std::max(0.0f, seconds);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithNormalizedDuration(float fraction)
{
    hasFixedDuration = false;
    duration = std::max(0.0f, fraction);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithOffset(float normalizedTime)
{
    offset = std::max(0.0f, normalizedTime);
    return *this;
}

}  // namespace Engine
