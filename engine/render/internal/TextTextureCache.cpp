/*
 * Keeps laid-out glyph quads by key and mirrors the glyph atlas's pages into textures, so
 * unchanged text needs neither a new layout nor an upload. A caller tries `Find` first and on a
 * miss hands a fresh layout to `Store`; `Page` then supplies the texture for the page index a quad
 * carries. The blocks share one frame counter, which `EndFrame` advances after it has dropped
 * stale entries.
 */
#include "engine/render/internal/TextTextureCache.h"

#include <algorithm>
#include <utility>

#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/GlyphAtlas.h"

namespace Engine::internal {

namespace {

constexpr long kKeepFrames = 120;         // a block unused this long is freed; texts that come back are laid out again
constexpr std::size_t kMaxBlocks = 1024;  // a screen of counters that change every frame cannot fill memory

}  // namespace

TextTextureCache::Block* TextTextureCache::Find(const std::string& key)
{
    auto found = blocks.find(key);
    if (found == blocks.end()) return nullptr;
    found->second.lastUsed = frame;
    return &found->second;
}

// The returned pointer survives later insertions, since map nodes don't move, but not the removal
// of its block by a later `Store` or `EndFrame`.
TextTextureCache::Block* TextTextureCache::Store(const std::string& key, const TextLayout& layout,
                                                 std::vector<GlyphQuad> quads)
{
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    // Replacing an existing key adds no entry, so a full map evicts only for a new one.
    if (blocks.size() >= kMaxBlocks && blocks.find(key) == blocks.end()) {
        auto oldest = std::min_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        blocks.erase(oldest);
    }
    Block& block = blocks[key];
    block.quads = std::move(quads);
    block.width = layout.width;
    block.height = layout.height;
    block.lastUsed = frame;
    return &block;
}

GLuint TextTextureCache::Page(const GlyphAtlas& atlas, std::size_t index)
{
    if (index >= atlas.PageCount()) return 0;
    // Growing may move the elements, so the reference into `pages` is taken afterwards.
    if (pages.size() <= index) pages.resize(index + 1);
    const AtlasPage& page = atlas.Page(index);
    PageTexture& texture = pages[index];
    if (texture.revision == page.revision) return texture.texture.get();

    if (texture.texture.get() == 0) texture.texture = GlTextureName::Make();
    glBindTexture(GL_TEXTURE_2D, texture.texture.get());
    // With the default alignment of 4, a page 6 pixels wide would be read as 8 bytes a row and
    // come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of one byte a pixel, of any width
    // An equal size lets the upload reuse the texture's storage, swizzle and filter settings.
    if (texture.width == page.width && texture.height == page.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        // Glyphs keep an empty pixel between them, so filtering never reads a neighbour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.width = page.width;
        texture.height = page.height;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    texture.revision = page.revision;
    return texture.texture.get();
}

void TextTextureCache::EndFrame(FontLibrary& fonts)
{
    // A block last used in frame 10 survives the call that ends frame 130 and goes in the one
    // ending frame 131.
    std::erase_if(blocks, [this](const auto& item) { return frame - item.second.lastUsed > kKeepFrames; });
    if (fonts.Trim()) blocks.clear();  // their quads pointed into the pages just dropped
    ++frame;
}

}  // namespace Engine::internal
