/*
 * Stores blend-shape weights in a vector that grows on demand, after checking each index against
 * the current mesh.
 */
#include "engine/world/SkinnedMeshRenderer.h"

#include <string>

#include "engine/Debug.h"

namespace Engine {

bool SkinnedMeshRenderer::ValidShape(int index, const char* operation) const
{
    // Without a mesh the count is 0, so every index is refused.
    const int count = sharedMesh ? sharedMesh->blendShapeCount() : 0;
    if (index >= 0 && index < count) return true;
    Debug::LogError(std::string(operation) + ": blend shape index " + std::to_string(index) +
                        " is out of range; the mesh has " + std::to_string(count) + " blend shapes",
                    this);
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    if (!ValidShape(index, "GetBlendShapeWeight")) return 0.0f;
    const auto at = static_cast<std::size_t>(index);
    // A valid shape beyond the vector's end has never been set and reads as 0.
    return at < weights.size() ? weights[at] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value)
{
    if (!ValidShape(index, "SetBlendShapeWeight")) return;
    const auto at = static_cast<std::size_t>(index);
    // Grows just far enough: setting shape 3 first makes four entries, with 0 to 2 at zero. The
    // vector never shrinks.
    if (weights.size() <= at) weights.resize(at + 1, 0.0f);
    weights[at] = value;
}

}  // namespace Engine
