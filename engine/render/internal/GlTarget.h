#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/internal/GlHandles.h"

namespace Engine::internal {

/// A framebuffer the renderer draws into: multisampled colour (RGBA8) with a depth and stencil buffer, resolved into
/// a single-sample texture that readback, screenshots and whatever samples the target read. That texture has a depth
/// and stencil buffer of its own too, so that what gains nothing from multisampling (a frame of clears, user interface
/// whose edges follow the pixel grid) can be drawn straight into it at a quarter of the cost. Pixels are in GL's
/// orientation: origin at the bottom left, rows bottom first, as the engine's textures and `Screen` count them.
/// Colour is stored premultiplied by alpha. The context must be current. Main thread.
/// Which of a target's framebuffers draws go into.
enum class GlBuffers : std::uint8_t {
    Samples,         ///< The multisampled colour, depth and stencil.
    Resolved,        ///< The resolved colour with a single-sample depth and stencil buffer.
    ResolvedColour,  ///< The resolved colour alone: a software rasterizer then skips what later opaque draws cover.
};

class GlTarget {
public:
    static constexpr int kMaxSide = 8192;  ///< Largest width or height, in pixels; well beyond any phone screen.
    static constexpr int kSamples = 4;     ///< Samples per pixel of the drawn buffers (fewer where GL offers fewer).

    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;
    ~GlTarget();

    /// Make a target of `width` x `height` pixels (each clamped to 1..8192). Its resolved colour goes into
    /// `resolveTexture` when one is given (a texture of that size the caller keeps, such as a render texture's),
    /// else into a texture of its own. Null, with the reason in `error`, when GL cannot make the framebuffers.
    [[nodiscard]] static std::unique_ptr<GlTarget> Make(int width, int height, std::string& error,
                                                        GLuint resolveTexture = 0);

    /// Return the width in pixels.
    [[nodiscard]] int width() const { return sizeX; }
    /// Return the height in pixels.
    [[nodiscard]] int height() const { return sizeY; }
    /// Return the texture that holds the resolved colour.
    [[nodiscard]] GLuint texture() const { return resolveTexture; }
    /// Return the samples per pixel of the drawn buffers.
    [[nodiscard]] int samples() const { return sampleCount; }

    /// Bind the framebuffer of `buffers` and set the viewport to the whole target.
    void Bind(GlBuffers buffers = GlBuffers::Samples) const;
    /// Resolve the drawn samples into the texture; unless `keepSamples`, GL may forget them afterwards (a frame
    /// that starts with a clear needs none of them).
    void Resolve(bool keepSamples) const;
    /// Copy the resolved colour into the bound window's default framebuffer of `width` x `height`, scaled.
    void BlitToWindow(int width, int height) const;
    /// Return the resolved pixels as RGBA bytes, rows bottom first; empty when GL cannot read them.
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels() const;

private:
    GlTarget() = default;

    int sizeX = 0;
    int sizeY = 0;
    int sampleCount = 1;
    GlRenderbufferName colorSamples;
    GlRenderbufferName depthStencil;
    GlFramebufferName drawn;
    GlTextureName ownTexture;
    GLuint resolveTexture = 0;
    GlRenderbufferName directDepthStencil;
    GlFramebufferName resolved;  // the resolved texture with `directDepthStencil`
    GlFramebufferName resolvedColour;
};

}  // namespace Engine::internal
