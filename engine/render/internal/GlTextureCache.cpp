/*
 * Keeps one OpenGL copy per engine texture and decides when it must be uploaded, resampled or
 * freed. Get finds or creates the entry, uploads when the revision differs, then applies the
 * filter and wrap modes. Target gives an entry a framebuffer whose texture becomes the copy, and
 * ReadBack carries the drawn pixels to the engine and records their revision so that Get does not
 * send them up again. Upload and ReadBack also measure transparency, which answers the region
 * queries. EndFrame advances the frame count by which entries age.
 */
#include "engine/render/internal/GlTextureCache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/world/RenderTexture.h"
#include "engine/world/Texture.h"
#include "engine/world/Texture2D.h"

namespace Engine::internal {

namespace {

constexpr long kKeepFrames = 120;  // a copy unused this long is freed; screens that come back upload again
constexpr int kGridSide = 256;     // cells per side of the transparency grid, at most

// Names are compared whole, so an extension whose name merely begins with the wanted one does not
// match.
bool HasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace

// Works on whole grid cells, so the answer errs towards false: with cells of 4 texels, a
// translucent texel up to 3 texels outside the region can still make it translucent.
bool GlTexture::RegionOpaque(Vector2 uvMin, Vector2 uvMax) const
{
    if (translucentTexels == 0) return true;
    // Swapped corners, as a flipped quad has, are put in order first.
    const float u0 = std::min(uvMin.x, uvMax.x), u1 = std::max(uvMin.x, uvMax.x);
    const float v0 = std::min(uvMin.y, uvMax.y), v1 = std::max(uvMin.y, uvMax.y);
    if (u0 < 0.0f || v0 < 0.0f || u1 > 1.0f || v1 > 1.0f) return false;
    // A linear filter reads half a texel beyond the region's edge; a point filter only what lies inside.
    const float reach = linear ? 0.5f : -1e-3f;
    const auto texel = [](float at, int size) { return std::clamp(static_cast<int>(at), 0, size - 1); };
    // Take a width of 4 and u from 0.25 to 0.5. A point filter gives x0 = floor(1.001) = 1 and x1
    // = ceil(1.999) - 1 = 1, a single texel; a linear one gives floor(0.5) = 0 and ceil(2.5) - 1 =
    // 2, one neighbour on each side.
    const int x0 = texel(std::floor(u0 * static_cast<float>(width) - reach), width);
    const int x1 = texel(std::ceil(u1 * static_cast<float>(width) + reach) - 1.0f, width);
    const int y0 = texel(std::floor(v0 * static_cast<float>(height) - reach), height);
    const int y1 = texel(std::ceil(v1 * static_cast<float>(height) + reach) - 1.0f, height);
    // The end cell is exclusive, hence the + 1. For a region of no width a point filter can put x1
    // below x0, and the max keeps at least one cell in the test.
    const int c0 = x0 / cellSide, c1 = std::max(x0, x1) / cellSide + 1;
    const int r0 = y0 / cellSide, r1 = std::max(y0, y1) / cellSide + 1;
    const auto at = [this](int column, int row) {
        return summed[static_cast<std::size_t>(row) * (columns + 1) + column];
    };
    // Takes the sum up to the far corner, removes the strips before the region on both axes, and
    // adds back the corner removed twice. Zero means that no cell in the rectangle was marked.
    return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0) == 0;
}

std::optional<Color> GlTexture::RegionColor(Vector2 uvMin, Vector2 uvMax) const
{
    // The colour belongs to all opaque texels of the texture, so it holds for the region only once
    // the region is known to have no others.
    if (!opaqueColor || mipmapped || !RegionOpaque(uvMin, uvMax)) return std::nullopt;
    return opaqueColor;
}

void GlTexture::MeasureTransparency(const std::uint8_t* rgba, int textureWidth, int textureHeight)
{
    width = textureWidth;
    height = textureHeight;
    // Rounds up so the longer side fits the grid: 1000 x 600 gives (1000 + 255) / 256 = 4, hence
    // 250 columns and 150 rows, while 256 gives cells of one texel.
    cellSide = std::max(1, (std::max(width, height) + kGridSide - 1) / kGridSide);
    columns = (width + cellSide - 1) / cellSide;
    rows = (height + cellSide - 1) / cellSide;
    summed.assign(static_cast<std::size_t>(columns + 1) * (rows + 1), 0);
    translucentTexels = 0;
    const std::size_t stride = static_cast<std::size_t>(columns) + 1;
    const std::uint8_t* firstOpaque = nullptr;
    bool oneColor = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* texel = line + x * 4;
            if (texel[3] == 255) {
                if (firstOpaque == nullptr) firstOpaque = texel;
                oneColor =
                    oneColor && texel[0] == firstOpaque[0] && texel[1] == firstOpaque[1] && texel[2] == firstOpaque[2];
                continue;
            }
            ++translucentTexels;
            // A cell is marked with 1 however many translucent texels it holds; the exact count is
            // in translucentTexels. The shift by one leaves row 0 and column 0 at zero, so that
            // neither the summing below nor RegionOpaque needs a case for the border.
            summed[static_cast<std::size_t>(y / cellSide + 1) * stride + x / cellSide + 1] = 1;
        }
    }
    opaqueColor.reset();
    if (firstOpaque != nullptr && oneColor)
        opaqueColor = Color(static_cast<float>(firstOpaque[0]) / 255.0f, static_cast<float>(firstOpaque[1]) / 255.0f,
                            static_cast<float>(firstOpaque[2]) / 255.0f, 1.0f);
    // Sums in place, which works only in rising order: the entries above and to the left must
    // already be totals, while the current one is still its own mark.
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            summed[row * stride + column] += summed[(row - 1) * stride + column] + summed[row * stride + column - 1] -
                                             summed[(row - 1) * stride + column - 1];
}

