#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/internal/Painter.h"

namespace Engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Engine::internal {

class CameraView;
class FontLibrary;
class TextTextureCache;
class TextureCache;

/// What the UI pass draws with on one target.
struct UiContext {
    Painter& painter;
    TextureCache& textures;
    TextTextureCache& texts;
    FontLibrary& fonts;
    SDL_Renderer* renderer;
};

/// Draws the canvases' graphics: each canvas depth first in hierarchy order (later siblings on top), skipping
/// inactive objects, disabled graphics and what is fully transparent, clipped by masks (as scissor rectangles
/// around what the mask covers). Overlay canvases draw on top of every camera by sorting order; a camera's canvases
/// draw right after that camera's world objects. Main thread.
class UiPass {
public:
    /// Collect this frame's canvases, sorted by sorting order.
    void Gather();
    /// Draw the canvases shown through `camera`: those in camera space with that camera, and those in world space
    /// on its culling mask layers.
    void DrawForCamera(UiContext& context, const Camera& camera, const CameraView& view);
    /// Draw the overlay canvases (and camera canvases without a camera) over a target `targetHeight` pixels high.
    void DrawOverlay(UiContext& context, int targetHeight);

    /// Return the number of graphics drawn since the pass was made, for checks of what a frame drew.
    [[nodiscard]] long graphicsDrawn() const { return drawnCount; }

private:
    // Where a canvas's world points land on the target: none when a point lies behind the camera.
    using Projection = std::function<std::optional<Vector2>(const Vector3&)>;

    // A graphic's rectangle in world space: a corner and the two edges from it, with its size in local units.
    struct Frame {
        Vector3 origin;  // bottom left
        Vector3 right;   // bottom left to bottom right
        Vector3 up;      // bottom left to top left
        float width = 0.0f;
        float height = 0.0f;
    };
    // A corner of a shape: where it lies over the rectangle (0..1 each way) and the texture point it shows (0..1
    // from the texture's bottom left).
    struct ShapeVertex {
        Vector2 at;
        Vector2 uv;
    };

    void DrawCanvas(UiContext& context, const Canvas& canvas, const Projection& project);
    void DrawNode(UiContext& context, const Transform& node, const Canvas& canvas, const Projection& project);
    void DrawGraphic(UiContext& context, const Graphic& graphic, const Projection& project);
    // Build the shape of `graphic` into `shape` and `shapeIndices`; return its texture (or null), or false when
    // the graphic draws no shape (text).
    bool BuildShape(UiContext& context, const Graphic& graphic, const Frame& frame, SDL_Texture*& texture);
    void BuildImage(const Image& image, const Frame& frame);
    void AddQuad(Vector2 atMin, Vector2 atMax, Vector2 uvMin, Vector2 uvMax);
    void AddRadial(Vector2 centre, float startDegrees, float sweepDegrees, Vector2 areaMin, Vector2 areaMax,
                   Vector2 uvMin, Vector2 uvMax);
    // Draw the built shape over `frame`, moved by `offset` local units, in `color`.
    void PaintShape(UiContext& context, SDL_Texture* texture, const Frame& frame, const Projection& project,
                    Vector2 offset, const Color& color);
    // Draw `text` over `frame` in `color` (its alpha on the whole block); a silhouette takes `color` everywhere.
    void DrawText(UiContext& context, const Text& text, const Frame& frame, const Projection& project,
                  const Color& color, bool silhouette);
    // Return the pixel box around the part `areaMin`..`areaMax` of `frame`, or none when it is behind the camera.
    static std::optional<Rect> PixelBox(const Frame& frame, const Projection& project, Vector2 areaMin,
                                        Vector2 areaMax);

    std::vector<Canvas*> canvases;
    std::vector<ShapeVertex> shape;
    std::vector<int> shapeIndices;
    std::vector<PaintVertex> painted;
    std::string textKey;
    long drawnCount = 0;
};

}  // namespace Engine::internal
