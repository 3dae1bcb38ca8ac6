/*
 * Packs small single-valued bitmaps into an atlas made with a page size of 64 and checks the slots
 * it hands back against the pixels, sizes and revisions of its pages. The fixture holds the atlas,
 * and gtest builds a new fixture for each test, so page and glyph counts start from zero. Because
 * a bitmap carries one value throughout, a pixel read back through a slot shows whether another
 * glyph or its padding has landed there. Revisions are compared only with each other, so no test
 * depends on the number an atlas starts from.
 */
#include "engine/render/internal/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Engine::internal::AtlasPage;
using Engine::internal::AtlasSlot;
using Engine::internal::GlyphAtlas;
using Engine::internal::GlyphKey;

GlyphKey Key(std::uint32_t glyph, int pixelSize = 20)
{
    return GlyphKey{Engine::FontStyle::Normal, pixelSize, glyph};
}

// A bitmap of one value, so that what a slot holds tells whose it is.
std::vector<std::uint8_t> Filled(int width, int height, std::uint8_t value)
{
    // Both sides are widened before the multiplication, so the product is not formed in int.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value);
}

std::uint8_t At(const AtlasPage& page, int x, int y)
{
    return page
        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)];
}

class GlyphAtlasTest : public testing::Test {
protected:
    // The bitmap dies when this returns, so later checks read what the atlas copied into its
    // pages. The stride passed is the width itself, as the rows are packed without gaps.
    const AtlasSlot& Insert(std::uint32_t glyph, int width, int height, std::uint8_t value)
    {
        const std::vector<std::uint8_t> pixels = Filled(width, height, value);
        return atlas.Insert(Key(glyph), width, height, pixels.data(), width);
    }

    GlyphAtlas atlas{64};
};

TEST_F(GlyphAtlasTest, GlyphsOfMixedSizesKeepTheirOwnPixelsWithAnEmptyPixelBetweenThem)
{
    // Sizes as text mixes them: short and tall, narrow and wide, enough for a few pages.
    struct Placed {
        AtlasSlot slot;
        std::uint8_t value;
    };
    std::vector<Placed> placed;
    for (std::uint32_t i = 0; i < 60; ++i) {
        // Widths run from 2 to 20 and heights from 3 to 25: glyph 3 gives 2 + 21 % 19 = 4 by 3 +
        // 33 % 23 = 13. The values are 1 to 60, so none can be mistaken for the empty pixels,
        // which are 0.
        const int width = 2 + static_cast<int>((i * 7) % 19), height = 3 + static_cast<int>((i * 11) % 23);
        const auto value = static_cast<std::uint8_t>(1 + i);
        placed.push_back(Placed{Insert(i, width, height, value), value});
    }
    // At about 11 x 14 pixels on average, 60 glyphs exceed the 4096 pixels of one 64 x 64 page.
    ASSERT_GE(atlas.PageCount(), 2u);
    for (const Placed& glyph : placed) {
        const AtlasSlot& slot = glyph.slot;
        // A slot without a page has -1 here, which the cast turns into a huge number, so it fails
        // this check too.
        ASSERT_LT(static_cast<std::size_t>(slot.page), atlas.PageCount());
        const AtlasPage& page = atlas.Page(static_cast<std::size_t>(slot.page));
        // These four bounds must hold before the loop below, which reads one pixel beyond the slot
        // on each side and would otherwise index outside the page.
        ASSERT_GE(slot.x, 1);
        ASSERT_GE(slot.y, 1);
        ASSERT_LE(slot.x + slot.width + 1, page.width);
        ASSERT_LE(slot.y + slot.height + 1, page.height);
        // Its own value everywhere inside (nothing packed over it), and a frame of empty pixels around it.
        for (int y = slot.y - 1; y <= slot.y + slot.height; ++y) {
            for (int x = slot.x - 1; x <= slot.x + slot.width; ++x) {
                const bool inside = x >= slot.x && x < slot.x + slot.width && y >= slot.y && y < slot.y + slot.height;
                ASSERT_EQ(At(page, x, y), inside ? glyph.value : 0)
                    << "glyph " << int(glyph.value) << " at (" << x << ", " << y << ") on page " << slot.page;
            }
        }
    }
}

