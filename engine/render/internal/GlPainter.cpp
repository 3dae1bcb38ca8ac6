/*
 * Records a frame's triangles, clears and mask writes as a list of batches, then turns the list
 * into OpenGL ES draw calls. Calls between Begin and End only fill shared lists (vertices,
 * matrices, clips, batches); End uploads the geometry and DrawPart replays the batches in order
 * through Apply, which sets only the GL state that changed. `floor` and the `cellTop` grid decide
 * how far back a draw may move to join a batch of equal state. Begin must come before recording,
 * its target must live until End, and matrix and clip indices hold for one frame.
 */
#include "engine/render/internal/GlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/render/internal/GlTarget.h"

namespace Engine::internal {

namespace {

// Locations 0, 1 and 2 are the ones Make wires to the fields of GlVertex, so both must change
// together. The text starts right after the parenthesis because GLSL ES wants the version
// directive on the first line.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 clipFromSpace;
out highp vec2 texel;
out lowp vec4 tint;
void main()
{
    gl_Position = clipFromSpace * vec4(position, 1.0);
    texel = uv;
    tint = color;
}
)";

// What every fragment shader starts with; its `main` follows.
constexpr const char* kFragmentHeader = R"(#version 300 es
precision mediump float;
uniform lowp sampler2D image;
in highp vec2 texel;
in lowp vec4 tint;
out lowp vec4 fragment;
)";

// Texture and tint are both premultiplied, so their product is too.
constexpr const char* kPlainFragmentMain = R"(
void main()
{
    fragment = texture(image, texel) * tint;
}
)";

// Plain fills need no texture read.
constexpr const char* kTintedFragmentMain = R"(
void main()
{
    fragment = tint;
}
)";

// Fully transparent texels leave no trace, in colour, depth or stencil: mask shapes and cut-out world geometry.
constexpr const char* kCutoutFragmentMain = R"(
void main()
{
    lowp vec4 color = texture(image, texel) * tint;
    if (color.a < 0.5 / 255.0) discard;
    fragment = color;
}
)";

// The complement of the cut-out: only fully transparent texels are kept (the holes of a mask's shape).
constexpr const char* kHolesFragmentMain = R"(
void main()
{
    if ((texture(image, texel) * tint).a >= 0.5 / 255.0) discard;
    fragment = vec4(0.0);
}
)";

// Compile the source made of `parts` in order.
GlShaderName Compile(GLenum kind, std::initializer_list<const char*> parts, std::string& error)
{
    GlShaderName shader(glCreateShader(kind));
    // The null length array tells GL that each part ends at its own terminator; GL joins the parts
    // into one source.
    glShaderSource(shader.get(), static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader.get(), sizeof log, nullptr, log);
    error = std::string("a shader does not compile: ") + log;
    // An empty name tells Link of the failure; the shader object itself is deleted as `shader`
    // goes out of scope.
    return GlShaderName();
}

// Build a program from the shared vertex shader and the fragment header followed by
// `fragmentMain`; on failure the name is empty. Both shaders are compiled before either is
// checked, so when both fail `error` holds the fragment shader's log. The shader names are deleted
// on return, but GL keeps attached shaders alive as long as the program needs them.
GlProgramName Link(const char* fragmentMain, std::string& error)
{
    const GlShaderName vertex = Compile(GL_VERTEX_SHADER, {kVertexShader}, error);
    const GlShaderName fragment = Compile(GL_FRAGMENT_SHADER, {kFragmentHeader, fragmentMain}, error);
    if (vertex.get() == 0 || fragment.get() == 0) return GlProgramName();
    GlProgramName program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        error = std::string("the shaders do not link: ") + log;
        return GlProgramName();
    }
    // glUniform1i writes to the program in use, hence the bind around it. The tinted shader never
    // samples, so its location is -1 and is skipped. Unit 0 is the one End makes active.
    glUseProgram(program.get());
    if (const GLint image = glGetUniformLocation(program.get(), "image"); image >= 0) glUniform1i(image, 0);
    glUseProgram(0);
    return program;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The GlName members delete their GL objects here, so the context must still be current.
GlPainter::~GlPainter() = default;

