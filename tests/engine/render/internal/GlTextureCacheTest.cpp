/*
 * Checks what a cached GL copy of a texture reports about part of itself: whether that part is
 * opaque, and whether it shows one single colour. A shared fixture makes a windowless context and
 * a small texture. Each case then sets the filter, fetches the copy from a fresh cache and queries
 * a UV rectangle.
 */
#include "engine/render/internal/GlTextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color32.h"
#include "engine/render/internal/GlContext.h"
#include "engine/world/Texture2D.h"

namespace {

using Engine::Vector2;
using namespace Engine::internal;

// A 4 x 4 texture whose right column is half transparent and the rest opaque white.
class GlTextureCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = GlContext::Offscreen(error);
        ASSERT_NE(context, nullptr) << error;
        // Each texel spans 0.25 in UV, so the translucent column x == 3 covers u from 0.75 to 1.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(x, y, Engine::Color(1, 1, 1, x == 3 ? 0.5f : 1.0f));
        texture->Apply();
    }

    std::string error;
    // The caches are locals of the test bodies, so they are destroyed while this context still
    // exists.
    std::unique_ptr<GlContext> context;
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(4, 4);
};

// Which parts of the texture count as opaque.
struct RegionCase {
    const char* name;
    Engine::FilterMode filter;
    Vector2 uvMin;
    Vector2 uvMax;
    bool opaque;
};

class GlTextureCacheRegionTest : public GlTextureCacheTest, public testing::WithParamInterface<RegionCase> {};

TEST_P(GlTextureCacheRegionTest, RegionIsOpaqueOnlyWhenNoSampledTexelIsTranslucent)
{
    texture->filterMode = GetParam().filter;
    GlTextureCache cache;
    const GlTexture* copy = cache.Get(texture);
    ASSERT_NE(copy, nullptr);
    // The whole texture is never opaque here, so a true region answer cannot come from this flag.
    EXPECT_FALSE(copy->opaque());
    EXPECT_EQ(copy->RegionOpaque(GetParam().uvMin, GetParam().uvMax), GetParam().opaque);
}

// At u = 0.75 a linear filter blends the texel centres 0.625 and 0.875, thus columns 2 and 3.
// Mirrored swaps the corners of LeftHalf and must give the same answer. Tiled stays in the opaque
// half in u, but v reaching 2 is enough to count the translucent column.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlTextureCacheRegionTest,
    testing::Values(
        RegionCase{"LeftHalf", Engine::FilterMode::Point, Vector2(0, 0), Vector2(0.5f, 1), true},
        // Three columns: a point filter stays inside, a linear one reads half a texel into the fourth.
        RegionCase{"UpToTheEdgePoint", Engine::FilterMode::Point, Vector2(0, 0), Vector2(0.75f, 1), true},
        RegionCase{"UpToTheEdgeLinear", Engine::FilterMode::Bilinear, Vector2(0, 0), Vector2(0.75f, 1), false},
        RegionCase{"RightColumn", Engine::FilterMode::Point, Vector2(0.8f, 0.2f), Vector2(0.9f, 0.3f), false},
        RegionCase{"Mirrored", Engine::FilterMode::Point, Vector2(0.5f, 1), Vector2(0, 0), true},
        // Tiled coordinates sample the whole texture.
        RegionCase{"Tiled", Engine::FilterMode::Point, Vector2(0, 0), Vector2(0.5f, 2), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// What a quad over part of the texture shows everywhere, when a row may paint one opaque texel red.
struct ColorCase {
    const char* name;
    Engine::FilterMode filter;
    bool redTexel;  // texel (0, 0) opaque red
    Vector2 uvMin;
    Vector2 uvMax;
    bool flat;  // the region shows white everywhere
};

class GlTextureCacheColorTest : public GlTextureCacheTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(GlTextureCacheColorTest, RegionShowsOneColourOnlyWhenItsOpaqueTexelsAreAlikeAndNotMipmapped)
{
    const ColorCase& row = GetParam();
    if (row.redTexel) {
        texture->SetPixel(0, 0, Engine::Color(1, 0, 0));
        texture->Apply();
    }
    texture->filterMode = row.filter;
    GlTextureCache cache;
    const GlTexture* copy = cache.Get(texture);
    ASSERT_NE(copy, nullptr);
    const std::optional<Engine::Color> shown = copy->RegionColor(row.uvMin, row.uvMax);
    // An empty optional means no single colour; the assertion stops on a mismatch before the value
    // is read.
    ASSERT_EQ(shown.has_value(), row.flat);
    if (shown) EXPECT_EQ(Engine::Color32::FromColor(*shown), Engine::Color32(255, 255, 255, 255));
}

// TwoOpaqueColours starts at (0.25, 0.25), exactly where the red texel ends, so even a texel
// touching the region's corner rules out a single colour. Mipmapped repeats the region of
// OpaqueWhitePart and changes only the filter: smaller mip levels average neighbours, and a
// single-texel level would mix in the translucent column.
INSTANTIATE_TEST_SUITE_P(Cases, GlTextureCacheColorTest,
                         testing::Values(ColorCase{"OpaqueWhitePart", Engine::FilterMode::Point, false, Vector2(0, 0),
                                                   Vector2(0.5f, 1), true},
                                         ColorCase{"ReachesTheTranslucentColumn", Engine::FilterMode::Bilinear, false,
                                                   Vector2(0, 0), Vector2(0.75f, 1), false},
                                         ColorCase{"TwoOpaqueColours", Engine::FilterMode::Point, true,
                                                   Vector2(0.25f, 0.25f), Vector2(0.5f, 1), false},
                                         ColorCase{"Mipmapped", Engine::FilterMode::Trilinear, false, Vector2(0, 0),
                                                   Vector2(0.5f, 1), false}),
                         [](const auto& info) { return std::string(info.param.name); });
