/*
 * Keeps one transform path per bone in an array indexed by the bone's enum value, where an empty
 * path marks an unmapped bone.
 */
#include "engine/anim/Avatar.h"

#include <stdexcept>
#include <utility>

namespace Engine {

Avatar::Avatar(std::string name) : name(std::move(name)) {}

void Avatar::SetBone(HumanBodyBones bone, std::string path)
{
    const auto index = static_cast<std::size_t>(bone);
    if (index >= paths.size()) throw std::invalid_argument("Avatar '" + name + "': no such bone");
    if (path.empty()) throw std::invalid_argument("Avatar '" + name + "': a bone needs the path of its transform");
    // Counts only a bone's first mapping; replacing its path leaves the number of mapped bones
    // unchanged.
    if (paths[index].empty()) ++mappedCount;
    paths[index] = std::move(path);
}

std::optional<std::string_view> Avatar::BonePath(HumanBodyBones bone) const
{
    const auto index = static_cast<std::size_t>(bone);
    if (index >= paths.size() || paths[index].empty()) return std::nullopt;
    return paths[index];
}

}  // namespace Engine
