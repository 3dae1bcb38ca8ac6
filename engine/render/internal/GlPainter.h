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

/// How a draw is shaded and blended; the painter adds the clip and the mask level it is drawn at.
struct GlMaterial {
    GLuint texture = 0;   ///< Texture sampled; 0 for plain white.
    bool blend = true;    ///< Premultiplied alpha blending; off for what covers its pixels fully.
    bool cutout = false;  ///< Fragments that are (nearly) fully transparent are dropped, depth included.
    bool cull = false;    ///< Back faces (counter-clockwise on the screen) are left out.
    DepthMode depth = DepthMode::Off;
    int matrix = 0;  ///< Index from `AddMatrix`.

    bool operator==(const GlMaterial& other) const = default;
};

/// Records the triangles of one target's frame and draws them with OpenGL ES 3 in as few calls as it can: every
/// vertex of the frame goes to GL in one buffer, and draws of the user interface join earlier draws of the same
/// material and clip whenever nothing drawn in between overlaps them (so a list of panels and labels becomes a
/// draw per texture instead of one per widget), which keeps what lands on top exactly as drawn. Clears, mask
/// writes and world geometry keep their place. Clipping is by scissor rectangles (pixels, origin bottom left) and
/// by nested stencil masks. The context must be current. Main thread.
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
    /// Draw what was recorded into the target bound by `Begin`.
    void End();

    /// Keep `clipFromSpace` (a matrix to GL's clip space) for draws; return its index for `GlMaterial::matrix`.
    int AddMatrix(const Matrix4x4& clipFromSpace);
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
    /// Start a mask: the pixels the triangles cover where a texel is not fully transparent (their colour is left
    /// out) hold everything drawn after it, until `PopMask` with the same triangles. Masks nest.
    void PushMask(const GlMaterial& material, std::span<const GlVertex> vertices,
                  std::span<const std::uint32_t> indices);
    /// End the innermost mask, given the triangles it was started with.
    void PopMask(const GlMaterial& material, std::span<const GlVertex> vertices,
                 std::span<const std::uint32_t> indices);

    /// Return the number of GL draw calls made by the last `End`, for checks of the batching.
    [[nodiscard]] int drawCalls() const { return lastDrawCalls; }

private:
    enum class Stencil : std::uint8_t { Off, Test, Increment, Decrement };
    struct State {
        GlMaterial material;
        int clip = -1;  // into `clips`; -1 for the whole target
        Stencil stencil = Stencil::Off;
        int stencilRef = 0;
        bool operator==(const State& other) const = default;
    };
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
    void Apply(const State& state);
    void ApplyScissor(const Rect* area);
    [[nodiscard]] Rect CurrentClip() const;

    GlProgramName plain;
    GlProgramName cutout;
    GLint plainMatrix = -1;
    GLint cutoutMatrix = -1;
    GlTextureName white;
    GlVertexArrayName layout;
    GlBufferName vertexBuffer;
    GlBufferName indexBuffer;

    // The frame being recorded.
    int width = 0;
    int height = 0;
    std::vector<GlVertex> vertices;
    std::vector<Batch> batches;
    std::size_t batchCount = 0;  // batches in use; the rest keep their memory for the next frame
    std::size_t floor = 0;       // draws may join batches from here on only
    std::vector<Matrix4x4> matrices;
    std::vector<Rect> clips;     // every clip pushed this frame, by index
    std::vector<int> clipStack;  // indices into `clips`
    int maskLevel = 0;
    static constexpr int kCellSide = 32;  // pixels per cell of the overlap grid
    int gridColumns = 0;
    int gridRows = 0;
    std::vector<int> cellTop;  // per cell, the last batch that drew there (-1: none)
    std::vector<std::uint32_t> allIndices;
    int lastDrawCalls = 0;

    // GL state as last set, so that unchanged state is not set again.
    State applied;
    bool appliedValid = false;
};

}  // namespace Engine::internal
