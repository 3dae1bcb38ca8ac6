#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/world/Mesh.h"

namespace Engine {

/// Holds the mesh that the `MeshRenderer` on the same object draws.
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;  ///< The mesh asset, shared with other filters; null draws nothing.
};

}  // namespace Engine
