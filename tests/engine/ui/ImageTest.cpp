/*
 * Checks an image's fill amount, the sizes it takes from its sprite and its ray test against
 * transparent pixels. The fixture puts one image on a canvas and prepares a texture two pixels
 * wide, from which the tests make their sprites. Only the ray test needs a stepped frame, as it
 * works with screen positions.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Screen.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

class ImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A square screen of known size puts the middle of the canvas, and so the image, at (500,
        // 500).
        Engine::Screen::SetResolution(1000, 1000);
        // Left half opaque, right half clear.
        texture->SetPixel(0, 0, Engine::Color(1, 1, 1, 1));
        texture->SetPixel(1, 0, Engine::Color(1, 1, 1, 0));
        texture->Apply();
    }

    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::Image& image = canvasObject.CreateChild("Image").AddComponent<Engine::Image>();
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(2, 1);
};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne)
{
    // NaN compares false with both bounds, so it needs a row of its own; it must end as 0.
    const struct {
        float input;
        float expected;
    } rows[] = {{-0.5f, 0.0f}, {0.4f, 0.4f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& row : rows) {
        image.SetFillAmount(row.input);
        EXPECT_FLOAT_EQ(image.fillAmount(), row.expected) << row.input;
    }
}

TEST_F(ImageTest, NativeSizeIsTheSpriteInCanvasUnits)
{
    image.sprite = Engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 50.0f);
    image.SetNativeSize();
    // 50 sprite pixels per unit against the canvas's 100: each pixel is two canvas units.
    EXPECT_EQ(image.rectTransform().sizeDelta(), Engine::Vector2(4, 2));
    EXPECT_FLOAT_EQ(image.preferredWidth(), 4);

    image.type = Engine::ImageType::Sliced;
    // One border pixel at two canvas units each gives the preferred width of 2.
    image.sprite->border = {1, 0, 0, 0};
    EXPECT_FLOAT_EQ(image.preferredWidth(), 2);  // only the border must fit
}

TEST_F(ImageTest, AnAlphaThresholdLetsRaysThroughClearPixels)
{
    image.sprite = Engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f});
    image.rectTransform().SetSizeDelta({200, 100});  // x 400..600 on the screen
    engine.Step();
    EXPECT_TRUE(image.Raycast({550, 500}, nullptr));  // no threshold: the whole rectangle
    // Lies between the two alphas: x 450 falls on the opaque pixel and 550 on the clear one.
    image.alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(image.Raycast({450, 500}, nullptr));
    EXPECT_FALSE(image.Raycast({550, 500}, nullptr));
}

}  // namespace
