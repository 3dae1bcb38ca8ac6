/*
 * Renders a single UI image offscreen through UiPass and checks what the painter counted, not the
 * pixels it produced. The fixture prepares the GL target, the caches and the screen size. The
 * parameterised test then builds the canvas, applies the case's change, steps the engine and
 * draws. Gathering comes after the step and before the overlay is drawn, and the counters are read
 * last. The expected counts follow from how the image is cut into rectangles of two triangles.
 */
#include "engine/render/internal/UiPass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/GlPainter.h"
#include "engine/render/internal/GlTextureCache.h"
#include "engine/render/internal/TextTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Screen.h"
#include "tests/engine/render/internal/OffscreenGl.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestSprites.h"

namespace {

using namespace Engine::internal;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// One image of 160 x 60 at the centre of an overlay canvas, set up by `setUp`.
struct PieceCase {
    // Becomes the test name suffix through the generator at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    std::function<void(Engine::Image&)> setUp;
    int blended;    // triangles drawn with blending
    int unblended;  // triangles drawn without
    bool multisampled;
};

class UiPassTest : public testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so Draw never runs with null
        // caches.
        ASSERT_TRUE(gl.Make(kWidth, kHeight)) << gl.error;
        textures = std::make_unique<GlTextureCache>();
        texts = std::make_unique<TextTextureCache>();
        Engine::Screen::SetResolution(kWidth, kHeight);  // the overlay canvas's size
    }

    // Draw the canvases over a black clear, as the frame renderer draws its overlay.
    void Draw()
    {
        UiPass pass;
        // Gathers what the scene holds at this moment, so the canvas and its image must already
        // exist and be configured.
        pass.Gather();
        gl.painter->Begin(*gl.target);
        const Engine::Color black = Engine::Color::black;
        gl.painter->Clear(Engine::Rect(0, 0, kWidth, kHeight), &black);
        gl.painter->StartOverlay();
        UiContext ui{*gl.painter, *textures, *texts, fonts};
        pass.DrawOverlay(ui);
        gl.painter->End(false);
    }

    Engine::TestEngine engine;
    // Declared before the caches because members are destroyed in reverse order: the caches go
    // while the GL objects still exist.
    OffscreenGl gl;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<TextTextureCache> texts;
    FontLibrary fonts;
};

TEST_P(UiPassTest, OnlyTranslucentPiecesBlendAndOnlyTurnedGraphicsAreMultisampled)
{
    Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("Canvas").gameObject();
    Engine::Image& image = Engine::UiKit::AddImage(canvas, "Image");
    Engine::UiKit::Place(image, Engine::UiKit::Anchor::MiddleCenter, Engine::Vector2(160, 60));
    GetParam().setUp(image);
    // Runs after setUp so that the frame drawn below reflects the case's changes.
    engine.Step();
    Draw();
    EXPECT_EQ(gl.painter->blendedTriangles(), GetParam().blended);
    EXPECT_EQ(gl.painter->unblendedTriangles(), GetParam().unblended);
    EXPECT_EQ(gl.painter->multisampled(), GetParam().multisampled);
}

// Turns the image into nine pieces, 18 triangles in all: four corners make 8, and the four edges
// plus the middle make 10.
void Sliced(Engine::Image& image)
{
    // Rounded 12 deep, with the border at the rounding: only the four corners hold translucent texels.
    image.sprite = Engine::RoundedSprite(48, 12);
    image.type = Engine::ImageType::Sliced;
}

// The plain image is one rectangle, so its 2 triangles move from unblended to blended when its
// alpha drops to 0.5. The sliced panel splits 8 to 10, since only its corners need blending.
INSTANTIATE_TEST_SUITE_P(Cases, UiPassTest,
                         testing::Values(PieceCase{"OpaqueFill", [](Engine::Image&) {}, 0, 2, false},
                                         PieceCase{"TranslucentFill",
                                                   [](Engine::Image& image) { image.color.a = 0.5f; }, 2, 0, false},
                                         PieceCase{"RoundedSlicedPanel", Sliced, 8, 10, false},
                                         PieceCase{"RoundedSlicedPanelTranslucent",
                                                   [](Engine::Image& image) {
                                                       Sliced(image);
                                                       // A tint below full alpha makes the edges and middle
                                                       // translucent too, so all 18 triangles blend.
                                                       image.color.a = 0.9f;
                                                   },
                                                   18, 0, false},
                                         PieceCase{"TurnedPanel",
                                                   [](Engine::Image& image) {
                                                       Sliced(image);
                                                       // A turn of 10 degrees takes the edges off the pixel
                                                       // grid. The blending split stays 8 to 10 and only
                                                       // the multisampling flag changes.
                                                       image.transform().SetLocalEulerAngles(Engine::Vector3(0, 0, 10));
                                                   },
                                                   8, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
