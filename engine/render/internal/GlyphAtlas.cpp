#include "engine/render/internal/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine::internal {

namespace {

constexpr int kPadding = 1;       // empty pixels left and above every glyph (the neighbours' padding does the rest)
constexpr int kMinPageSide = 16;  // below this every glyph would get a page of its own

// A shelf taller than this wastes too much of itself on a glyph that needs `height`, while a better one may open.
int MaxSnugHeight(int height)
{
    return height + height / 3 + 2;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSide) : pageSide(std::max(pageSide, kMinPageSide)) {}

const AtlasSlot* GlyphAtlas::Find(const GlyphKey& key) const
{
    const auto found = slots.find(key);
    return found == slots.end() ? nullptr : &found->second;
}

const AtlasSlot& GlyphAtlas::Insert(const GlyphKey& key, int width, int height, const std::uint8_t* pixels, int pitch)
{
    if (const AtlasSlot* known = Find(key)) return *known;
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return slots.emplace(key, AtlasSlot{-1, 0, 0, 0, 0}).first->second;

    AtlasSlot slot{0, 0, 0, width, height};
    if (!Place(width + kPadding, height + kPadding, slot.page, slot.x, slot.y)) {
        // A glyph that cannot share a page gets one of exactly its size (padding included), and new glyphs keep
        // going to the open page.
        slot.page = NewPage(width + 2 * kPadding, height + 2 * kPadding);
        slot.x = kPadding;
        slot.y = kPadding;
    }
    AtlasPage& page = pages[static_cast<std::size_t>(slot.page)].page;
    for (int row = 0; row < height; ++row)
        std::memcpy(page.pixels.data() + static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(page.width) +
                        static_cast<std::size_t>(slot.x),
                    pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    page.revision = ++lastRevision;
    return slots.emplace(key, slot).first->second;
}

void GlyphAtlas::Clear()
{
    pages.clear();
    slots.clear();
    openPage = -1;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y)
{
    if (width + kPadding > pageSide || height + kPadding > pageSide) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (openPage < 0) openPage = NewPage(pageSide, pageSide);
        PageState& state = pages[static_cast<std::size_t>(openPage)];
        auto take = [&](Shelf& shelf) {
            page = openPage;
            x = shelf.used + kPadding;
            y = shelf.y + kPadding;
            shelf.used += width;
            return true;
        };
        auto roomy = [&](const Shelf& shelf) {
            return shelf.height >= height && shelf.used + width + kPadding <= pageSide;
        };
        for (Shelf& shelf : state.shelves)
            if (roomy(shelf) && shelf.height <= MaxSnugHeight(height)) return take(shelf);
        if (state.bottom + height + kPadding <= pageSide) {
            state.shelves.push_back(Shelf{state.bottom, height, 0});
            state.bottom += height;
            return take(state.shelves.back());
        }
        for (Shelf& shelf : state.shelves)
            if (roomy(shelf)) return take(shelf);
        openPage = -1;  // full: the next attempt opens a fresh page
    }
    return false;
}

int GlyphAtlas::NewPage(int width, int height)
{
    PageState state;
    state.page.width = width;
    state.page.height = height;
    state.page.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    state.page.revision = ++lastRevision;
    pages.push_back(std::move(state));
    return static_cast<int>(pages.size()) - 1;
}

}  // namespace Engine::internal