// Both values are asked of GL once, so the context must already be current when the cache is
// constructed.
GlTextureCache::GlTextureCache()
{
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    mirrorOnce = HasExtension("GL_EXT_texture_mirror_clamp_to_edge");
}

GlTextureCache::~GlTextureCache() = default;

// Entries are keyed by address, which a new texture can take over from a dead one. The weak
// pointer exposes that, and the entry is then reset so that no old copy or framebuffer is used for
// the newcomer. Every call also counts as a use for EndFrame.
GlTextureCache::Entry& GlTextureCache::EntryFor(const std::shared_ptr<const Texture>& texture)
{
    Entry& entry = entries[texture.get()];
    if (entry.source.expired() || entry.source.lock() != texture) {
        entry = Entry();
        entry.source = texture;
    }
    entry.lastUsed = frame;
    return entry;
}

const GlTexture* GlTextureCache::Get(const std::shared_ptr<const Texture>& texture)
{
    if (texture == nullptr) return nullptr;
    const int width = texture->width(), height = texture->height();
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return nullptr;
    const bool hasPixels = texture->rawPixels().size() == static_cast<std::size_t>(width) * height * 4;
    auto found = entries.find(texture.get());
    // A render texture may lack a full pixel buffer and still have a drawn copy. This is looked up
    // without EntryFor so that a texture with nothing to show leaves no empty entry behind.
    const bool drawnInto =
        found != entries.end() && found->second.target != nullptr && found->second.source.lock() == texture;
    if (!hasPixels && !drawnInto) return nullptr;
    Entry& entry = EntryFor(texture);
    if (hasPixels && (!entry.uploaded || entry.revision != texture->revision())) Upload(entry, *texture);
    if (entry.texture.name == 0) return nullptr;
    ApplySampling(entry, *texture);
    // The pointer leads into the map's entry. Adding other textures does not move it, but EndFrame
    // may erase it, so it should not be kept across frames.
    return &entry.texture;
}

GlTarget* GlTextureCache::Target(const std::shared_ptr<RenderTexture>& texture, std::string& error)
{
    const int width = texture->width(), height = texture->height();
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "no framebuffer for a render texture of " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    Entry& entry = EntryFor(texture);
    // The same framebuffer is returned while the size holds. A new size replaces it below, which
    // destroys the old target and leaves pointers to it dangling.
    if (entry.target != nullptr && entry.target->width() == width && entry.target->height() == height)
        return entry.target.get();
    entry.target = GlTarget::Make(width, height, error);
    // From here the target's texture is the copy, so the entry's own one is let go. Zeroed filter
    // and wrap match no GL mode, which makes ApplySampling set them on the new texture.
    entry.own.Reset();
    entry.uploaded = false;
    entry.mipmapped = false;
    entry.minFilter = entry.wrap = 0;
    entry.texture = GlTexture();
    if (entry.target == nullptr) return nullptr;
    entry.texture.name = entry.target->texture();
    entry.texture.width = width;
    entry.texture.height = height;
    entry.texture.translucentTexels = static_cast<std::size_t>(width) * height;  // until it is measured
    return entry.target.get();
}

void GlTextureCache::ReadBack(RenderTexture& texture)
{
    auto found = entries.find(&texture);
    if (found == entries.end() || found->second.target == nullptr) return;
    Entry& entry = found->second;
    std::vector<std::uint8_t> drawn = entry.target->ReadPixels();
    const std::span<std::uint8_t> pixels = texture.pixels();
    if (drawn.size() != pixels.size()) return;
    // Measuring before the conversion is sound, because at alpha 255 premultiplied and straight
    // colour are equal and only such texels supply the opaque colour.
    entry.texture.MeasureTransparency(drawn.data(), texture.width(), texture.height());
    // GL holds premultiplied colour; the engine's pixels are straight.
    for (std::size_t at = 0; at < drawn.size(); at += 4) {
        const unsigned alpha = drawn[at + 3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned value = drawn[at + channel];
            // Colour 100 at alpha 128 becomes (25500 + 64) / 128 = 199. Alpha 0 is left out to
            // avoid dividing by zero, and the cap holds back colour above its alpha: 130 at 128
            // would give 259.
            pixels[at + channel] = static_cast<std::uint8_t>(
                alpha == 255 || alpha == 0 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha));
        }
        pixels[at + 3] = static_cast<std::uint8_t>(alpha);
    }
    texture.MarkChanged();
    // Read after MarkChanged, so that the entry holds the revision Get will compare.
    entry.revision = texture.revision();
    entry.uploaded = true;
}