std::unique_ptr<GlPainter> GlPainter::Make(std::string& error)
{
    std::unique_ptr<GlPainter> painter(new GlPainter());
    // The order must follow the `Program` enum, as the position here becomes the index into
    // `programs` and `matrixUniforms`.
    const char* const sources[kProgramCount] = {kPlainFragmentMain, kTintedFragmentMain, kCutoutFragmentMain,
                                                kHolesFragmentMain};
    for (int program = 0; program < kProgramCount; ++program) {
        painter->programs[program] = Link(sources[program], error);
        if (painter->programs[program].get() == 0) return nullptr;
        painter->matrixUniforms[program] = glGetUniformLocation(painter->programs[program].get(), "clipFromSpace");
    }

    painter->white = GlTextureName::Make();
    glBindTexture(GL_TEXTURE_2D, painter->white.get());
    const std::uint32_t texel = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    // The texture has a single level, while GL's default minifying filter expects mipmaps and
    // would leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    painter->layout = GlVertexArrayName::Make();
    painter->vertexBuffer = GlBufferName::Make();
    painter->indexBuffer = GlBufferName::Make();
    glBindVertexArray(painter->layout.get());
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so this bind must
    // come before the three attributes.
    glBindBuffer(GL_ARRAY_BUFFER, painter->vertexBuffer.get());
    constexpr auto kStride = static_cast<GLsizei>(sizeof(GlVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes from 0..255 to 0..1. They are read in memory order, red first,
    // which is how PackColor lays them out on a little-endian machine.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, color)));
    // The index buffer binding is stored in the vertex array, so it is made while `layout` is
    // bound; End gets it back by binding `layout` alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, painter->indexBuffer.get());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
        error = "the painter's buffers fail with GL error " + std::to_string(failure);
        return nullptr;
    }
    return painter;
}

std::uint32_t GlPainter::PackColor(const Color& color)
{
    // Alpha is clamped before it multiplies the channels, so colour and alpha use the same value.
    // Red 1 with alpha 0.5 packs to 0x80000080: 128 in the red byte and 128 in the alpha byte.
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(ToByte(color.r * alpha)) |
           static_cast<std::uint32_t>(ToByte(color.g * alpha)) << 8 |
           static_cast<std::uint32_t>(ToByte(color.b * alpha)) << 16 | static_cast<std::uint32_t>(ToByte(alpha)) << 24;
}

// Only the pointer to the target is kept, until End. `batches` is not cleared: `batchCount` alone
// says how many are in use, and the old index vectors keep their capacity.
void GlPainter::Begin(const GlTarget& drawnInto)
{
    target = &drawnInto;
    width = drawnInto.width();
    height = drawnInto.height();
    overlay = false;
    overlayStart = 0;
    smoothParts[0] = smoothParts[1] = false;
    vertices.clear();
    batchCount = 0;
    floor = 0;
    matrices.clear();
    clips.clear();
    clipStack.clear();
    maskWrites.clear();
    stencilMasks = 0;
    Matrix4x4 pixelsToClip;
    // Maps pixels 0..width to -1..1: at width 200, x = 50 gives 2 / 200 * 50 - 1 = -0.5. The lower
    // bound of 1 avoids dividing by zero for an empty target.
    pixelsToClip.m00 = 2.0f / static_cast<float>(std::max(width, 1));
    pixelsToClip.m03 = -1.0f;
    pixelsToClip.m11 = 2.0f / static_cast<float>(std::max(height, 1));
    pixelsToClip.m13 = -1.0f;
    pixelsToClip.m22 = 0.0f;
    pixelMatrixIndex = AddMatrix(pixelsToClip);
    // Rounded up so that a partly covered last cell counts: width 100 gives (100 + 31) / 32 = 4
    // columns.
    gridColumns = (width + kCellSide - 1) / kCellSide;
    gridRows = (height + kCellSide - 1) / kCellSide;
    cellTop.assign(static_cast<std::size_t>(gridColumns) * gridRows, -1);
    appliedValid = false;
}

// `cellTop` may keep its entries from the first part, because Draw never looks below `floor`.
void GlPainter::StartOverlay()
{
    overlay = true;
    overlayStart = batchCount;
    floor = batchCount;  // the parts are drawn apart, so no draw joins a batch before it
}

// Materials compare matrices by index, so the same matrix added twice keeps its draws in separate
// batches; callers gain by reusing the index.
int GlPainter::AddMatrix(const Matrix4x4& clipFromSpace)
{
    matrices.push_back(clipFromSpace);
    return static_cast<int>(matrices.size()) - 1;
}

// Take the next batch slot, reusing one from an earlier frame when there is one. Its `state` may
// be stale, so callers that draw must set it. The reference holds only until the next call, as
// growing the vector may move the batches.
GlPainter::Batch& GlPainter::NewBatch()
{
    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.clear = false;
    batch.indices.clear();
    return batch;
}

// The clear is recorded as a batch without indices, in order with the draws. With `color` null the
// batch resets depth and stencil only.
void GlPainter::Clear(const Rect& area, const Color* color)
{
    Batch& batch = NewBatch();
    batch.clear = true;
    batch.clearColor = color != nullptr;
    batch.color = color != nullptr ? PackColor(*color) : 0;
    batch.area = area;
    floor = batchCount;  // nothing drawn later may move before the clear
}

void GlPainter::PushClip(const Rect& area)
{
    // `clips` only grows during a frame, so the indices held by recorded batches stay valid after
    // PopClip. Equal areas pushed twice get different indices, and so different states.
    clips.push_back(Intersect(area, CurrentClip()));
    clipStack.push_back(static_cast<int>(clips.size()) - 1);
}

void GlPainter::PopClip()
{
    if (!clipStack.empty()) clipStack.pop_back();
}

bool GlPainter::ClipEmpty() const
{
    const Rect clip = CurrentClip();
    return clip.width < 0.5f || clip.height < 0.5f;
}

Rect GlPainter::CurrentClip() const
{
    return clipStack.empty() ? Rect(0, 0, static_cast<float>(width), static_cast<float>(height))
                             : clips[clipStack.back()];
}

// Add the vertices to the frame's shared list and the triangles to `batch`, shifting indices by
// the vertices already there: with 100 present, 0, 1, 2 become 100, 101, 102. A triangle with an
// index outside `added` is dropped whole, and one or two leftover indices are ignored.
void GlPainter::Append(Batch& batch, std::span<const GlVertex> added, std::span<const std::uint32_t> indices)
{
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto count = static_cast<std::uint32_t>(added.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    for (std::size_t at = 0; at + 2 < indices.size(); at += 3) {
        if (indices[at] >= count || indices[at + 1] >= count || indices[at + 2] >= count) continue;
        for (std::size_t k = 0; k < 3; ++k)
            batch.indices.push_back(base + indices[at + k]);
    }
}

// Record a draw that keeps its place: it may join only the very last batch, when that has the same
// state and is not closed off by `floor`.
void GlPainter::Record(const State& state, std::span<const GlVertex> added, std::span<const std::uint32_t> indices)
{
    const bool joins = batchCount > floor && !batches[batchCount - 1].clear && batches[batchCount - 1].state == state;
    Batch& batch = joins ? batches[batchCount - 1] : NewBatch();
    batch.state = state;
    Append(batch, added, indices);
    // Later draws may still join this batch, but none before it. That also makes up for not
    // marking `cellTop`, since the area covered here is unknown.
    floor = batchCount - 1;
}

// Without a box the draw goes through Record. With one, it looks backwards for a batch of equal
// state that it can join without passing under something drawn in the same cells.
void GlPainter::Draw(const GlMaterial& material, std::span<const GlVertex> added,
                     std::span<const std::uint32_t> indices, const Rect* pixelBox)
{
    if (added.empty() || indices.size() < 3 || ClipEmpty()) return;
    if (material.depth != DepthMode::Off) SmoothEdges();  // world geometry: edges at any angle
    const State state{material, CurrentClipIndex(), stencilMasks > 0 ? Stencil::Test : Stencil::Off, Shading::Material};
    if (pixelBox == nullptr) {
        Record(state, added, indices);
        return;
    }
    const Rect box = Intersect(*pixelBox, CurrentClip());
    if (box.width <= 0.0f || box.height <= 0.0f) return;  // nothing of it shows

    // The cells the box touches; the draw may go no earlier than the last batch that drew in any of them.
    const auto cell = [](float at, int count) {
        // The clamp keeps boxes that touch the target's border within the grid.
        return std::clamp(static_cast<int>(std::floor(at / kCellSide)), 0, count - 1);
    };
    // The far edge is exclusive: a box from 0 to 32 steps back to just under 32 and stays in
    // column 0 instead of also claiming column 1.
    const int c0 = cell(box.xMin(), gridColumns), c1 = cell(std::nextafter(box.xMax(), 0.0f), gridColumns);
    const int r0 = cell(box.yMin(), gridRows), r1 = cell(std::nextafter(box.yMax(), 0.0f), gridRows);
    // Signed, because the search below may step down to -1. Joining the batch at `lowest` itself
    // is fine, as the new triangles go after those already in it.
    auto lowest = static_cast<std::ptrdiff_t>(floor);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            lowest = std::max<std::ptrdiff_t>(lowest, cellTop[static_cast<std::size_t>(row) * gridColumns + column]);
    // With a panel in batch 0 and a label in batch 1, a second panel of the first one's state
    // joins batch 0 if its cells are free. If it shares a cell with the label, `lowest` is 1,
    // nothing matches and it opens batch 2.
    auto chosen = static_cast<std::ptrdiff_t>(batchCount) - 1;
    for (; chosen >= lowest; --chosen) {
        const Batch& candidate = batches[static_cast<std::size_t>(chosen)];
        if (!candidate.clear && candidate.state == state) break;
    }
    if (chosen < lowest) {
        NewBatch().state = state;
        chosen = static_cast<std::ptrdiff_t>(batchCount) - 1;
    }
    Append(batches[static_cast<std::size_t>(chosen)], added, indices);
    // `chosen` is at least `lowest`, which is at least the old value of each of these cells, so an
    // entry never goes down.
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            cellTop[static_cast<std::size_t>(row) * gridColumns + column] = static_cast<int>(chosen);
}

// Popping records the same geometry as pushing with the counting reversed, so each pixel returns
// to its earlier count, even where triangles of the shape overlap. This needs the same shape and
// the same current clip both times.
void GlPainter::WriteMask(const GlMaskShape& shape, bool hide)
{
    GlMaterial look = shape.material;
    // Depth testing would stop the stencil count at hidden fragments, and culling would lose the
    // triangles of a mirrored shape.
    look.blend = false;
    look.cull = false;
    look.depth = DepthMode::Off;
    if (shape.fillsClip) {
        // Inside the box the shape covers every pixel: only its transparent texels hide.
        Record(State{look, CurrentClipIndex(), hide ? Stencil::Hide : Stencil::Unhide, Shading::Holes}, shape.vertices,
               shape.holes);
        return;
    }
    // The whole box hides, but where the shape shows a texel.
    const Rect box = CurrentClip();
    const std::uint32_t white = 0xFFFFFFFFu;
    const GlVertex corners[4] = {
        GlVertex{box.xMin(), box.yMin(), 0, 0, 0, white}, GlVertex{box.xMin(), box.yMax(), 0, 0, 0, white},
        GlVertex{box.xMax(), box.yMax(), 0, 0, 0, white}, GlVertex{box.xMax(), box.yMin(), 0, 0, 0, white}};
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    const GlMaterial plain{0, false, false, false, DepthMode::Off, pixelMatrixIndex};
    Record(State{plain, CurrentClipIndex(), hide ? Stencil::Hide : Stencil::Unhide, Shading::Material}, corners, quad);
    // The cut-out shader discards transparent texels, which leaves their count alone. On push a
    // covered pixel goes 0, 1, 0 and is shown, while an uncovered one stays at 1. On pop the
    // covered one goes 0, 255, 0, which is why the count must wrap.
    look.cutout = true;
    Record(State{look, CurrentClipIndex(), hide ? Stencil::Unhide : Stencil::Hide, Shading::Material}, shape.vertices,
           shape.indices);
}

void GlPainter::PushMask(const GlMaskShape& shape)
{
    // A shape that fills its clip and has no holes hides nothing, so the scissor does the work and
    // draws need no stencil test on its account.
    const bool writes = !shape.fillsClip || !shape.holes.empty();
    if (writes) {
        WriteMask(shape, true);
        ++stencilMasks;
    }
    // Noted even when nothing was written, so that each PopMask finds the entry of its own mask.
    maskWrites.push_back(writes);
}

// The clip that was current at PushMask must still be current here, so pop the mask before its
// clip. Without an open mask nothing happens.
void GlPainter::PopMask(const GlMaskShape& shape)
{
    if (maskWrites.empty()) return;
    const bool wrote = maskWrites.back();
    maskWrites.pop_back();
    if (!wrote) return;
    --stencilMasks;
    WriteMask(shape, false);
}

void GlPainter::ApplyScissor(const Rect* area)
{
    if (area == nullptr) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The edges are rounded, not the size, so areas that share an edge neither overlap nor leave a
    // gap: 10.4..20.6 becomes 10..21, and a neighbour starting at 20.6 starts at 21.
    const int x0 = static_cast<int>(std::lround(area->xMin())), y0 = static_cast<int>(std::lround(area->yMin()));
    const int x1 = static_cast<int>(std::lround(area->xMax())), y1 = static_cast<int>(std::lround(area->yMax()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

// Set the GL state for a batch, skipping what `applied` says is already set. While `appliedValid`
// is false the old values mean nothing and everything but the matrix is set again.
void GlPainter::Apply(const State& state)
{
    const GlMaterial& material = state.material;
    const bool all = !appliedValid;
    const GlMaterial& was = applied.material;
    const Program program = state.shading == Shading::Holes ? kHoles
                            : material.cutout               ? kCutout
                            : material.texture == 0         ? kTinted
                                                            : kTextured;
    const Program wasProgram = applied.shading == Shading::Holes ? kHoles
                               : was.cutout                      ? kCutout
                               : was.texture == 0                ? kTinted
                                                                 : kTextured;
    if (all || program != wasProgram) glUseProgram(programs[program].get());
    // Uniforms belong to a program and survive switching, so each program's last matrix is tracked
    // apart from `applied`. The matching program must be in use by now.
    if (programMatrices[program] != material.matrix && material.matrix >= 0 &&
        material.matrix < static_cast<int>(matrices.size())) {
        glUniformMatrix4fv(matrixUniforms[program], 1, GL_FALSE,
                           &matrices[static_cast<std::size_t>(material.matrix)].m00);
        programMatrices[program] = material.matrix;
    }
    // Tinted draws leave the binding alone, so after one the bound texture is unknown. Going from
    // a tinted draw to a cut-out one, both with texture 0, still has to bind `white`.
    if (program != kTinted && (all || material.texture != was.texture || wasProgram == kTinted))
        glBindTexture(GL_TEXTURE_2D, material.texture != 0 ? material.texture : white.get());
    if (all || material.blend != was.blend) (material.blend ? glEnable : glDisable)(GL_BLEND);
    if (all || material.cull != was.cull) (material.cull ? glEnable : glDisable)(GL_CULL_FACE);
    // The depth mask is not touched for Off, as GL writes no depth while the depth test is
    // disabled.
    if (all || material.depth != was.depth) {
        if (material.depth == DepthMode::Off) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(material.depth == DepthMode::TestAndWrite ? GL_TRUE : GL_FALSE);
        }
    }
    if (all || state.clip != applied.clip)
        ApplyScissor(state.clip >= 0 ? &clips[static_cast<std::size_t>(state.clip)] : nullptr);
    if (all || state.stencil != applied.stencil) {
        // Mask writes turn colour off and count wherever a fragment survives; other draws under a
        // mask pass only where the count is 0 and leave it unchanged.
        const bool writes = state.stencil == Stencil::Hide || state.stencil == Stencil::Unhide;
        const GLboolean color = writes ? GL_FALSE : GL_TRUE;
        glColorMask(color, color, color, color);
        if (state.stencil == Stencil::Off) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            // Masks count up and down in any order, so they wrap instead of stopping at the ends.
            glStencilFunc(writes ? GL_ALWAYS : GL_EQUAL, 0, 0xFF);
            glStencilMask(writes ? 0xFF : 0x00);
            const GLenum pass = state.stencil == Stencil::Hide     ? GL_INCR_WRAP
                                : state.stencil == Stencil::Unhide ? GL_DECR_WRAP
                                                                   : GL_KEEP;
            glStencilOp(GL_KEEP, GL_KEEP, pass);
        }
    }
    applied = state;
    appliedValid = true;
}

// Return whether nothing from before this frame can show through: the first batch must clear
// colour, not just depth and stencil, over the whole target.
bool GlPainter::StartsWithAFullClear() const
{
    if (batchCount == 0 || !batches[0].clear || !batches[0].clearColor) return false;
    const Rect& area = batches[0].area;
    return area.xMin() <= 0.0f && area.yMin() <= 0.0f && area.xMax() >= static_cast<float>(width) &&
           area.yMax() >= static_cast<float>(height);
}

// Lift the masks and tests that would limit a later glClear, which obeys the write masks and the
// scissor. Apply then starts afresh.
void GlPainter::ResetState()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    appliedValid = false;
}

std::size_t GlPainter::DrawPart(std::size_t first, std::size_t last, std::size_t offset, bool multisampled)
{
    // Single-sampled, depth and stencil are left out until a draw needs them (the rasterizer then drops what opaque
    // draws cover fully); taken on, they start cleared, as nothing before needed them.
    bool depthAndStencil = multisampled;
    target->Bind(multisampled ? GlBuffers::Samples : GlBuffers::ResolvedColour);
    for (std::size_t i = first; i < last; ++i) {
        const Batch& batch = batches[i];
        if (!depthAndStencil && !batch.clear && !batch.indices.empty() &&
            (batch.state.stencil != Stencil::Off || batch.state.material.depth != DepthMode::Off)) {
            // Rebinding comes first, then ResetState, since the clear must reach the whole buffer
            // whatever scissor and masks the batches before left behind.
            target->Bind(GlBuffers::Resolved);
            ResetState();
            glClearDepthf(1.0f);
            glClearStencil(0);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            depthAndStencil = true;
        }
        if (batch.clear) {
            // glClear is bounded by the scissor alone, so the area to clear becomes the scissor
            // for this one call.
            ApplyScissor(&batch.area);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glStencilMask(0xFF);
            // While depth and stencil are not attached there is nothing to reset; a clear without
            // colour then does nothing, as `bits` stays 0.
            GLbitfield bits = depthAndStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0;
            if (batch.clearColor) {
                // Undoes PackColor's byte order: for 0x80000080, shifts 0 and 24 both give 128 /
                // 255, about 0.5.
                const auto channel = [&batch](int shift) {
                    return static_cast<float>((batch.color >> shift) & 0xFFu) / 255.0f;
                };
                glClearColor(channel(0), channel(8), channel(16), channel(24));
                bits |= GL_COLOR_BUFFER_BIT;
            }
            glClearDepthf(1.0f);
            glClearStencil(0);
            if (bits != 0) glClear(bits);
            appliedValid = false;  // the clear changed masks and the scissor
            continue;
        }
        if (batch.indices.empty()) continue;
        Apply(batch.state);
        // `offset` counts indices while GL wants bytes: index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset * sizeof(std::uint32_t)));
        offset += batch.indices.size();
        ++lastDrawCalls;
        // Mask writes count as draw calls but not as triangles, since they put no colour on the
        // target.
        if (batch.state.stencil != Stencil::Hide && batch.state.stencil != Stencil::Unhide)
            (batch.state.material.blend ? lastBlendedTriangles : lastUnblendedTriangles) +=
                static_cast<int>(batch.indices.size() / 3);
    }
    ResetState();
    return offset;
}

// Upload the recorded frame, choose which parts are multisampled and draw them. The target is
// forgotten at the end, so another End without a Begin only resets the counters.
void GlPainter::End(bool keepSamples)
{
    lastDrawCalls = lastBlendedTriangles = lastUnblendedTriangles = 0;
    lastMultisampled = false;
    if (target == nullptr) return;
    const std::size_t split = overlay ? overlayStart : batchCount;
    // Forgotten samples cannot matter when the part before the overlay starts by clearing everything.
    const bool firstPartDirect = !keepSamples && !smoothParts[0] && StartsWithAFullClear();
    const bool overlayMultisampled = keepSamples || smoothParts[1];
    // Indices are joined in batch order, the order in which DrawPart advances its offset; the two
    // must agree.
    allIndices.clear();
    for (std::size_t i = 0; i < batchCount; ++i)
        allIndices.insert(allIndices.end(), batches[i].indices.begin(), batches[i].indices.end());

    glBindVertexArray(layout.get());
    // Unlike the index buffer, this binding is not part of the vertex array, so it has to be made
    // again for the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices.size() * sizeof(std::uint32_t)),
                 allIndices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DITHER);
    glFrontFace(GL_CW);  // front faces wind clockwise on the screen, as the engine's meshes are made
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Begin numbers the matrices from 0 again, so an index left from the last frame would wrongly
    // pass for a matrix already loaded.
    std::fill(std::begin(programMatrices), std::end(programMatrices), -1);
    appliedValid = false;

    if (firstPartDirect && !overlayMultisampled) {
        DrawPart(0, batchCount, 0, false);
    } else if (overlayMultisampled || split == batchCount) {
        // Reached when the overlay needs samples or has no batches: the whole frame goes through
        // the multisampled buffers and is resolved once.
        DrawPart(0, batchCount, 0, true);
        target->Resolve(keepSamples);
        lastMultisampled = true;
    } else {
        // The first part must be resolved before the overlay is drawn, since the overlay goes on
        // top of the resolved picture. The returned offset is where the overlay's indices begin.
        const std::size_t offset = DrawPart(0, split, 0, true);
        target->Resolve(false);
        lastMultisampled = true;
        DrawPart(split, batchCount, offset, false);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target = nullptr;
    batchCount = 0;
    vertices.clear();
}

}  // namespace Engine::internal
