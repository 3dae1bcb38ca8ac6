#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/internal/GlHandles.h"
#include "engine/render/internal/GlTarget.h"

namespace Engine {
class RenderTexture;
class Texture;
}  // namespace Engine

namespace Engine::internal {

/// An engine texture as OpenGL holds it: premultiplied RGBA8, rows bottom first (so the engine's texture
/// coordinates apply unchanged), with what the renderer needs to know of its transparency.
class GlTexture {
public:
    /// Return the texture's name.
    [[nodiscard]] GLuint id() const { return name; }
    /// Return whether every texel is opaque.
    [[nodiscard]] bool opaque() const { return translucentTexels == 0; }
    /// Return whether the texels that a quad showing `uvMin`..`uvMax` (0..1 from the bottom left) samples are all
    /// opaque, counting the neighbours a linear filter reaches; outside 0..1 the whole texture decides.
    [[nodiscard]] bool RegionOpaque(Vector2 uvMin, Vector2 uvMax) const;
    /// Return the colour such a quad shows everywhere when the texels it samples are all opaque and of one colour
    /// (the middle of a flat 9-slice), so that it can be drawn without sampling; none otherwise, and for mipmapped
    /// textures, whose smaller levels mix in what lies beyond.
    [[nodiscard]] std::optional<Color> RegionColor(Vector2 uvMin, Vector2 uvMax) const;

private:
    friend class GlTextureCache;

    // Count, per cell of a coarse grid over the texture, whether it holds a translucent texel, summed so that any
    // rectangle of cells is four reads (a cell is one texel for textures up to 256 pixels a side).
    void MeasureTransparency(const std::uint8_t* rgba, int width, int height);

    GLuint name = 0;
    int width = 0;
    int height = 0;
    bool linear = true;
    bool mipmapped = false;
    std::optional<Color> opaqueColor;  // the colour of every opaque texel, when they all share one
    std::size_t translucentTexels = 0;
    int cellSide = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> summed;  // (columns + 1) x (rows + 1)
};

/// The OpenGL copies of the engine's textures: uploaded on first use and again whenever a texture's revision
/// changes (never in between), with the sampling its filter and wrap modes ask for, set again when those fields
/// change; render textures that cameras draw into also own the framebuffer they are drawn in. Copies of textures
/// that died or went unused for a while are freed by `EndFrame`. The context must be current. Main thread.
class GlTextureCache {
public:
    GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    /// Return the copy of `texture`, or null for a texture without pixels, with a pixel buffer of the wrong size,
    /// or larger than GL can hold.
    [[nodiscard]] const GlTexture* Get(const std::shared_ptr<const Texture>& texture);
    /// Return the framebuffer a camera draws `texture` in, made at its size (its resolved colour is the texture's
    /// copy from then on), or null, with the reason in `error`, when GL cannot make it.
    [[nodiscard]] GlTarget* Target(const std::shared_ptr<RenderTexture>& texture, std::string& error);
    /// Copy what was drawn into `texture`'s framebuffer back into its pixels (straight alpha), so that code reading
    /// them sees the frame; the copy stays as it is (no upload of what was just read).
    void ReadBack(RenderTexture& texture);
    /// Free copies that were not used in the last frames or whose texture is gone, and count a frame.
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;  // tells a dead texture from a new one at the same address
        std::uint64_t revision = 0;
        bool uploaded = false;
        bool mipmapped = false;
        GLint minFilter = 0;
        GLint wrap = 0;
        GlTextureName own;
        std::unique_ptr<GlTarget> target;  // a camera draws into it: its texture is the copy
        GlTexture texture;
        long lastUsed = 0;
    };

    Entry& EntryFor(const std::shared_ptr<const Texture>& texture);
    void Upload(Entry& entry, const Texture& texture);
    void ApplySampling(Entry& entry, const Texture& texture);

    std::map<const Texture*, Entry> entries;
    std::vector<std::uint8_t> scratch;
    GLint maxSide = 0;
    bool mirrorOnce = false;
    long frame = 0;
};

}  // namespace Engine::internal
