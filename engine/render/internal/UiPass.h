#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/internal/GlPainter.h"
#include "engine/render/internal/TextTextureCache.h"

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
class GlTexture;
class GlTextureCache;

/// What the UI pass draws with on one target.
struct UiContext {
    GlPainter& painter;
    GlTextureCache& textures;
    TextTextureCache& texts;
    FontLibrary& fonts;
    int matrix = 0;  ///< The painter's matrix from the canvases' world space, set by the pass.
    /// Whether the graphics are hidden behind the world drawn before them: a camera's canvases are, overlay ones not.
    DepthMode depth = DepthMode::Off;
};

/// Draws the canvases' graphics: each canvas depth first in hierarchy order (later siblings on top), skipping
/// inactive objects, disabled graphics and what is fully transparent. A `Mask` clips what lies below it to the
/// shape of its graphic (texels of alpha 0 hide; masks nest), a `RectMask2D` to its rectangle (a scissor). Parts of
/// a graphic that cover their pixels fully (an opaque tint over opaque texels, such as a 9-slice's middle) draw
/// without blending. Overlay canvases draw on top of every camera by sorting order; a camera's canvases draw right
/// after that camera's world objects and are hidden where those stand in front of them (tested against the depth
/// the world left, writing none, so the graphics still cover one another in order). Main thread.
class UiPass {
public:
    /// Collect this frame's canvases, sorted by sorting order.
    void Gather();
    /// Draw the canvases shown through `camera`: those in camera space with that camera, and those in world space
    /// on its culling mask layers.
    void DrawForCamera(UiContext& context, const Camera& camera, const CameraView& view);
    /// Draw the overlay canvases (and camera canvases without a camera) over the painter's target.
    void DrawOverlay(UiContext& context);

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
    // A run of a shape's triangles over one part of its texture: a quad, or a fan.
    struct Piece {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        Vector2 uvMin;
        Vector2 uvMax;
    };

    void DrawCanvas(UiContext& context, const Canvas& canvas, const Projection& project);
    void DrawNode(UiContext& context, const Transform& node, const Canvas& canvas, const Projection& project);
    void DrawGraphic(UiContext& context, const Graphic& graphic, const Projection& project);
    // Build the shape of `graphic` into `shape` and `shapeIndices`; return its texture (or null), or false when
    // the graphic draws no shape (text).
    bool BuildShape(UiContext& context, const Graphic& graphic, const Frame& frame, const GlTexture*& texture);
    void BuildImage(const Image& image, const Frame& frame);
    void AddQuad(Vector2 atMin, Vector2 atMax, Vector2 uvMin, Vector2 uvMax);
    void AddRadial(Vector2 centre, float startDegrees, float sweepDegrees, Vector2 areaMin, Vector2 areaMax,
                   Vector2 uvMin, Vector2 uvMax);
    // Draw the built shape over `frame`, moved by `offset` local units, in `color`.
    void PaintShape(UiContext& context, const GlTexture* texture, const Frame& frame, const Projection& project,
                    Vector2 offset, const Color& color);
    // Fill `painted` with the built shape's corners over `frame` moved by `shift`, in `color`; return the pixel box
    // around them, or none when a corner lies behind the camera.
    std::optional<Rect> PlaceShape(const Frame& frame, const Projection& project, const Vector3& shift,
                                   const Color& color);
    // Start masking what is drawn next by the shape of the mask's `graphic` over `frame`, inside the clip of its box;
    // return whether it did.
    bool PushMask(UiContext& context, const Graphic& graphic, const Frame& frame, const Projection& project);
    void PopMask(UiContext& context);
    // Draw `text` over `frame` in `color` (its alpha on the whole block); a silhouette takes `color` everywhere.
    void DrawText(UiContext& context, const Text& text, const Frame& frame, const Projection& project,
                  const Color& color, bool silhouette);
    // Draw a laid-out text block's glyphs, cut from the atlas pages, over the part `atMin`..`atMax` (0..1) of
    // `frame`, each in its colour times `tint`: the one place text reaches the painter.
    void DrawGlyphs(UiContext& context, const TextTextureCache::Block& block, const Frame& frame,
                    const Projection& project, Vector2 atMin, Vector2 atMax, const Color& tint);
    // Return whether `frame`'s edges, where they land, leave the pixel grid's directions (turned or slanted), or
    // cannot all be placed.
    static bool OffTheGrid(const Frame& frame, const Projection& project);
    // Return the pixel box around the part `areaMin`..`areaMax` of `frame`, or none when it is behind the camera.
    static std::optional<Rect> PixelBox(const Frame& frame, const Projection& project, Vector2 areaMin,
                                        Vector2 areaMax);

    std::vector<Canvas*> canvases;
    std::vector<ShapeVertex> shape;
    std::vector<std::uint32_t> shapeIndices;
    std::vector<Piece> pieces;
    std::vector<GlVertex> painted;
    std::vector<std::uint32_t> opaqueIndices;
    std::vector<std::uint32_t> blendedIndices;
    std::vector<std::uint32_t> flatIndices;
    std::vector<GlMaskShape> masks;  // the open masks' shapes by nesting depth; kept to reuse their memory
    std::size_t maskDepth = 0;
    std::string textKey;
    std::vector<int> pagesUsed;              // by the block being drawn
    std::vector<std::uint32_t> glyphColors;  // of its glyphs on one page, packed
    long drawnCount = 0;
};

}  // namespace Engine::internal
