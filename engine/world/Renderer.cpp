/*
 * Manages a renderer's material slots and computes its world box. Setters store shared materials
 * untouched; the `material` and `materials` getters pass through `OwnCopy`, which replaces a
 * slot's shared material with a private copy and remembers it in `copies`. That list is how a
 * later call tells an own copy from a shared asset.
 */
#include "engine/world/Renderer.h"

#include <algorithm>

#include "engine/Transform.h"

namespace Engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return slots.empty() ? nullptr : slots.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    if (slots.empty()) {
        slots.push_back(std::move(value));
    } else {
        slots.front() = std::move(value);
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value)
{
    slots = std::move(value);
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot)
{
    // A reference into `slots`, so assigning to it below changes the slot itself.
    std::shared_ptr<Material>& current = slots[slot];
    if (!current) return nullptr;
    // Pointer identity decides, so repeated calls return the same instance. Two slots sharing one
    // material still get separate copies, since the second slot holds the original until its own
    // turn.
    if (std::find(copies.begin(), copies.end(), current) != copies.end()) return current;
    auto copy = std::make_shared<Material>(*current);
    copy->name = current->name + " (Instance)";
    // Copies no slot holds any more are dropped, so swapping materials back and forth does not pile them up.
    std::erase_if(copies, [&](const auto& made) { return std::find(slots.begin(), slots.end(), made) == slots.end(); });
    // Added only after the clean-up above: no slot holds the new copy yet, so it would have been
    // erased at once.
    copies.push_back(copy);
    current = copy;
    return copy;
}

std::shared_ptr<Material> Renderer::material()
{
    return slots.empty() ? nullptr : OwnCopy(0);
}

std::shared_ptr<Material> Renderer::material(std::size_t slot)
{
    return slot < slots.size() ? OwnCopy(slot) : nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials()
{
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        OwnCopy(slot);
    return slots;
}

Bounds Renderer::bounds() const
{
    const Bounds local = localBounds();
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Vector3 low = local.min();
    const Vector3 high = local.max();
    // Starts from a real corner, because a default box would pull the world origin into the
    // result.
    Bounds world(toWorld.MultiplyPoint3x4(low), Vector3::zero);
    // Rotation can make any corner the outermost, so all eight count. Bits 0, 1 and 2 pick high x,
    // y and z: corner 5 is (high.x, low.y, high.z).
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z);
        world.Encapsulate(toWorld.MultiplyPoint3x4(point));
    }
    return world;
}

}  // namespace Engine
