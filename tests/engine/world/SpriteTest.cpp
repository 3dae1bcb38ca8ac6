/*
 * Checks how a sprite is cut from a texture and which arguments make creation fail. The fixture's
 * 64 x 32 texture sets the limits for the rectangles, and a refused sprite shows as a null
 * pointer.
 */
#include "engine/world/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Rect;
using Engine::Sprite;

class SpriteTest : public testing::Test {
protected:
    // The engine is declared before the texture, so it is alive while the texture is made and
    // destroyed.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(64, 32);
};

TEST_F(SpriteTest, BoundsFollowPivotAndPixelsPerUnit)
{
    // 40 x 20 pixels at 10 per unit make 4 x 2 units. The centre lies (0.5 - pivot) x size from
    // the pivot: 0.5 x 4 = 2 and -0.5 x 2 = -1.
    const auto sprite = Sprite::Create(texture, Rect(0, 0, 40, 20), Engine::Vector2(0.0f, 1.0f), 10.0f);
    ASSERT_NE(sprite, nullptr);
    const Engine::Bounds bounds = sprite->bounds();
    // 4 x 2 units hanging right and down from a top-left pivot.
    EXPECT_FLOAT_EQ(bounds.center.x, 2.0f);
    EXPECT_FLOAT_EQ(bounds.center.y, -1.0f);
    EXPECT_FLOAT_EQ(bounds.extents.x, 2.0f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 1.0f);
}

struct BadSprite {
    const char* name;
    Rect rect;
    float pixelsPerUnit;
};

// Takes the texture from the sprite fixture and adds the table of bad arguments.
class SpriteRefusalTest : public SpriteTest, public testing::WithParamInterface<BadSprite> {};

TEST_P(SpriteRefusalTest, GivesNull)
{
    EXPECT_EQ(Sprite::Create(texture, GetParam().rect, Engine::Vector2(0.5f, 0.5f), GetParam().pixelsPerUnit), nullptr);
}

// Each row breaks one rule. 32 + 33 = 65 is one pixel past the width of 64, and 1 + 32 = 33 one
// past the height of 32. The last row has a valid rectangle, but no size in units can come from
// dividing by 0.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteRefusalTest,
                         testing::Values(BadSprite{"PastRightEdge", Rect(32, 0, 33, 32), 100.0f},
                                         BadSprite{"PastTop", Rect(0, 1, 64, 32), 100.0f},
                                         BadSprite{"NegativeCorner", Rect(-1, 0, 10, 10), 100.0f},
                                         BadSprite{"Empty", Rect(0, 0, 0, 10), 100.0f},
                                         BadSprite{"ZeroPixelsPerUnit", Rect(0, 0, 64, 32), 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, NoTextureGivesNull)
{
    // The rectangle is a valid one, so the missing texture alone is the cause.
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), Engine::Vector2(0.5f, 0.5f)), nullptr);
}

}  // namespace
