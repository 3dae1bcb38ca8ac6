#include "engine/render/internal/GlPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/internal/GlTextureCache.h"
#include "engine/world/Texture2D.h"
#include "tests/engine/render/internal/OffscreenGl.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Rect;
using namespace Engine::internal;

constexpr int kSide = 64;

// A square of `side` pixels with its bottom left corner at `x`, `y`.
struct Square {
    int texture;  // 0 red, 1 green
    float x;
    float y;
    float side;
};

struct BatchCase {
    const char* name;
    std::vector<Square> squares;
    int drawCalls;
    // Pixel probes: where, and the texture of the square that must show there (-1: the clear colour).
    std::vector<std::array<int, 3>> probes;
};

// Squares drawn in order through the painter into a 64 x 64 target over a blue clear.
class GlPainterTest : public testing::TestWithParam<BatchCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Make(kSide, kSide)) << gl.error;
        textures = std::make_unique<GlTextureCache>();
        for (const Color& color : {Color(1, 0, 0), Color(0, 1, 0)}) {
            auto texture = std::make_shared<Engine::Texture2D>(2, 2);
            for (int i = 0; i < 4; ++i)
                texture->SetPixel(i % 2, i / 2, color);
            texture->Apply();
            images.push_back(texture);
        }
    }

    void Draw(const std::vector<Square>& squares)
    {
        gl.painter->Begin(*gl.target);
        const Color blue(0, 0, 1);
        gl.painter->Clear(Rect(0, 0, kSide, kSide), &blue);
        const int matrix = gl.painter->pixelMatrix();
        for (const Square& square : squares) {
            const GlTexture* texture = textures->Get(images[static_cast<std::size_t>(square.texture)]);
            ASSERT_NE(texture, nullptr);
            const float x1 = square.x + square.side, y1 = square.y + square.side;
            const std::array<GlVertex, 4> corners{GlVertex{square.x, square.y, 0, 0, 0},
                                                  GlVertex{square.x, y1, 0, 0, 1}, GlVertex{x1, y1, 0, 1, 1},
                                                  GlVertex{x1, square.y, 0, 1, 0}};
            const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
            const Rect box = Rect::MinMaxRect(square.x, square.y, x1, y1);
            gl.painter->Draw(GlMaterial{texture->id(), false, false, false, DepthMode::Off, matrix}, corners, indices,
                             &box);
        }
        gl.painter->End(false);
        pixels = gl.target->ReadPixels();
    }

    [[nodiscard]] Color32 At(int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * kSide + x) * 4;
        return Color32(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
    }

    OffscreenGl gl;
    std::unique_ptr<GlTextureCache> textures;
    std::vector<std::shared_ptr<Engine::Texture2D>> images;
    std::vector<std::uint8_t> pixels;
};

TEST_P(GlPainterTest, DrawsJoinAcrossWhatTheyDoNotOverlapAndKeepWhatLandsOnTop)
{
    const BatchCase& row = GetParam();
    Draw(row.squares);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSide) * kSide * 4);
    EXPECT_EQ(gl.painter->drawCalls(), row.drawCalls);
    const std::array<Color32, 3> shown{Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255)};
    for (const auto& [x, y, texture] : row.probes)
        EXPECT_EQ(At(x, y), shown[texture < 0 ? 2 : static_cast<std::size_t>(texture)]) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlPainterTest,
                         testing::Values(
                             // Red, green, red well apart: both reds in one call.
                             BatchCase{"ApartJoin",
                                       {{0, 0, 0, 16}, {1, 40, 0, 16}, {0, 0, 40, 16}},
                                       2,
                                       {{{8, 8, 0}}, {{48, 8, 1}}, {{8, 48, 0}}, {{48, 48, -1}}}},
                             // The second red overlaps the green: it must come after it, in a call of its own.
                             BatchCase{"OverlapKeepsOrder",
                                       {{0, 0, 0, 30}, {1, 10, 10, 30}, {0, 30, 30, 30}},
                                       3,
                                       {{{5, 5, 0}}, {{20, 20, 1}}, {{35, 35, 0}}, {{5, 50, -1}}}},
                             // A red under the green and one far from it: the far one joins the first call.
                             BatchCase{"OnlyTheOverlapSplits",
                                       {{0, 0, 0, 20}, {1, 10, 10, 20}, {0, 44, 44, 20}, {0, 20, 20, 20}},
                                       3,
                                       {{{5, 5, 0}}, {{15, 15, 1}}, {{25, 25, 0}}, {{50, 50, 0}}}},
                             // Three greens: one call, however they overlap each other.
                             BatchCase{"SameTextureOverlapsFreely",
                                       {{1, 0, 0, 30}, {1, 10, 10, 30}, {1, 20, 20, 30}},
                                       1,
                                       {{{5, 5, 1}}, {{45, 45, 1}}, {{60, 5, -1}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
