#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/internal/GlHandles.h"

namespace Engine::internal {

class GlTarget;

/// A corner of a drawn triangle: a position in the space of the draw's matrix, a texture coordinate (0..1 from the
/// texture's bottom left) and a colour that tints the texture, premultiplied by its alpha (see `PackColor`).
struct GlVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t color = 0xFFFFFFFFu;
};

/// How a draw meets the depth buffer.
enum class DepthMode : std::uint8_t {
    Off,           ///< Neither tested nor written: the user interface, drawn in order.
    TestAndWrite,  ///< Opaque world geometry.
    TestOnly,      ///< Transparent world geometry: hidden behind opaque, hiding nothing itself.
};

/// How a draw is shaded and blended; the painter adds the clip and the masks it is drawn in.
struct GlMaterial {
    GLuint texture = 0;   ///< Texture sampled; 0 for plain white (the tint alone, without sampling).
    bool blend = true;    ///< Premultiplied alpha blending; off for what covers its pixels fully.
    bool cutout = false;  ///< Fragments that are (nearly) fully transparent are dropped, depth included.
    bool cull = false;    ///< Back faces (counter-clockwise on the screen) are left out.
    DepthMode depth = DepthMode::Off;
    int matrix = 0;  ///< Index from `AddMatrix`.

    bool operator==(const GlMaterial& other) const = default;
};

/// The shape of a mask, for `GlPainter::PushMask` and `PopMask`: triangles over the mask graphic's texture, white.
struct GlMaskShape {
    GlMaterial material;                 ///< The graphic's texture and matrix; blending and depth play no part.
    std::vector<GlVertex> vertices;      ///< Corners, tinted white.
    std::vector<std::uint32_t> indices;  ///< Triangles of the whole shape.
    std::vector<std::uint32_t> holes;    ///< Triangles of the parts whose texels are not all opaque.
    bool fillsClip = false;  ///< The shape covers the clip it is pushed in exactly, so only its holes can hide.
};

/// Records the triangles of one target's frame and draws them with OpenGL ES 3 in as few calls as it can: every
/// vertex of the frame goes to GL in one buffer, and draws of the user interface join earlier draws of the same
/// material and clip whenever nothing drawn in between overlaps them (so a list of panels and labels becomes a
/// draw per texture instead of one per widget), which keeps what lands on top exactly as drawn. Clears, mask
/// writes and world geometry keep their place. Clipping is by scissor rectangles (pixels, origin bottom left) and
/// by nested stencil masks. The context must be current. Main thread.
///
/// Multisampling costs a software rasterizer four times the work per pixel, and only edges that cut pixels gain from
/// it. So a frame may end with an overlay part (`StartOverlay`): unless something in it asks for smoothing
/// (`SmoothEdges`), it is drawn single-sampled straight into the resolved texture after the part before it is
/// resolved; and a frame whose first part only clears the whole target skips the multisampled buffers altogether.
class GlPainter {
public:
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;
    ~GlPainter();

    /// Compile the shaders and make the buffers; null, with the reason in `error`, when GL refuses.
    [[nodiscard]] static std::unique_ptr<GlPainter> Make(std::string& error);

    /// Return `color` premultiplied by its alpha as RGBA bytes in memory order, as vertices and clears take it.
    [[nodiscard]] static std::uint32_t PackColor(const Color& color);

    /// Start recording a frame for `target`; the clip is the whole target and no mask is set.
    void Begin(const GlTarget& target);
    /// Start the overlay part: what follows draws over everything recorded so far and uses no depth. Once a frame;
    /// the clip stack and the masks must be empty.
    void StartOverlay();
    /// Ask for the part being recorded to be drawn multisampled: it has edges off the pixel grid (turned, slanted).
    /// World geometry asks by itself.
    void SmoothEdges() { smoothParts[overlay ? 1 : 0] = true; }
    /// Draw what was recorded into the target given to `Begin` and leave it resolved. With `keepSamples` the
    /// multisampled buffers keep what was drawn (a camera that does not clear draws over it next time), so every part
    /// is drawn there; else GL may forget them.
    void End(bool keepSamples);

    /// Keep `clipFromSpace` (a matrix to GL's clip space) for draws; return its index for `GlMaterial::matrix`.
    int AddMatrix(const Matrix4x4& clipFromSpace);
    /// Return the index of the matrix from the target's pixels (origin bottom left; depth plays no part) to clip
    /// space, which every frame has.
    [[nodiscard]] int pixelMatrix() const { return pixelMatrixIndex; }
    /// Fill `area` (pixels) with `color` (alpha kept) and reset depth and stencil there, or only depth and stencil
    /// when `color` is none; the clip does not apply.
    void Clear(const Rect& area, const Color* color);

    /// Restrict drawing to `area` (pixels) within the current clip, until the matching `PopClip`.
    void PushClip(const Rect& area);
    /// Undo the last `PushClip`; nothing when none is left.
    void PopClip();
    /// Return whether the current clip leaves nothing to draw into.
    [[nodiscard]] bool ClipEmpty() const;

