/*
 * Matches a state info against a name or tag by hash; an empty name means that nothing plays and
 * fails both tests.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/internal/AnimHash.h"

namespace Engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const
{
    if (name.empty()) return false;
    const int hash = internal::HashName(stateName);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const
{
    return !name.empty() && internal::HashName(tag) == tagHash;
}

}  // namespace Engine