void GlTextureCache::Upload(Entry& entry, const Texture& texture)
{
    const int width = texture.width(), height = texture.height();
    const std::span<const std::uint8_t> pixels = texture.rawPixels();
    entry.texture.MeasureTransparency(pixels.data(), width, height);
    const std::uint8_t* data = pixels.data();
    // Opaque textures skip the copy, since multiplying by alpha 255 changes nothing. Otherwise 200
    // at alpha 128 becomes (25600 + 127) / 255 = 100.
    if (!entry.texture.opaque()) {
        scratch.resize(pixels.size());
        for (std::size_t at = 0; at < pixels.size(); at += 4) {
            const unsigned alpha = pixels[at + 3];
            for (int channel = 0; channel < 3; ++channel)
                scratch[at + channel] = static_cast<std::uint8_t>((pixels[at + channel] * alpha + 127) / 255);
            scratch[at + 3] = static_cast<std::uint8_t>(alpha);
        }
        data = scratch.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A target's storage is fixed, so its texels are replaced and the framebuffers attached to it
    // stay valid.
    if (entry.target != nullptr) {
        glBindTexture(GL_TEXTURE_2D, entry.target->texture());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
    } else {
        const bool resized =
            entry.own.get() == 0 || !entry.uploaded || entry.texture.width != width || entry.texture.height != height;
        if (entry.own.get() == 0) entry.own = GlTextureName::Make();
        glBindTexture(GL_TEXTURE_2D, entry.own.get());
        if (resized)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
        entry.texture.name = entry.own.get();
        if (resized) entry.minFilter = entry.wrap = 0;  // a new image starts from GL's defaults
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // This has to wait until GL has taken the data, which may point into scratch. The limit is 16
    // MiB, exactly a 2048 x 2048 texture, so the buffer is kept up to that size.
    if (scratch.size() > (std::size_t{16} << 20)) std::vector<std::uint8_t>().swap(scratch);  // a huge one-off
    entry.revision = texture.revision();
    entry.uploaded = true;
    // Smaller levels still show the old image, so ApplySampling must generate them again before a
    // trilinear filter uses them.
    entry.mipmapped = false;
}

void GlTextureCache::ApplySampling(Entry& entry, const Texture& texture)
{
    const auto* image = dynamic_cast<const Texture2D*>(&texture);
    // Anything that is not a Texture2D is sampled bilinearly and clamped.
    const FilterMode filter = image != nullptr ? image->filterMode : FilterMode::Bilinear;
    const TextureWrapMode wrapMode = image != nullptr ? image->wrapMode : TextureWrapMode::Clamp;
    // A framebuffer's texture has one level only, so it is never mipmapped.
    const bool mips = filter == FilterMode::Trilinear && entry.target == nullptr;
    const GLint minFilter = filter == FilterMode::Point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    GLint wrap = GL_REPEAT;
    if (wrapMode == TextureWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
    if (wrapMode == TextureWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
    // Without the extension the nearest core mode is used, which repeats the edge texels instead
    // of mirroring once.
    if (wrapMode == TextureWrapMode::MirrorOnce) wrap = mirrorOnce ? GL_MIRROR_CLAMP_TO_EDGE_EXT : GL_CLAMP_TO_EDGE;
    // The magnifying filter needs no comparison, because it is nearest exactly when the minifying
    // one is.
    if (minFilter == entry.minFilter && wrap == entry.wrap && (!mips || entry.mipmapped)) return;
    glBindTexture(GL_TEXTURE_2D, entry.texture.name);
    if (mips && !entry.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        entry.mipmapped = true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    entry.minFilter = minFilter;
    entry.wrap = wrap;
    entry.texture.linear = filter != FilterMode::Point;
    // The entry's flag says that the levels exist, this one that they are sampled. After a switch
    // from trilinear to bilinear the first stays true and this turns false, which lets RegionColor
    // answer again.
    entry.texture.mipmapped = mips;
}

void GlTextureCache::EndFrame()
{
    // An entry last used in frame 10 survives frame 130 and goes in frame 131, when the difference
    // reaches 121. A render texture's framebuffer goes with it, so a drawing that ReadBack did not
    // copy is lost.
    std::erase_if(entries, [this](const auto& item) {
        return item.second.source.expired() || frame - item.second.lastUsed > kKeepFrames;
    });
    ++frame;
}

}  // namespace Engine::internal