TEST_F(GlyphAtlasTest, AFullPageOpensASecondOne)
{
    // 10 x 10 glyphs take 11 x 11 with their padding: a 64-pixel page holds a grid of 5 x 5.
    for (std::uint32_t i = 0; i < 25; ++i)
        EXPECT_EQ(Insert(i, 10, 10, 9).page, 0) << i;
    ASSERT_EQ(atlas.PageCount(), 1u);
    const std::uint64_t firstRevision = atlas.Page(0).revision;
    // The 26th glyph finds the 5 x 5 grid full, since a sixth column or row would need 66 pixels.
    EXPECT_EQ(Insert(25, 10, 10, 9).page, 1);
    EXPECT_EQ(Insert(26, 10, 10, 9).page, 1);
    EXPECT_EQ(atlas.PageCount(), 2u);
    EXPECT_EQ(atlas.Page(0).revision, firstRevision);  // a page that did not change is not uploaded again
}

TEST_F(GlyphAtlasTest, TheSameKeyIsPackedOnce)
{
    const AtlasSlot first = Insert(7, 12, 14, 3);
    const std::uint64_t revision = atlas.Page(0).revision;
    // The value 99 differs from the first bitmap's 3, so a copy made by mistake would show in the
    // pixel checked below.
    const AtlasSlot& again = Insert(7, 12, 14, 99);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(atlas.Page(0).revision, revision);
    EXPECT_EQ(At(atlas.Page(0), first.x, first.y), 3);  // the second bitmap is not copied over the first
    // Another size or face of the same glyph index is another bitmap.
    const std::vector<std::uint8_t> pixels = Filled(12, 14, 5);
    atlas.Insert(Key(7, 40), 12, 14, pixels.data(), 12);
    atlas.Insert(GlyphKey{Engine::FontStyle::Bold, 20, 7}, 12, 14, pixels.data(), 12);
    EXPECT_EQ(atlas.GlyphCount(), 3u);
}

TEST_F(GlyphAtlasTest, AddingAGlyphChangesThePagesRevision)
{
    Insert(1, 5, 5, 1);
    const std::uint64_t before = atlas.Page(0).revision;
    Insert(2, 5, 5, 2);
    EXPECT_NE(atlas.Page(0).revision, before);
}

TEST_F(GlyphAtlasTest, AGlyphLargerThanAPageGetsAPageOfItsOwnAndOthersGoOnWhereTheyWere)
{
    const AtlasSlot small = Insert(1, 8, 8, 1);
    // With its padding this glyph needs 102 columns, which a 64-pixel page cannot give.
    const AtlasSlot big = Insert(2, 100, 30, 2);
    const AtlasSlot next = Insert(3, 8, 8, 3);
    EXPECT_NE(big.page, small.page);
    EXPECT_GE(atlas.Page(static_cast<std::size_t>(big.page)).width, 102);
    // The last column and row of the bitmap, at offsets 99 and 29, show that it was copied whole.
    EXPECT_EQ(At(atlas.Page(static_cast<std::size_t>(big.page)), big.x + 99, big.y + 29), 2);
    EXPECT_EQ(next.page, small.page);
}

TEST_F(GlyphAtlasTest, AGlyphWithoutInkTakesNoRoom)
{
    // A zero size comes with a null bitmap, as there are no pixels to read; the slot is still
    // returned, with page -1 to say that there is nothing to draw.
    const AtlasSlot& space = atlas.Insert(Key(3), 0, 0, nullptr, 0);
    EXPECT_EQ(space.page, -1);
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(atlas.PageCount(), 0u);
}

TEST_F(GlyphAtlasTest, ClearStartsOverWithRevisionsNotSeenBefore)
{
    Insert(1, 5, 5, 1);
    const std::uint64_t before = atlas.Page(0).revision;
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.Find(Key(1)), nullptr);
    Insert(1, 5, 5, 1);
    // The same glyph on the same page index must get a greater revision, or a copy remembered from
    // before the clear would pass for the current page.
    EXPECT_GT(atlas.Page(0).revision, before);
}

}  // namespace
