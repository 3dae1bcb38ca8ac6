#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/text/FontStyle.h"

namespace Engine::internal {

/// Which glyph bitmap: the face (by style), the em size in pixels and the face's glyph index.
struct GlyphKey {
    FontStyle face = FontStyle::Normal;
    int pixelSize = 0;
    std::uint32_t glyph = 0;

    bool operator==(const GlyphKey& other) const = default;
};

/// Hashes a `GlyphKey` for the atlas's table.
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const
    {
        const auto packed = (static_cast<std::uint64_t>(key.face) << 56) ^
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.pixelSize)) << 32) ^ key.glyph;
        return std::hash<std::uint64_t>{}(packed);
    }
};

/// Where a glyph's bitmap lies in the atlas: its page and its rectangle there, in page pixels (row 0 at the top).
/// A glyph without ink (a space) has an empty rectangle on page -1.
struct AtlasSlot {
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One page of the atlas: 8-bit coverage (0 empty, 255 full ink), rows top first, `width` bytes a row.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    /// Changes whenever a glyph is added to the page; never repeats within one atlas, not even across `Clear`, so a
    /// renderer that kept the revision it uploaded knows when to upload again.
    std::uint64_t revision = 0;
};

/// Glyph bitmaps packed into pages on the CPU, so text is drawn as quads cut from a few textures.
///
/// Glyphs are packed on shelves: rows as tall as the glyph that opened them, filled left to right. A glyph goes to
/// the lowest shelf of the open page that holds it without wasting much height, else onto a new shelf below, else
/// onto any shelf with room, else onto a new page. A glyph larger than a page gets a page of its own, just its size.
/// Each glyph is packed once per key, with an empty pixel around it so that filtering never reads a neighbour.
/// Main thread.
class GlyphAtlas {
public:
    /// Side of a page, in pixels.
    static constexpr int kPageSide = 1024;

    /// Make an empty atlas of square pages `pageSide` pixels wide (at least 16).
    explicit GlyphAtlas(int pageSide = kPageSide);

    /// Return the slot of `key`, or null when it is not packed.
    [[nodiscard]] const AtlasSlot* Find(const GlyphKey& key) const;
    /// Copy a coverage bitmap (`height` rows of `width` bytes, rows `pitch` bytes apart, top first) into the atlas
    /// under `key` and return its slot; the slot already there when `key` was packed before.
    const AtlasSlot& Insert(const GlyphKey& key, int width, int height, const std::uint8_t* pixels, int pitch);

    /// Return the number of pages.
    [[nodiscard]] std::size_t PageCount() const { return pages.size(); }
    /// Return a page; `index` below `PageCount()`.
    [[nodiscard]] const AtlasPage& Page(std::size_t index) const { return pages[index].page; }
    /// Return the number of glyphs packed.
    [[nodiscard]] std::size_t GlyphCount() const { return slots.size(); }
    /// Drop every glyph and page. Slots handed out before are void.
    void Clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // pixels from the left already taken
    };
    struct PageState {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int bottom = 0;  // first row below the last shelf
    };

    // Return the place for a box of `width` x `height` (padding included) on the open page, or false.
    bool Place(int width, int height, int& page, int& x, int& y);
    int NewPage(int width, int height);

    int pageSide;
    int openPage = -1;  // the page new glyphs go to; pages of one oversized glyph never are
    std::uint64_t lastRevision = 0;
    std::vector<PageState> pages;
    std::unordered_map<GlyphKey, AtlasSlot, GlyphKeyHash> slots;
};

}  // namespace Engine::internal
