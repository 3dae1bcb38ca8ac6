#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/internal/GlPainter.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class Renderer;
}  // namespace Engine

namespace Engine::internal {

class CameraView;
class GlTextureCache;

/// Draws the world's mesh renderers as seen by one camera: unlit, each material's main texture tinted by its
/// colour, depth-tested, back faces culled, clipped by GL at the near and far planes. The material's render queue
/// orders first (lower first); opaque queues (below 2500) draw front to back and write depth, dropping fully
/// transparent texels; transparent queues draw back to front after them, blended, hiding nothing behind them. A
/// renderer's sub-meshes are ordered by their own materials; equal distances keep `Renderer::sortingOrder`, then
/// creation order. Main thread.
class WorldPass {
public:
    /// Render queues from this one on are transparent.
    static constexpr int kTransparentQueue = 2500;

    /// Collect the renderers that may draw this frame (enabled, on active objects, with a mesh).
    void Gather();
    /// Draw the gathered renderers on `camera`'s culling mask layers through `view` into `painter`.
    void Draw(GlPainter& painter, GlTextureCache& textures, const Camera& camera, const CameraView& view);
    /// Return the number of renderers drawn by the last `Draw`.
    [[nodiscard]] int renderersDrawn() const { return drawnCount; }

private:
    struct Candidate {
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        int layer = 0;
        std::vector<Vector3> world;  // the mesh's vertices in world space, made on first use in a frame
        bool placed = false;
    };
    struct Item {
        Candidate* candidate = nullptr;
        std::size_t subMesh = 0;
        const Material* material = nullptr;
        int queue = 0;
        float distance = 0.0f;  // view depth of the bounds' centre, world units
        std::size_t sequence = 0;
    };

    void DrawItem(GlPainter& painter, GlTextureCache& textures, const Item& item, int matrix);

    std::vector<Candidate> candidates;
    std::vector<Item> items;
    std::vector<GlVertex> vertices;
    std::vector<std::uint32_t> indices;
    int drawnCount = 0;
};

}  // namespace Engine::internal
