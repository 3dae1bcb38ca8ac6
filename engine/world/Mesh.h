#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Geometry for world renderers: vertices with normals and texture coordinates, and triangles grouped in
/// sub-meshes, one per material slot of the renderer that draws it.
///
/// The factories make the shapes the game draws: quads for cards and flat props, boxes for props, and slabs (a
/// box whose sides, back and front are separate sub-meshes, for a card with a border, a back and a face).
/// Conventions of the engine's left-handed space: a quad lies in the x-y plane facing -z, so a camera behind it
/// looking along +z sees its front; triangles wind clockwise as seen from the side they face; texture
/// coordinates have their origin at the bottom left. Blend shapes exist by name only (no vertex deltas): a
/// skinned renderer keeps one weight per name. Meshes are assets shared through `std::shared_ptr`; main thread.
class Mesh {
public:
    std::string name;                          ///< Asset name.
    std::vector<Vector3> vertices;             ///< Positions in the mesh's own space.
    std::vector<Vector3> normals;              ///< One per vertex, unit length.
    std::vector<Vector2> uv;                   ///< One per vertex, 0..1.
    std::vector<std::vector<int>> subMeshes;   ///< Triangles (three vertex indices each) per sub-mesh.
    std::vector<std::string> blendShapeNames;  ///< Blend shapes by index.
    Bounds bounds;                             ///< Box around the vertices; see `RecalculateBounds`.

    /// Return the number of sub-meshes (material slots).
    [[nodiscard]] int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    /// Return the number of blend shapes.
    [[nodiscard]] int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    /// Return the index of the blend shape named `shapeName`, or -1.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view shapeName) const;
    /// Set `bounds` to the box around the vertices (empty at the origin for none).
    void RecalculateBounds();

    /// Return a quad of `size` (width along x, height along y) centred on the origin, facing -z; one sub-mesh.
    [[nodiscard]] static std::shared_ptr<Mesh> Quad(const Vector2& size);
    /// Return a box of `size` centred on the origin; one sub-mesh with all six faces.
    [[nodiscard]] static std::shared_ptr<Mesh> Box(const Vector3& size);
    /// Return a box of `size` centred on the origin with three sub-meshes: 0 the four sides, 1 the back (+z face),
    /// 2 the front (-z face).
    [[nodiscard]] static std::shared_ptr<Mesh> Slab(const Vector3& size);
};

}  // namespace Engine
