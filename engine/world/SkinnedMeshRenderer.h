#pragma once

#include <memory>
#include <vector>

#include "engine/world/Mesh.h"
#include "engine/world/Renderer.h"

namespace Engine {

/// Draws a deformable mesh (a character, a hand, a face) and keeps its blend-shape weights.
///
/// The stand-in draws the mesh undeformed; the weights are state that game code sets and tests read. A weight is
/// kept per blend shape of `sharedMesh` (0 to 100 in the original's scale, not clamped).
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;  ///< The mesh asset; its blend-shape names give the valid indices.

    /// Return the weight of blend shape `index`; 0, with an error log, for an index the mesh does not have.
    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    /// Set the weight of blend shape `index`; refused with an error log for an index the mesh does not have.
    void SetBlendShapeWeight(int index, float value);

    /// Return the box around the mesh; empty without one.
    [[nodiscard]] Bounds localBounds() const override { return sharedMesh ? sharedMesh->bounds : Bounds(); }

private:
    [[nodiscard]] bool ValidShape(int index, const char* operation) const;

    std::vector<float> weights;
};

}  // namespace Engine