    /// Draw indexed triangles (indices into `vertices`) with `material`, inside the current clip and masks. With a
    /// `pixelBox` (a box around what they cover, in pixels) the draw may join an earlier one of the same material
    /// that nothing in between overlaps, and is left out when the box misses the clip; without one it keeps its
    /// place and nothing later moves before it.
    void Draw(const GlMaterial& material, std::span<const GlVertex> vertices, std::span<const std::uint32_t> indices,
              const Rect* pixelBox);
    /// Start a mask: until `PopMask`, what is drawn shows only in the current clip (the mask's box; the caller pushes
    /// it first) where `shape` covers a texel that is not fully transparent. Masks nest. The stencil buffer counts,
    /// per pixel, the masks that hide it: a mask whose shape fills its box writes only its holes, and one without
    /// holes writes nothing, so a plain rectangular or rounded panel masks by scissor alone (and its corners).
    void PushMask(const GlMaskShape& shape);
    /// End the innermost mask, given the shape it was started with.
    void PopMask(const GlMaskShape& shape);

    /// Return the number of GL draw calls made by the last `End`, for checks of the batching.
    [[nodiscard]] int drawCalls() const { return lastDrawCalls; }
    /// Return the number of triangles the last `End` drew with blending on.
    [[nodiscard]] int blendedTriangles() const { return lastBlendedTriangles; }
    /// Return the number of triangles the last `End` drew with blending off (colour written as it comes).
    [[nodiscard]] int unblendedTriangles() const { return lastUnblendedTriangles; }
    /// Return whether the last `End` drew anything multisampled.
    [[nodiscard]] bool multisampled() const { return lastMultisampled; }

private:
    // Stencil use: none; shown only where no mask hides (0); or counting masks up or down where drawn (colour off).
    enum class Stencil : std::uint8_t { Off, Test, Hide, Unhide };
    // What a fragment of a draw does: shaded as its material says, or (masks) kept only where the texel is
    // transparent.
    enum class Shading : std::uint8_t { Material, Holes };
    struct State {
        GlMaterial material;
        int clip = -1;  // into `clips`; -1 for the whole target
        Stencil stencil = Stencil::Off;
        Shading shading = Shading::Material;
        bool operator==(const State& other) const = default;
    };
    // The programs, by what they do with the texture.
    enum Program : std::uint8_t { kTextured, kTinted, kCutout, kHoles, kProgramCount };
    struct Batch {
        bool clear = false;
        bool clearColor = false;
        std::uint32_t color = 0;
        Rect area;
        State state;
        std::vector<std::uint32_t> indices;
    };

    GlPainter() = default;
    Batch& NewBatch();
    void Append(Batch& batch, std::span<const GlVertex> vertices, std::span<const std::uint32_t> indices);
    void Record(const State& state, std::span<const GlVertex> vertices, std::span<const std::uint32_t> indices);
    // Record the stencil writes of `shape`, hiding (push) or unhiding (pop).
    void WriteMask(const GlMaskShape& shape, bool hide);
    [[nodiscard]] int CurrentClipIndex() const { return clipStack.empty() ? -1 : clipStack.back(); }
    void Apply(const State& state);
    void ApplyScissor(const Rect* area);
    // Draw batches [first, last), whose indices start at `offset` in the index buffer, multisampled or into the
    // resolved texture; return the offset after them.
    std::size_t DrawPart(std::size_t first, std::size_t last, std::size_t offset, bool multisampled);
    void ResetState();
    [[nodiscard]] bool StartsWithAFullClear() const;
    [[nodiscard]] Rect CurrentClip() const;

    GlProgramName programs[kProgramCount];
    GLint matrixUniforms[kProgramCount] = {-1, -1, -1, -1};
    GlTextureName white;
    GlVertexArrayName layout;
    GlBufferName vertexBuffer;
    GlBufferName indexBuffer;

    // The frame being recorded.
    const GlTarget* target = nullptr;
    int width = 0;
    int height = 0;
    bool overlay = false;                  // recording the overlay part
    std::size_t overlayStart = 0;          // its first batch
    bool smoothParts[2] = {false, false};  // the part before the overlay, and the overlay
    std::vector<GlVertex> vertices;
    std::vector<Batch> batches;
    std::size_t batchCount = 0;  // batches in use; the rest keep their memory for the next frame
    std::size_t floor = 0;       // draws may join batches from here on only
    std::vector<Matrix4x4> matrices;
    std::vector<Rect> clips;       // every clip pushed this frame, by index
    std::vector<int> clipStack;    // indices into `clips`
    std::vector<bool> maskWrites;  // per open mask, whether it wrote the stencil
    int stencilMasks = 0;          // open masks that wrote the stencil
    int pixelMatrixIndex = 0;
    static constexpr int kCellSide = 32;  // pixels per cell of the overlap grid
    int gridColumns = 0;
    int gridRows = 0;
    std::vector<int> cellTop;  // per cell, the last batch that drew there (-1: none)
    std::vector<std::uint32_t> allIndices;
    int lastDrawCalls = 0;
    int lastBlendedTriangles = 0;
    int lastUnblendedTriangles = 0;
    bool lastMultisampled = false;

    // GL state as last set, so that unchanged state is not set again.
    State applied;
    bool appliedValid = false;
    int programMatrices[kProgramCount] = {-1, -1, -1, -1};  // the matrix each program was last given this `End`
};

}  // namespace Engine::internal
