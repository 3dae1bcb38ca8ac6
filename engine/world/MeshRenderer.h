#pragma once

#include "engine/world/Renderer.h"

namespace Engine {

/// Draws the mesh of the `MeshFilter` on the same object with its material slots: cards, props, the table.
class MeshRenderer final : public Renderer {
public:
    /// Return the box around the filter's mesh; empty when there is no filter or mesh.
    [[nodiscard]] Bounds localBounds() const override;
};

}  // namespace Engine
