#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/internal/Painter.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class Renderer;
}  // namespace Engine

namespace Engine::internal {

class CameraView;
class TextureCache;

/// Draws the world's mesh renderers as seen by one camera: unlit, each material's main texture tinted by its
/// colour, faces turned away from the camera left out, near-plane clipped, renderers sorted back to front (and
/// each renderer's triangles too, so a box's faces cover each other correctly without a depth buffer).
///
/// The buffers are kept between calls so that a frame allocates nothing once they have grown. Main thread.
class WorldPass {
public:
    /// Collect the renderers that may draw this frame (enabled, on active objects, with a mesh).
    void Gather();
    /// Draw the gathered renderers on `camera`'s culling mask layers through `view` into `painter`.
    void Draw(Painter& painter, TextureCache& textures, const Camera& camera, const CameraView& view);
    /// Return the number of renderers drawn by the last `Draw`.
    [[nodiscard]] int renderersDrawn() const { return drawnCount; }

private:
    struct Candidate {
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        int layer = 0;
    };
    struct Item {
        const Candidate* candidate = nullptr;
        float distance = 0.0f;  // view depth of the bounds' centre, world units
        std::size_t sequence = 0;
    };
    struct Triangle {
        int first = 0;  // into `clipped`; 3 vertices
        float depth = 0.0f;
        const Material* material = nullptr;
    };

    void DrawItem(Painter& painter, TextureCache& textures, const Item& item, const CameraView& view);

    std::vector<Candidate> candidates;
    std::vector<Item> items;
    std::vector<Vector3> viewPoints;
    std::vector<PaintVertex> clipped;
    std::vector<Triangle> triangles;
    std::vector<int> indices;
    std::vector<PaintVertex> batch;
    int drawnCount = 0;
};

}  // namespace Engine::internal
