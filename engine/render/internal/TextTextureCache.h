#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/internal/GlHandles.h"
#include "engine/render/internal/TextRasterizer.h"

namespace Engine::internal {

class FontLibrary;
class GlyphAtlas;

/// What text is drawn with on OpenGL: the glyph quads of laid-out text blocks, kept by a key that holds everything
/// that shapes them (text, size, colour, wrap width, style), at most 1024 of them (the least recently used goes
/// first), and the font library's atlas pages as textures, uploaded again when a page's revision changes. A page
/// texture gives its coverage in all four channels, so that it multiplies a premultiplied tint into premultiplied
/// text. The context must be current. Main thread.
class TextTextureCache {
public:
    /// A laid-out block: its glyphs, in pixels from its top left, and its size in pixels.
    struct Block {
        std::vector<GlyphQuad> quads;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    /// Return the block of `key`, or null when it was not laid out yet (or was freed).
    [[nodiscard]] Block* Find(const std::string& key);
    /// Keep the quads of `layout` under `key`; null when the layout is empty.
    Block* Store(const std::string& key, const TextLayout& layout, std::vector<GlyphQuad> quads);
    /// Return the texture of the atlas's page `index`, uploading the page first when it changed since it was last
    /// uploaded; 0 when the atlas has no such page. Call it once the quads drawn from it are made: a later upload in
    /// the same frame only adds glyphs (pages only grow between `EndFrame`s), so quads drawn before stay right.
    [[nodiscard]] GLuint Page(const GlyphAtlas& atlas, std::size_t index);
    /// Return the number of blocks kept.
    [[nodiscard]] std::size_t size() const { return blocks.size(); }
    /// Free blocks not used in the last frames, let the font library trim its atlas (every block goes when it drops
    /// its glyphs), and count a frame. Between frames only, so that no quad drawn in a frame is void.
    void EndFrame(FontLibrary& fonts);

private:
    struct PageTexture {
        GlTextureName texture;
        std::uint64_t revision = 0;  // of the page uploaded; 0: none yet
        int width = 0;
        int height = 0;
    };

    std::map<std::string, Block> blocks;
    std::vector<PageTexture> pages;  // by atlas page
    long frame = 0;
};

}  // namespace Engine::internal
