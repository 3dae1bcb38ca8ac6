/*
 * Renders small scenes into an offscreen target and compares single pixels or pixel counts with
 * colours and areas worked out from the layout. The base fixture opens a 160 x 120 target and an
 * orthographic camera, and derived fixtures add canvases, masks and parameters. A test builds
 * objects, steps the engine and then reads pixels back, either from the renderer or from a saved
 * PNG; both count rows from the bottom. Later tests draw whole phone screens at full size, check
 * the failure without a display driver, and open a real window.
 */
#include "engine/render/FrameRenderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/TextRasterizer.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/Screen.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScreens.h"
#include "tests/support/TestSprites.h"

namespace {

using Engine::Camera;
using Engine::CameraClearFlags;
using Engine::Color;
using Engine::Color32;
using Engine::FrameRenderer;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// At ten pixels per unit the view is 16 x 12 world units, from -8 to 8 and from -6 to 6. Many
// probe positions below are worked out from these two numbers.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The main camera is orthographic, 12 world units high over 120 pixels: 10 pixels per unit, origin at the centre.
constexpr float kPixelsPerUnit = 10.0f;

// Background and card share no colour channel, so a blend of the two is easy to tell from either.
const Color kBackground(0.0f, 0.0f, 1.0f);
const Color kCardColor(1.0f, 0.0f, 0.0f);

// A PNG read back from disk, origin at the bottom left like the screen.
class Picture {
public:
    // On any failure the picture stays empty instead of throwing, so callers ask loaded() before
    // they read a pixel.
    explicit Picture(const std::filesystem::path& path)
    {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (loaded == nullptr) return;
        // Brings whatever layout the PNG was loaded in to four bytes in the order red, green,
        // blue, alpha, which the byte offsets in the loop below depend on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) return;
        width = rgba->w;
        height = rgba->h;
        for (int row = 0; row < height; ++row) {
            // Steps by pitch and not by width * 4, because SDL may pad the end of a row.
            const auto* line =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
            for (int x = 0; x < width; ++x)
                pixels.emplace_back(line[x * 4], line[x * 4 + 1], line[x * 4 + 2], line[x * 4 + 3]);
        }
        SDL_FreeSurface(rgba);
    }

    [[nodiscard]] bool loaded() const { return !pixels.empty(); }
    // The pixels are stored with the top row first, so y is turned over: in a picture 120 high, y
    // = 5 reads stored row 114. There is no range check, so the picture must be loaded and the
    // point inside it.
    [[nodiscard]] Color32 At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(height - 1 - y) * width + x];
    }

    int width = 0;
    int height = 0;

private:
    // Rows follow each other without padding, in the file's order.
    std::vector<Color32> pixels;
};

// Allows a difference of 3 out of 255 per channel for rounding in blending and filtering. Alpha is
// not compared.
bool Near(Color32 actual, const Color& expected)
{
    const Color32 want = Color32::FromColor(expected);
    return std::abs(actual.r - want.r) <= 3 && std::abs(actual.g - want.g) <= 3 && std::abs(actual.b - want.b) <= 3;
}

// Returns an AssertionResult, so a failed expectation prints both colours, while loops can still
// use it as a plain yes or no. A position without a pixel counts as a failure.
testing::AssertionResult PixelIs(std::optional<Color32> actual, const Color& expected)
{
    if (!actual) return testing::AssertionFailure() << "no pixel";
    if (Near(*actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << *actual << ", expected " << Color32::FromColor(expected);
}

// With the same colour in all 16 texels, neither filtering nor texture coordinates can change what
// a card shows.
std::shared_ptr<Engine::Texture2D> SolidTexture(const Color& color)
{
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, color);
    texture->Apply();
    return texture;
}

class FrameRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the first frame, so the step at the end of this method already has a target
        // to draw into. The assertion ends the set-up if there is none.
        ASSERT_TRUE(FrameRenderer::EnableOffscreen(kWidth, kHeight));
        cameraObject.tag = "MainCamera";
        cameraObject.transform().SetPosition(Vector3(0, 0, -10));
        camera.orthographic = true;
        // This is half the height of the view: 6 units up and 6 down make the 12 units that fill
        // 120 pixels.
        camera.orthographicSize = 6.0f;
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = kBackground;
        engine.Step();  // the camera is enabled from the next frame on
    }

    // A card: a quad of `size` world units textured in one colour, facing the camera.
    GameObject& AddCard(const std::string& name, Vector2 size, const Color& color, Vector3 position = Vector3())
    {
        GameObject& card = engine.CreateObject(name);
        card.transform().SetPosition(position);
        card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(size);
        // Each card gets a material of its own, so a test can change its texture, colour or queue
        // through sharedMaterial() without touching other cards.
        auto material = std::make_shared<Engine::Material>();
        material->SetMainTexture(SolidTexture(color));
        card.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        return card;
    }

    // Screen pixel of a world point seen by the main camera.
    static int PixelX(float worldX) { return static_cast<int>(kWidth / 2 + worldX * kPixelsPerUnit); }
    // Whole-pixel results come from dropping the fraction: a world height of -4 gives 60 - 40 =
    // 20. The result may lie outside the target, where ReadPixel returns nothing.
    static int PixelY(float worldY) { return static_cast<int>(kHeight / 2 + worldY * kPixelsPerUnit); }

    Engine::TestEngine engine;
    // The declaration order matters: the engine makes the object and the object makes the camera,
    // and members are initialised from top to bottom.
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
};

TEST_F(FrameRendererTest, ScreenshotShowsTheCardsTextureOverTheBackground)
{
    // The card covers pixels x 60..100 and y 30..90. The probes at 1.5 and 2.5 units to the right
    // fall on x 95 and 105, five pixels to either side of its edge.
    AddCard("Card", Vector2(4, 6), kCardColor);
    engine.Step();
    const std::filesystem::path file = engine.DataFolder() / "frame.png";
    ASSERT_TRUE(FrameRenderer::Screenshot(file));

    const Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    EXPECT_TRUE(Near(picture.At(PixelX(0), PixelY(0)), kCardColor));
    EXPECT_TRUE(Near(picture.At(PixelX(1.5f), PixelY(2.5f)), kCardColor));  // the card's upper right, not mirrored
    EXPECT_TRUE(Near(picture.At(PixelX(2.5f), PixelY(0)), kBackground));    // just right of it
    EXPECT_TRUE(Near(picture.At(PixelX(0), PixelY(3.5f)), kBackground));    // just above it
    EXPECT_TRUE(Near(picture.At(5, 5), kBackground));
}

TEST_F(FrameRendererTest, ReadPixelCountsRowsFromTheBottom)
{
    // This card fills rows 90 to 110. If rows were counted from the top, it would show up at rows
    // 10 to 30, exactly where the second probe expects background.
    AddCard("High card", Vector2(2, 2), kCardColor, Vector3(0, 4, 0));
    FrameRenderer::RenderFrame();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(0), PixelY(4)), kCardColor));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(0), PixelY(-4)), kBackground));
    // One column past the right edge and one row below the bottom: such positions give no value
    // and are not clamped to the nearest pixel.
    EXPECT_FALSE(FrameRenderer::ReadPixel(kWidth, 0).has_value());
    EXPECT_FALSE(FrameRenderer::ReadPixel(0, -1).has_value());
}

// What keeps a card from being drawn, each on its own.
struct VisibilityCase {
    const char* name;
    bool perspective;
    float yawDegrees;  // 180 turns the card's back to the camera
    int layer;         // 31 is off the camera's mask below
    bool rendererEnabled;
    // Places the card at z = -20, ten units behind the camera at -10.
    bool behindCamera;
    bool visible;
};

class FrameRendererVisibilityTest : public FrameRendererTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(FrameRendererVisibilityTest, DrawsOnlyFrontFacesOnTheMaskInFrontOfTheCamera)
{
    const VisibilityCase& row = GetParam();
    camera.orthographic = !row.perspective;
    // Admits every layer except 31, the layer that one of the rows puts its card on.
    camera.cullingMask = ~(1 << 31);
    GameObject& card = AddCard("Card", Vector2(4, 6), kCardColor, Vector3(0, 0, row.behindCamera ? -20.0f : 0.0f));
    card.transform().SetEulerAngles(Vector3(0, row.yawDegrees, 0));
    card.layer = row.layer;
    card.GetComponent<Engine::MeshRenderer>()->enabled = row.rendererEnabled;
    engine.Step();
    FrameRenderer::RenderFrame();
    // The card is centred in the view whenever it is drawn, so this one pixel decides between card
    // and background.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(kWidth / 2, kHeight / 2), row.visible ? kCardColor : kBackground));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererVisibilityTest,
                         testing::Values(VisibilityCase{"Front", false, 0, 0, true, false, true},
                                         VisibilityCase{"FrontInPerspective", true, 0, 0, true, false, true},
                                         VisibilityCase{"TurnedAway", false, 180, 0, true, false, false},
                                         VisibilityCase{"TurnedAwayInPerspective", true, 180, 0, true, false, false},
                                         VisibilityCase{"OffTheCullingMask", false, 0, 31, true, false, false},
                                         VisibilityCase{"RendererDisabled", false, 0, 0, false, false, false},
                                         VisibilityCase{"BehindThePerspectiveCamera", true, 0, 0, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererTest, NearerCardsCoverFartherOnesWhateverTheirOrder)
{
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near card made first" : "far card made first");
        // The near card reaches one unit from the centre and the far one three. The centre pixel
        // shows which lies on top, and the pixel at two units proves that the far card was drawn
        // at all.
        const Color nearColor(0.0f, 1.0f, 0.0f);
        auto addNear = [&] { return &AddCard("Near", Vector2(2, 2), nearColor, Vector3(0, 0, -2)); };
        auto addFar = [&] { return &AddCard("Far", Vector2(6, 6), kCardColor, Vector3(0, 0, 2)); };
        // The lambdas create their card only when called, so these two lines alone settle which
        // card is made first.
        GameObject* first = nearFirst ? addNear() : addFar();
        GameObject* second = nearFirst ? addFar() : addNear();
        engine.Step();
        FrameRenderer::RenderFrame();
        EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(0), PixelY(0)), nearColor));
        EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(2), PixelY(0)), kCardColor));
        // Clears both cards away before the second round, which would otherwise still contain the
        // pair made in the other order.
        Engine::DestroyImmediate(*first);
        Engine::DestroyImmediate(*second);
    }
}

TEST_F(FrameRendererTest, BoxShowsOnlyItsFacesTowardTheCamera)
{
    GameObject& box = engine.CreateObject("Box");
    box.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Box(Vector3(4, 4, 4));
    // A texture that is red on its left half and green on its right: every face shows both halves.
    auto texture = std::make_shared<Engine::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, x < 8 ? kCardColor : Color(0, 1, 0));
    texture->Apply();
    // Keeps the boundary between the two halves hard, so no in-between colours arise near the
    // middle of a face.
    texture->filterMode = Engine::FilterMode::Point;
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(texture);
    box.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    engine.Step();
    FrameRenderer::RenderFrame();
    // Seen from the front, the front face is drawn last: its left half on the left, as the texture has it.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(-1.5f), PixelY(0)), kCardColor));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(1.5f), PixelY(0)), Color(0, 1, 0)));
}

TEST_F(FrameRendererTest, HigherCameraDrawsOverItsViewportOnly)
{
    AddCard("Card", Vector2(4, 6), kCardColor);
    GameObject& overlayObject = engine.CreateObject("Right camera");
    Camera& right = overlayObject.AddComponent<Camera>();
    // The camera with the greater depth draws later, so its clear colour lands over what the main
    // camera has drawn.
    right.depth = 1;
    // The viewport is given in fractions of the screen; this one is the right half, x 80..160.
    right.rect = Engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
    right.clearFlags = CameraClearFlags::SolidColor;
    right.backgroundColor = Color(1, 1, 0);
    // An empty mask leaves this camera nothing to draw but its clear colour. Yellow over the
    // card's right half, with the left half still red, shows that the clear stays inside the
    // viewport.
    right.cullingMask = 0;
    engine.Step();
    FrameRenderer::RenderFrame();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(-1), PixelY(0)), kCardColor));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(1), PixelY(0)), Color(1, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(5, 5), kBackground));
}

TEST_F(FrameRendererTest, CameraWithATargetTextureFillsItAndTheScreenShowsIt)
{
    // A second camera sees only a green card on layer 8 and draws it into a texture; the main camera's card
    // wears that texture.
    const Color green(0, 1, 0);
    // Stands 100 units to the side, well outside the main camera's 16 unit view, and its layer is
    // masked out there as well. Green on the screen can therefore come only through the texture.
    GameObject& hidden = AddCard("Green card", Vector2(40, 40), green, Vector3(100, 0, 0));
    hidden.layer = 8;
    camera.cullingMask = ~(1 << 8);
    auto target = std::make_shared<Engine::RenderTexture>(16, 16);
    GameObject& textureCameraObject = engine.CreateObject("Texture camera");
    textureCameraObject.transform().SetPosition(Vector3(100, 0, -10));
    Camera& textureCamera = textureCameraObject.AddComponent<Camera>();
    textureCamera.targetTexture = target;
    textureCamera.cullingMask = 1 << 8;
    textureCamera.clearFlags = CameraClearFlags::SolidColor;
    // Transparent white differs from opaque green in several channels, so a texel that was merely
    // cleared fails the exact comparison below.
    textureCamera.backgroundColor = Color(1, 1, 1, 0);

    GameObject& card = AddCard("Card", Vector2(4, 6), kCardColor);
    // Replaces the red texture on this card's own material, so a red centre would mean that the
    // target was not picked up.
    card.GetComponent<Engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(target);
    engine.Step();
    FrameRenderer::RenderFrame();

    ASSERT_TRUE(target->IsCreated());
    // Two opposite corners and a point between them show that the card fills the target from edge
    // to edge.
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(15, 15), std::pair(8, 3)})
        EXPECT_EQ(target->GetPixel(x, y), Color32(0, 255, 0, 255)) << x << ", " << y;
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(0), PixelY(0)), green));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(5, 5), kBackground));
}

TEST_F(FrameRendererTest, TheRenderStepDrawsEveryFrameUntilDisabled)
{
    engine.Step();
    // RenderFrame is not called in this test: the step itself has to draw, both here and after the
    // colour change.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(5, 5), kBackground));
    camera.backgroundColor = Color(1, 1, 0);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(5, 5), Color(1, 1, 0)));
    FrameRenderer::Disable();
    EXPECT_FALSE(FrameRenderer::enabled());
    // Once the renderer is disabled there is no target left, so even a position that was valid
    // before gives no value.
    EXPECT_FALSE(FrameRenderer::ReadPixel(5, 5).has_value());
    engine.Step();  // no system left to draw
}

TEST_F(FrameRendererTest, OffscreenTargetAndScreenShareTheirSize)
{
    EXPECT_EQ(Engine::Screen::width(), kWidth);
    EXPECT_EQ(Engine::Screen::height(), kHeight);
    // The size changes while the target is in use, and the target has to follow by the next frame.
    // Pixel (79, 59) is then the last one inside, and column 80 is already outside.
    Engine::Screen::SetResolution(80, 60);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(79, 59), kBackground));
    EXPECT_FALSE(FrameRenderer::ReadPixel(80, 10).has_value());
}

TEST_F(FrameRendererTest, ScreenshotWithoutATargetDrawsOnceAtTheScreensSize)
{
    FrameRenderer::Disable();
    // Set after the renderer is gone, so the picture's size can only come from the screen and not
    // from the old 160 x 120 target.
    Engine::Screen::SetResolution(64, 48);
    const std::filesystem::path file = engine.DataFolder() / "once.png";
    ASSERT_TRUE(FrameRenderer::Screenshot(file));
    // The screenshot must not leave the renderer switched on behind the caller's back.
    EXPECT_FALSE(FrameRenderer::enabled());
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 48);
    EXPECT_TRUE(Near(picture.At(1, 1), kBackground));
}

TEST_F(FrameRendererTest, ScreenshotIntoAMissingFolderFailsWithAnError)
{
    // The folder is not created on the way: the call reports failure and logs exactly one error.
    EXPECT_FALSE(FrameRenderer::Screenshot(engine.DataFolder() / "no such folder" / "frame.png"));
    const auto errors = engine.Log().Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("FrameRenderer: cannot write the screenshot ")) << errors[0];
}

// A texture of `width` x `height` whose texel (x, y) is `color(x, y)`, set in one call (large textures too).
template <class ColorOf>
std::shared_ptr<Engine::Texture2D> PaintedTexture(int width, int height, Engine::FilterMode filter, ColorOf color)
{
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    std::vector<Color32> texels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels[static_cast<std::size_t>(y) * width + x] = color(x, y);
    // Handing over the whole array avoids one SetPixel call per texel, of which a 4096 x 4096
    // texture would need some 16.8 million.
    texture->SetPixels32(texels);
    texture->Apply();
    texture->filterMode = filter;
    return texture;
}

// The screen pixel of a world point seen by `camera`.
std::pair<int, int> ScreenPixel(const Camera& camera, const Vector3& point)
{
    // The point's depth is dropped. Screen points have their origin at the bottom left as
    // ReadPixel does, so the result can be passed on directly.
    const Vector3 screen = camera.WorldToScreenPoint(point);
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

TEST_F(FrameRendererTest, CardOnTheFarHalfOfATableShowsUnderAPerspectiveCamera)
{
    // Looking down at a table from its near edge: the far card's centre lies beyond the table's.
    camera.orthographic = false;
    cameraObject.transform().SetPosition(Vector3(0, 5, -8));
    cameraObject.transform().SetEulerAngles(Vector3(35, 0, 0));
    const Color tableColor(0, 0.6f, 0);
    GameObject& table = AddCard("Table", Vector2(10, 10), tableColor);
    table.transform().SetEulerAngles(Vector3(90, 0, 0));  // facing up
    // Lies 0.02 above the table so that the two surfaces do not share a depth. Its centre is about
    // 12.1 units from the camera and the table's about 9.4, so drawing whole objects from far to
    // near would put the table over it.
    GameObject& far = AddCard("Far card", Vector2(1.5f, 2), kCardColor, Vector3(0, 0.02f, 3));
    far.transform().SetEulerAngles(Vector3(90, 0, 0));
    // This card is nearer than the table's centre, at about 7.1 units, and so covers the opposite
    // case.
    GameObject& near = AddCard("Near card", Vector2(1.5f, 2), Color(1, 1, 0), Vector3(0, 0.02f, -3));
    near.transform().SetEulerAngles(Vector3(90, 0, 0));
    engine.Step();
    FrameRenderer::RenderFrame();
    const auto [farX, farY] = ScreenPixel(camera, Vector3(0, 0.02f, 3));
    const auto [nearX, nearY] = ScreenPixel(camera, Vector3(0, 0.02f, -3));
    // Three units to the side is clear of both cards, which reach only 0.75 from the middle.
    const auto [tableX, tableY] = ScreenPixel(camera, Vector3(3, 0, 0));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(farX, farY), kCardColor));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(nearX, nearY), Color(1, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(tableX, tableY), tableColor));
}

TEST_F(FrameRendererTest, CentreOfATiltedQuadShowsTheTexturesCentre)
{
    // A band across the middle of the texture (rows 7 and 8 of 16) and red elsewhere. Tilted so that its far edge
    // is twice as far as its near one, an interpolation that ignores depth would show a third of the way up at the
    // quad's centre instead of half.
    camera.orthographic = false;
    const Color band(0, 1, 0);
    auto texture = PaintedTexture(16, 16, Engine::FilterMode::Point,
                                  [&](int, int y) { return Color32::FromColor(y == 7 || y == 8 ? band : kCardColor); });
    // The card is made with a white texture, which the next line replaces with the banded one.
    GameObject& quad = AddCard("Tilted", Vector2(8, 8), Color::white, Vector3(0, 0, 0));
    quad.GetComponent<Engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
    quad.transform().SetPosition(Vector3(0, 0, 4));
    quad.transform().SetEulerAngles(Vector3(-60, 0, 0));  // the top edge leans away from the camera
    engine.Step();
    FrameRenderer::RenderFrame();
    // The quad's own centre is projected, so the test does not have to know where perspective puts
    // it on the screen.
    const auto [x, y] = ScreenPixel(camera, quad.transform().position());
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(x, y), band));
    // A quarter of the way up the quad, still below the band.
    const auto [lowX, lowY] = ScreenPixel(camera, quad.transform().TransformPoint(Vector3(0, -2, 0)));
    // The quad runs from -4 to 4, so a local height of -2 is a quarter of the way up: texel row 4,
    // three rows below the band.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(lowX, lowY), kCardColor));
}

struct FilterCase {
    const char* name;
    Engine::FilterMode filter;
    bool blended;  // the boundary between a black and a white texel shows grey
};

class FrameRendererFilterTest : public FrameRendererTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(FrameRendererFilterTest, MagnifiedTextureShowsInBetweenValuesOnlyWhenFiltered)
{
    // Two texels, black and white, stretched over a 8 x 4 world unit card (80 x 40 pixels).
    auto texture = PaintedTexture(2, 1, GetParam().filter, [](int x, int) {
        return x == 0 ? Color32(0, 0, 0, 255) : Color32(255, 255, 255, 255);
    });
    // With a repeating texture, filtering would mix the black and white ends at the card's outer
    // edges and spoil the two probes at the end.
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    GameObject& card = AddCard("Card", Vector2(8, 4), Color::white);
    card.GetComponent<Engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
    engine.Step();
    FrameRenderer::RenderFrame();
    int between = 0;
    // Leaves out the outermost pixels on either side, where the card's edge meets the background.
    for (int x = PixelX(-4) + 1; x < PixelX(4) - 1; ++x) {
        const std::optional<Color32> pixel = FrameRenderer::ReadPixel(x, PixelY(0));
        ASSERT_TRUE(pixel.has_value());
        // A filtered ramp runs between the two texel centres, from a quarter to three quarters of
        // the card, which is 40 pixels. Some 33 of those fall between these limits, so asking for
        // more than 20 leaves room.
        between += pixel->r > 20 && pixel->r < 235 ? 1 : 0;
    }
    if (GetParam().blended)
        EXPECT_GT(between, 20) << "a ramp across the middle";
    else
        EXPECT_EQ(between, 0);
    // Pixel 41, just inside the left edge and beyond the first texel's centre, where even a
    // filtered texture is still plain black.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(-3.9f), PixelY(0)), Color::black));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(3.9f), PixelY(0)), Color::white));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererFilterTest,
                         testing::Values(FilterCase{"Point", Engine::FilterMode::Point, false},
                                         FilterCase{"Bilinear", Engine::FilterMode::Bilinear, true},
                                         FilterCase{"Trilinear", Engine::FilterMode::Trilinear, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A half transparent card and an opaque one, one in front of the other, made in either order.
struct QueueCase {
    const char* name;
    // In front means z = -2 and behind means z = 2; the opaque card stays at 0.
    bool transparentInFront;
    bool transparentMadeFirst;
    Color expected;
};

class FrameRendererQueueTest : public FrameRendererTest, public testing::WithParamInterface<QueueCase> {};

// Reads the one pixel where both cards overlap. In front, the glass has to be blended after the
// opaque card even when it was made first; behind, the opaque card has to hide it completely.
TEST_P(FrameRendererQueueTest, TransparentQueueBlendsOverOpaqueOnlyWhereItIsNearer)
{
    const QueueCase& row = GetParam();
    camera.orthographic = false;
    const auto addTransparent = [&] {
        GameObject& card =
            AddCard("Glass", Vector2(3, 3), Color::white, Vector3(0, 0, row.transparentInFront ? -2 : 2));
        const auto material = card.GetComponent<Engine::MeshRenderer>()->sharedMaterial();
        // Half of green over red gives (0.5, 0.5, 0), the colour expected in the rows with the
        // glass in front.
        material->SetColor(Color(0, 1, 0, 0.5f));
        material->renderQueue = 3000;
    };
    const auto addOpaque = [&] { AddCard("Card", Vector2(6, 6), kCardColor, Vector3(0, 0, 0)); };
    if (row.transparentMadeFirst) {
        addTransparent();
        addOpaque();
    } else {
        addOpaque();
        addTransparent();
    }
    engine.Step();
    FrameRenderer::RenderFrame();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(kWidth / 2, kHeight / 2), row.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererQueueTest,
                         testing::Values(QueueCase{"InFrontMadeFirst", true, true, Color(0.5f, 0.5f, 0)},
                                         QueueCase{"InFrontMadeLast", true, false, Color(0.5f, 0.5f, 0)},
                                         QueueCase{"BehindMadeFirst", false, true, kCardColor},
                                         QueueCase{"BehindMadeLast", false, false, kCardColor}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererTest, LargeTextureCoversTheScreen)
{
    // 4096 x 4096 texels: red on the left half, green on the right, on a quad larger than the view.
    auto texture = PaintedTexture(4096, 4096, Engine::FilterMode::Bilinear, [](int x, int) {
        return x < 2048 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
    });
    // The quad is 20 x 16 units against a view of 16 x 12, so its edges stay out of sight and no
    // background should show.
    GameObject& quad = AddCard("Backdrop", Vector2(20, 16), Color::white);
    quad.GetComponent<Engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
    engine.Step();
    FrameRenderer::RenderFrame();
    // The texture's halves meet at the screen's middle column, so probes near two opposite corners
    // of the screen lie well inside one half each.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(10, 10), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(kWidth - 10, kHeight - 10), Color(0, 1, 0)));
}

// User interface over the world: an overlay canvas of the screen's size (160 x 120 canvas units = pixels).
class FrameRendererUiTest : public FrameRendererTest {
protected:
    // Gives the canvas an object of its own. Several canvases may be added; where they overlap,
    // sortingOrder decides.
    Engine::Canvas& AddCanvas(const std::string& name, int sortingOrder)
    {
        GameObject& object = engine.CreateObject(name);
        Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A child of `parent` centred `offset` from the parent's centre, `size` canvas units large.
    static Engine::RectTransform& AddRect(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size)
    {
        GameObject& child = parent.CreateChild(name);
        auto& rect = child.AddComponent<Engine::RectTransform>();
        // The size delta is the whole size here because the anchors keep their default, a single
        // point at the parent's centre. With stretched anchors it would be added to the parent's
        // size.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return rect;
    }

    static Engine::Image& AddImage(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size,
                                   const Color& color)
    {
        // The Image goes on the same object as the rectangle just made, so further children can be
        // added through image.gameObject().
        auto& image = AddRect(parent, name, offset, size).gameObject().AddComponent<Engine::Image>();
        image.color = color;
        return image;
    }

    // Count the pixels in [x0, x1) x [y0, y1) close to `color`.
    static int CountPixels(int x0, int y0, int x1, int y1, const Color& color)
    {
        // Reads pixel by pixel, and positions outside the target never count because PixelIs fails
        // without a value. The tolerance of Near applies, so half covered edge pixels are left
        // out.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += PixelIs(FrameRenderer::ReadPixel(x, y), color) ? 1 : 0;
        return count;
    }
};

// Where a world-space canvas stands against a card in the world, in world units along the camera's view (the card is
// at 0; the camera at -10 looks along +z).
struct WorldCanvasCase {
    const char* name;
    // The camera looks along +z, so a negative value is nearer to it than the card and a positive
    // one farther.
    float canvasZ;
    bool seen;
};

class FrameRendererWorldCanvasTest : public FrameRendererUiTest, public testing::WithParamInterface<WorldCanvasCase> {};

TEST_P(FrameRendererWorldCanvasTest, AWorldCanvasIsHiddenWhereTheWorldStandsInFrontOfIt)
{
    AddCard("Card", Vector2(4, 4), kCardColor);
    Engine::Canvas& world = AddCanvas("World", 0);
    world.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = world.rectTransform();
    rect.SetSizeDelta(Vector2(20, 20));  // 2 x 2 world units at a tenth of a unit each
    rect.SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    rect.SetPosition(Vector3(0, 0, GetParam().canvasZ));
    const Color green(0.0f, 1.0f, 0.0f);
    AddImage(world.gameObject(), "Badge", Vector2(), Vector2(20, 20), green);
    // An overlay canvas covers the world wherever it stands.
    AddImage(AddCanvas("Overlay", 0).gameObject(), "Corner", Vector2(0, -5), Vector2(10, 10), Color(1, 1, 0));
    engine.Step();
    FrameRenderer::RenderFrame();

    // This is pixel (85, 65): inside the badge, which covers x 70..90 and y 50..70, but above the
    // yellow overlay square, which ends at y 60.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(0.5f), PixelY(0.5f)), GetParam().seen ? green : kCardColor));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(PixelX(1.5f), PixelY(1.5f)), kCardColor));  // beside the badge
    // Yellow is expected for both depths, since an overlay takes no part in the world's depth.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(kWidth / 2, kHeight / 2 - 5), Color(1, 1, 0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererWorldCanvasTest,
                         testing::Values(WorldCanvasCase{"InFrontOfTheCard", -0.5f, true},
                                         WorldCanvasCase{"BehindTheCard", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererUiTest, ButtonAndTextDrawOverTheCard)
{
    // The card covers pixels x 60..100, y 30..90; the button covers x 60..100, y 35..55 of it.
    AddCard("Card", Vector2(4, 6), kCardColor);
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    const Color buttonColor(0.0f, 1.0f, 0.0f);
    // The centre lies 15 below the middle of the screen, at y 45, so the button leaves card
    // visible both above and below it.
    AddImage(canvas.gameObject(), "Button", Vector2(0, -15), Vector2(40, 20), buttonColor);
    // A label over the background at the top left: x 5..135, y 95..117, on one line.
    auto& label = AddRect(canvas.gameObject(), "Label", Vector2(-10, 46), Vector2(130, 22))
                      .gameObject()
                      .AddComponent<Engine::Text>();
    label.text = "Hello <b>cards</b>";
    label.fontSize = 16;
    label.color = Color::white;
    // Keeps the text on one line, because the pixel checks below rely on a single row of letters.
    label.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    engine.Step();

    const std::filesystem::path file = engine.DataFolder() / "scene.png";
    ASSERT_TRUE(FrameRenderer::Screenshot(file));
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(Near(picture.At(80, 45), buttonColor));
    EXPECT_TRUE(Near(picture.At(80, 75), kCardColor));  // above the button
    EXPECT_TRUE(Near(picture.At(80, 32), kCardColor));  // below it
    EXPECT_TRUE(Near(picture.At(120, 45), kBackground));
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Counts fully white pixels only. The smoothed rims of the letters are blends with
            // blue and fall outside the tolerance.
            const bool white = Near(picture.At(x, y), Color::white);
            // The label is centred at (70, 106) and is 130 x 22 large, which gives these bounds.
            const bool inRect = x >= 5 && x < 135 && y >= 95 && y < 117;
            (inRect ? inside : outside) += white ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 30);  // the letters
    EXPECT_EQ(outside, 0);
    // The tags are not drawn: the text ends well before the rectangle's end, which literal tags would pass.
    EXPECT_EQ(CountPixels(110, 95, 160, 117, Color::white), 0);
}

TEST_F(FrameRendererUiTest, TextInAFontOfABoldFaceDrawsBold)
{
    // Three labels of one line on the background: x 5..155 at y 90..110, 60..80 and 30..50.
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    // Returns the label by reference, so style and font can be changed before the first frame lays
    // it out.
    auto addLabel = [&canvas](const char* name, float y) -> Engine::Text& {
        auto& label = AddRect(canvas.gameObject(), name, Vector2(0, y), Vector2(150, 20))
                          .gameObject()
                          .AddComponent<Engine::Text>();
        label.text = "WWW mmm";
        label.fontSize = 16;
        label.color = Color::white;
        label.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
        return label;
    };
    addLabel("Regular", 40);
    addLabel("BoldStyle", 10).fontStyle = Engine::FontStyle::Bold;
    Engine::Text& boldFace = addLabel("BoldFace", -20);
    // Reads a font file of the system, so the machine needs the DejaVu fonts installed; the
    // assertion below stops the test if loading gave nothing.
    boldFace.font = Engine::Font::Load("CardValueShiny", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_NE(boldFace.font, nullptr);
    engine.Step();
    FrameRenderer::RenderFrame();
    const int regular = CountPixels(5, 90, 155, 110, Color::white);
    const int boldStyle = CountPixels(5, 60, 155, 80, Color::white);
    const int bold = CountPixels(5, 30, 155, 50, Color::white);
    EXPECT_GT(regular, 20);
    EXPECT_GT(bold, regular);
    // The labels hold the same text at the same x and lie a whole number of pixels apart, so equal
    // counts are a fair demand. They mean that the bold style and the bold face put down the same
    // amount of ink.
    EXPECT_EQ(bold, boldStyle);
}

struct LabelCase {
    const char* name;
    const char* text;
    Engine::HorizontalWrapMode overflow;
    Engine::TextAnchor alignment;
    Engine::internal::LineAlign align;  // of the lines in the block, as the anchor says
};

class FrameRendererLabelTest : public FrameRendererUiTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(FrameRendererLabelTest, GlyphsFromTheAtlasLandWhereTheTextIsLaidOut)
{
    // A label of 130 x 50 canvas units (pixels) at x 5..135, y 60..110; its block starts at the top left.
    const LabelCase& row = GetParam();
    auto& label = AddRect(AddCanvas("Canvas", 0).gameObject(), "Label", Vector2(-10, 25), Vector2(130, 50))
                      .gameObject()
                      .AddComponent<Engine::Text>();
    label.text = "0123456789";  // a first frame uploads an atlas page without the glyphs drawn next
    label.fontSize = 12;
    label.color = Color::white;
    label.horizontalOverflow = row.overflow;
    label.alignment = row.alignment;
    // This frame is needed for its side effect: the atlas already exists when the real text brings
    // in glyphs it does not hold yet.
    engine.Step();
    label.text = row.text;
    engine.Step();

    // The same block drawn on the CPU, from the same atlas code, over the background.
    Engine::internal::FontLibrary fonts;
    Engine::internal::TextRequest request;
    request.text = row.text;
    request.pixelSize = 12;
    request.color = Color::white;
    request.align = row.align;
    // Zero stands for no wrapping; otherwise lines break at the label's width of 130.
    request.wrapWidth = row.overflow == Engine::HorizontalWrapMode::Wrap ? 130.0f : 0.0f;
    const Engine::internal::TextLayout layout = Engine::internal::LayoutText(fonts, request);
    ASSERT_GE(layout.lines.size(), 1u);
    const Engine::internal::SurfacePtr block = Engine::internal::RasterizeText(fonts, layout, request, std::nullopt);
    ASSERT_NE(block, nullptr);
    // A block larger than the label would make the pixel mapping below run outside the label's
    // rectangle, so the test stops here instead.
    ASSERT_LE(block->w, 130);
    ASSERT_LE(block->h, 50);
    int inked = 0, wrong = 0;
    for (int y = 0; y < block->h; ++y) {
        for (int x = 0; x < block->w; ++x) {
            // Steps by pitch because an SDL surface may pad its rows.
            const auto* line = static_cast<const Uint8*>(block->pixels) + static_cast<std::ptrdiff_t>(y) * block->pitch;
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(line)[x], block->format, &r, &g, &b, &a);
            const float alpha = static_cast<float>(a) / 255.0f;
            // Mixes the block's colour over the background by its alpha. At alpha 0.5, white over
            // blue gives (0.5, 0.5, 1).
            const Color expected(static_cast<float>(r) / 255.0f * alpha + kBackground.r * (1 - alpha),
                                 static_cast<float>(g) / 255.0f * alpha + kBackground.g * (1 - alpha),
                                 static_cast<float>(b) / 255.0f * alpha + kBackground.b * (1 - alpha));
            inked += a > 0 ? 1 : 0;
            // The block's row 0 is its top, while the screen counts from below. The label's top
            // edge is at y 110, so row 0 is read at 109, and column 0 at x 5.
            const testing::AssertionResult same = PixelIs(FrameRenderer::ReadPixel(5 + x, 109 - y), expected);
            // Reports the first five differences in detail, so that a shifted text does not flood
            // the output; the total is still checked below.
            if (!same && ++wrong <= 5) ADD_FAILURE() << "block pixel (" << x << ", " << y << "): " << same.message();
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(wrong, 0);
    // Nothing is drawn outside the block.
    const int blockPixels = CountPixels(5, 110 - block->h, 5 + block->w, 110, kBackground);
    EXPECT_EQ(CountPixels(0, 0, kWidth, kHeight, kBackground), kWidth * kHeight - block->w * block->h + blockPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRendererLabelTest,
    testing::Values(LabelCase{"OneLineOfStyles", "Hi <b>all</b>, <i><color=#ff8000>trade</color></i> now",
                              Engine::HorizontalWrapMode::Overflow, Engine::TextAnchor::UpperLeft,
                              Engine::internal::LineAlign::Left},
                    LabelCase{"WrappedAndCentred", "Open packs, trade cards and more", Engine::HorizontalWrapMode::Wrap,
                              Engine::TextAnchor::UpperCenter, Engine::internal::LineAlign::Center}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererUiTest, TextDrawsTheSameAfterTheGlyphAtlasStartsOver)
{
    // Huge glyphs fill more atlas pages than are kept, so the atlas starts over after every frame; the small label
    // drawn after them must then be laid out again, not drawn from quads of pages that are gone.
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    // Sits 200 pixels below the middle of the screen and so out of view: it loads the atlas
    // without covering the small label.
    auto& huge = AddRect(canvas.gameObject(), "Huge", Vector2(0, -200), Vector2(100, 10))
                     .gameObject()
                     .AddComponent<Engine::Text>();
    huge.text =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïñòóôõöøùúûüýÿ";
    huge.fontSize = 500;
    // Overflow in both directions keeps the huge text from being cut down to its 100 x 10
    // rectangle, so its glyphs are really requested.
    huge.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    huge.verticalOverflow = Engine::VerticalWrapMode::Overflow;
    auto& label =
        AddRect(canvas.gameObject(), "Label", Vector2(), Vector2(100, 30)).gameObject().AddComponent<Engine::Text>();
    label.text = "Hi <i>there</i>";
    label.fontSize = 14;
    label.color = Color::white;
    engine.Step();
    std::vector<std::optional<Color32>> first;
    // Stores the label's rectangle, x 30..130 and y 45..75, row by row. The second pass must walk
    // it in the same order, because it finds its partner by a running index.
    for (int y = 45; y < 75; ++y)
        for (int x = 30; x < 130; ++x)
            first.push_back(FrameRenderer::ReadPixel(x, y));
    // Makes sure that there are letters to compare; two empty images would also be equal.
    ASSERT_GT(CountPixels(30, 45, 130, 75, Color::white), 20);

    engine.Step();
    std::size_t at = 0;
    int differ = 0;
    for (int y = 45; y < 75; ++y)
        for (int x = 30; x < 130; ++x)
            differ += FrameRenderer::ReadPixel(x, y) == first[at++] ? 0 : 1;
    EXPECT_EQ(differ, 0);
}

struct SortingCase {
    const char* name;
    int redOrder;
    int greenOrder;
    bool redOnTop;
};

class FrameRendererSortingTest : public FrameRendererUiTest, public testing::WithParamInterface<SortingCase> {};

// Both squares have the same size and place, so only the upper one can show at the centre.
TEST_P(FrameRendererSortingTest, HigherCanvasDrawsOnTop)
{
    const SortingCase& row = GetParam();
    const Color red(1, 0, 0), green(0, 1, 0);
    AddImage(AddCanvas("Red canvas", row.redOrder).gameObject(), "Red", Vector2(), Vector2(40, 40), red);
    AddImage(AddCanvas("Green canvas", row.greenOrder).gameObject(), "Green", Vector2(), Vector2(40, 40), green);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), row.redOnTop ? red : green));
}

// The red canvas is always made first. With equal orders the later one, green, wins, and of two
// negative orders -5 is above -6.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererSortingTest,
                         testing::Values(SortingCase{"FirstHigher", 1, 0, true},
                                         SortingCase{"SecondHigher", 0, 1, false},
                                         SortingCase{"EqualLaterOnTop", 0, 0, false},
                                         SortingCase{"Negative", -5, -6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererUiTest, LaterSiblingsDrawOverEarlierOnesAndChildrenOverParents)
{
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    Engine::Image& parent = AddImage(canvas.gameObject(), "Parent", Vector2(), Vector2(60, 60), Color(1, 0, 0));
    AddImage(parent.gameObject(), "Child", Vector2(), Vector2(20, 20), Color(0, 1, 0));
    // Covers x 90..110, the right end of the parent. It follows the parent in the canvas, so it is
    // drawn after both the parent and the child.
    AddImage(canvas.gameObject(), "Sibling", Vector2(20, 0), Vector2(20, 20), Color(1, 1, 0));
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(100, 60), Color(1, 1, 0)));
    // At y 80 the child, which ends at y 70, no longer covers the parent.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 80), Color(1, 0, 0)));
}

// What hides a button, each on its own.
struct HiddenCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*hide)(Engine::Image& button);
};

class FrameRendererHiddenTest : public FrameRendererUiTest, public testing::WithParamInterface<HiddenCase> {};

TEST_P(FrameRendererHiddenTest, HiddenButtonLeavesTheBackground)
{
    Engine::Image& button =
        AddImage(AddCanvas("Canvas", 0).gameObject(), "Button", Vector2(), Vector2(40, 20), Color(0, 1, 0));
    engine.Step();
    // Proves that the button was visible at first, so that its absence afterwards is due to the
    // change and not to a faulty set-up.
    ASSERT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));
    GetParam().hide(button);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRendererHiddenTest,
    testing::Values(HiddenCase{"CanvasGroupAlphaZero",
                               [](Engine::Image& button) {
                                   // The group is added to the canvas and not to the button, so
                                   // the button must take over the alpha of its parent.
                                   button.transform().parent()->gameObject().AddComponent<Engine::CanvasGroup>().alpha =
                                       0;
                               }},
                    HiddenCase{"GraphicDisabled", [](Engine::Image& button) { button.enabled = false; }},
                    HiddenCase{"ObjectInactive", [](Engine::Image& button) { button.gameObject().SetActive(false); }},
                    HiddenCase{"ColourTransparent", [](Engine::Image& button) { button.color.a = 0; }},
                    HiddenCase{"CanvasDisabled",
                               [](Engine::Image& button) {
                                   // The button itself stays enabled; it has to vanish because its
                                   // canvas no longer draws.
                                   button.transform().parent()->gameObject().GetComponent<Engine::Canvas>()->enabled =
                                       false;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererUiTest, CanvasGroupAlphaBlendsOverWhatIsBelow)
{
    Engine::Image& button =
        AddImage(AddCanvas("Canvas", 0).gameObject(), "Button", Vector2(), Vector2(40, 20), Color(1, 0, 0));
    button.gameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    engine.Step();
    // Half of red over the blue background leaves half of each.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0.5f, 0, 0.5f)));
}

TEST_F(FrameRendererUiTest, RectMaskClipsChildrenToItsRectangle)
{
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    Engine::RectTransform& viewport = AddRect(canvas.gameObject(), "Viewport", Vector2(), Vector2(40, 40));
    viewport.gameObject().AddComponent<Engine::RectMask2D>();
    // At 100 x 100 the content is larger than the 40 x 40 viewport on every side, so whatever is
    // visible of it has been cut by the mask.
    AddImage(viewport.gameObject(), "Content", Vector2(), Vector2(100, 100), Color(0, 1, 0));
    // Drawn after the clipped content and outside the viewport's x 60..100, so it appears only if
    // the clip has ended by then.
    AddImage(canvas.gameObject(), "After", Vector2(-40, 0), Vector2(10, 10), Color(1, 1, 0));  // not clipped
    engine.Step();
    // The viewport lies on whole pixels, which is why an exact count of 1600 can be asked for.
    EXPECT_EQ(CountPixels(0, 0, kWidth, kHeight, Color(0, 1, 0)), 40 * 40);
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(40, 60), Color(1, 1, 0)));
}

TEST_F(FrameRendererUiTest, RotatedImageOfALargeTextureCoversTheScreen)
{
    // A full-screen image of a 4096 x 4096 texture turned by 10 degrees: red on its left half, green on the right.
    auto texture = PaintedTexture(4096, 4096, Engine::FilterMode::Bilinear, [](int x, int) {
        return x < 2048 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
    });
    // The nearest edge of this square is 120 pixels from the centre and the screen's corners are
    // 100 away, so the image covers the screen at any angle.
    auto& raw = AddRect(AddCanvas("Canvas", 0).gameObject(), "Poster", Vector2(), Vector2(240, 240))
                    .gameObject()
                    .AddComponent<Engine::RawImage>();
    raw.texture = texture;
    raw.transform().SetLocalEulerAngles(Vector3(0, 0, 10));
    engine.Step();
    // The colour boundary passes through the centre, tilted by ten degrees, so 50 pixels to either
    // side at the same height is clear of it.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(30, 60), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(130, 60), Color(0, 1, 0)));
}

TEST_F(FrameRendererUiTest, TextureChangesShowOnceApplied)
{
    auto texture = PaintedTexture(4, 4, Engine::FilterMode::Point, [](int, int) { return Color32(255, 0, 0, 255); });
    auto& raw = AddRect(AddCanvas("Canvas", 0).gameObject(), "Raw", Vector2(), Vector2(40, 40))
                    .gameObject()
                    .AddComponent<Engine::RawImage>();
    raw.texture = texture;
    engine.Step();
    // The starting point: the texture was applied inside PaintedTexture and is already on the
    // screen.
    ASSERT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(1, 0, 0)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, Color(0, 1, 0));
    engine.Step();  // written but not applied: the drawn copy stays
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(1, 0, 0)));
    texture->Apply();
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));
}

TEST_F(FrameRendererUiTest, RawImageShowsARenderTextureFilledOnTheCpuAfterEveryChange)
{
    // What a video player does with its target: fill it, then fill it again.
    auto target = std::make_shared<Engine::RenderTexture>(512, 512);
    target->Fill(Color32(255, 0, 0, 255));
    auto& raw = AddRect(AddCanvas("Canvas", 0).gameObject(), "Video", Vector2(), Vector2(40, 40))
                    .gameObject()
                    .AddComponent<Engine::RawImage>();
    raw.texture = target;
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(1, 0, 0)));
    // There is no Apply here, unlike with a Texture2D: filling the target has to be enough for the
    // next frame to show it.
    target->Fill(Color32(0, 255, 0, 255));
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));
}

// A mask of 80 x 80 pixels (x 40..120, y 20..100) over a green child that covers more than all of it.
class FrameRendererMaskTest : public FrameRendererUiTest {
protected:
    Engine::Image& AddMask(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size,
                           std::shared_ptr<Engine::Sprite> sprite)
    {
        Engine::Image& image = AddImage(parent, name, offset, size, Color(1, 1, 1));
        image.sprite = std::move(sprite);
        // Sliced drawing keeps the sprite's corners at their own size when the mask is larger than
        // the sprite. A test that needs another type sets it afterwards.
        image.type = Engine::ImageType::Sliced;
        // The image then serves as a shape alone: it limits its children but puts no white on the
        // screen.
        image.gameObject().AddComponent<Engine::Mask>().showMaskGraphic = false;
        return image;
    }

    const Color green{0, 1, 0};
    // Made while the fixture is being constructed, so it exists before SetUp opens the render
    // target and runs the first frame.
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
};

TEST_F(FrameRendererMaskTest, RoundedMaskHidesWhatLiesInItsCorners)
{
    // Corners rounded off 16 pixels deep: a point 3 pixels in from a corner lies outside the rounding.
    Engine::Image& mask =
        AddMask(canvas.gameObject(), "Mask", Vector2(), Vector2(80, 80), Engine::RoundedSprite(32, 16));
    AddImage(mask.gameObject(), "Content", Vector2(), Vector2(120, 120), green);
    engine.Step();
    // The rounding at the lower left has its centre at (56, 36). Point (43, 23) is 13 pixels away
    // in both directions, about 18.4 in all, and so beyond the radius of 16.
    for (const auto& [x, y] : {std::pair(43, 23), std::pair(116, 23), std::pair(43, 96), std::pair(116, 96)})
        EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(x, y), kBackground)) << "corner " << x << ", " << y;
    // Two of these points lie only two pixels inside a straight edge, which shows that the mask
    // takes away corners and not a whole border.
    for (const auto& [x, y] : {std::pair(80, 60), std::pair(42, 60), std::pair(80, 98), std::pair(56, 36)})
        EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(x, y), green)) << "inside " << x << ", " << y;
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(30, 60), kBackground));  // outside the mask's rectangle
}

TEST_F(FrameRendererMaskTest, NestedMasksShowOnlyWhatBothCoverAndLeaveLaterGraphicsAlone)
{
    // The outer mask covers x 40..120; the inner one, moved 40 pixels right, x 80..160: together x 80..120.
    const std::shared_ptr<Engine::Sprite> square = Engine::RoundedSprite(32, 1);
    Engine::Image& outer = AddMask(canvas.gameObject(), "Outer", Vector2(), Vector2(80, 80), square);
    Engine::Image& inner = AddMask(outer.gameObject(), "Inner", Vector2(40, 0), Vector2(80, 80), square);
    // Moved back by 40 from the inner mask's centre at x 120, the content is centred on the screen
    // and reaches beyond both masks.
    AddImage(inner.gameObject(), "Content", Vector2(-40, 0), Vector2(200, 120), green);
    // Drawn after the masks, over the same place: not masked.
    AddImage(canvas.gameObject(), "Later", Vector2(-50, 0), Vector2(20, 20), Color(1, 1, 0));
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(100, 60), green));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(60, 60), kBackground));   // the outer mask's alone
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(140, 60), kBackground));  // the inner mask's alone
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(30, 60), Color(1, 1, 0)));
    // The overlap is 40 wide and keeps the full mask height of 80, from y 20 to 100.
    EXPECT_EQ(CountPixels(0, 0, kWidth, kHeight, green), 40 * 80);
}

TEST_F(FrameRendererMaskTest, ShownMaskGraphicDrawsUnderWhatItMasks)
{
    Engine::Image& mask =
        AddMask(canvas.gameObject(), "Mask", Vector2(), Vector2(80, 80), Engine::RoundedSprite(32, 16));
    mask.color = Color(1, 0, 0);
    // AddMask switches the graphic off, so it has to be turned on again here.
    mask.GetComponent<Engine::Mask>()->showMaskGraphic = true;
    AddImage(mask.gameObject(), "Content", Vector2(20, 0), Vector2(40, 120), green);  // x 80..120 only
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(60, 60), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(100, 60), green));
    // The content reaches up to y 120, but the mask ends at y 100.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(100, 110), kBackground));  // above the mask
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(43, 23), kBackground));    // the mask graphic's own corner
}

TEST_F(FrameRendererMaskTest, TurnedMaskHidesWhatLiesOutsideItsShape)
{
    // A square mask of 60 turned by 45 degrees: a diamond whose box is some 85 pixels wide.
    Engine::Image& mask =
        AddMask(canvas.gameObject(), "Mask", Vector2(), Vector2(60, 60), Engine::RoundedSprite(32, 1));
    mask.transform().SetLocalEulerAngles(Vector3(0, 0, 45));
    Engine::Image& content = AddImage(mask.gameObject(), "Content", Vector2(), Vector2(120, 120), green);
    // Undoes the turn inherited from the mask, so that the shape seen on the screen can come from
    // the mask alone.
    content.transform().SetLocalEulerAngles(Vector3(0, 0, -45));  // upright again, over the whole box
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), green));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 95), green));        // near the top point
    // The diamond holds points whose distances along x and y add up to at most about 42.4. Here
    // they are 30 and 28, while the surrounding box reaches 42.4 each way.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(50, 32), kBackground));  // inside the box, outside the diamond
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(110, 88), kBackground));
}

TEST_F(FrameRendererMaskTest, PartlyFilledMaskShowsOnlyItsFilledShare)
{
    // A square sprite filled from the left to 25 %: only the left quarter of the mask's box shows its content.
    Engine::Image& mask =
        AddMask(canvas.gameObject(), "Mask", Vector2(), Vector2(80, 80), Engine::RoundedSprite(32, 1));
    // Replaces the sliced type that AddMask has set, since a fill amount concerns the filled type.
    mask.type = Engine::ImageType::Filled;
    mask.fillMethod = Engine::FillMethod::Horizontal;
    mask.fillOrigin = 0;
    mask.SetFillAmount(0.25f);
    AddImage(mask.gameObject(), "Content", Vector2(), Vector2(120, 120), green);
    engine.Step();
    // A quarter of 80 columns is 20, so x 40..60 shows content over the full height.
    EXPECT_EQ(CountPixels(0, 0, kWidth, kHeight, green), 20 * 80);
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(50, 60), green));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(70, 60), kBackground));
}

TEST_F(FrameRendererMaskTest, RoundedMaskInsideAPartlyFilledOneShowsWhatBothCover)
{
    // The outer mask shows only its left half (x 40..80); the inner, rounded one covers x 50..110 with its corners
    // rounded 16 deep.
    Engine::Image& outer =
        AddMask(canvas.gameObject(), "Outer", Vector2(), Vector2(80, 80), Engine::RoundedSprite(32, 1));
    outer.type = Engine::ImageType::Filled;
    outer.fillMethod = Engine::FillMethod::Horizontal;
    outer.SetFillAmount(0.5f);
    // Together with the outer mask's filled half this leaves x 50..80, so both masks have to
    // count: the outer one by its fill and the inner one by its shape.
    Engine::Image& inner =
        AddMask(outer.gameObject(), "Inner", Vector2(0, 0), Vector2(60, 80), Engine::RoundedSprite(32, 16));
    AddImage(inner.gameObject(), "Content", Vector2(), Vector2(120, 120), green);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(65, 60), green));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(90, 60), kBackground));  // the outer mask's empty half
    // The inner corner's rounding is centred at (66, 36), so this point is about 19.8 away, beyond
    // the radius of 16. The outer mask would show it.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(52, 22), kBackground));  // the inner mask's rounded corner
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(52, 60), green));
}

// A red rectangle over the blue background, turned by `degrees` about its centre: a world card, or a UI image at
// a place that is not a whole pixel.
struct EdgeCase {
    const char* name;
    bool world;
    float degrees;
    bool smoothed;  // pixels along its edges mix red and blue
};

class FrameRendererEdgeTest : public FrameRendererUiTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(FrameRendererEdgeTest, TurnedEdgesAreSmoothedAndUprightInterfaceStaysSharp)
{
    const EdgeCase& row = GetParam();
    // Both kinds of rectangle are turned through the same pointer, so the rest of the test need
    // not know which one it has.
    Engine::Transform* turned = nullptr;
    if (row.world) {
        turned = &AddCard("Card", Vector2(6, 4), kCardColor).transform();
    } else {
        // The fractional offset matters for the upright case: its edges fall between pixels and
        // must still come out sharp, without mixed pixels.
        Engine::Image& image =
            AddImage(AddCanvas("Canvas", 0).gameObject(), "Image", Vector2(0.5f, 0.25f), Vector2(60, 40), kCardColor);
        turned = &image.transform();
    }
    turned->SetLocalEulerAngles(Vector3(0, 0, row.degrees));
    engine.Step();
    int mixed = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::optional<Color32> pixel = FrameRenderer::ReadPixel(x, y);
            ASSERT_TRUE(pixel.has_value());
            // Red is 255 on the rectangle and 0 on the background. With four samples, a partly
            // covered pixel has about 64, 128 or 191, all inside these limits.
            mixed += pixel->r > 40 && pixel->r < 215 ? 1 : 0;
        }
    }
    // The outline is some 200 pixels long; four samples a pixel give most of those on it a share of each colour.
    if (row.smoothed)
        EXPECT_GT(mixed, 100);
    else
        EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(kWidth / 2, kHeight / 2), kCardColor));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRendererEdgeTest,
                         testing::Values(EdgeCase{"TurnedWorldCard", true, 30, true},
                                         EdgeCase{"TurnedInterfaceImage", false, 30, true},
                                         EdgeCase{"UprightInterfaceImage", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    Engine::FillMethod method;
    // Its meaning depends on the method: in the rows below, 0 is left for horizontal and bottom
    // for radial fills, and 1 is right for horizontal and top for vertical ones.
    int origin;
    float amount;
    int filledPixels;  // of the 40 x 40 image
    // Offsets count upwards, so (0, 10) is ten pixels above the centre.
    Vector2 inside;    // pixel offsets from the image's centre
    Vector2 outside;
};

class FrameRendererFillTest : public FrameRendererUiTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FrameRendererFillTest, FilledImageShowsItsShare)
{
    const FillCase& row = GetParam();
    Engine::Image& image =
        AddImage(AddCanvas("Canvas", 0).gameObject(), "Bar", Vector2(), Vector2(40, 40), Color(0, 1, 0));
    image.type = Engine::ImageType::Filled;
    image.fillMethod = row.method;
    image.fillOrigin = row.origin;
    image.SetFillAmount(row.amount);
    engine.Step();
    // The tolerance of 40 is one row or column of the image, which leaves room for the slanted or
    // shared edge of a fill.
    EXPECT_NEAR(CountPixels(60, 40, 100, 80, Color(0, 1, 0)), row.filledPixels, 40);
    EXPECT_TRUE(
        PixelIs(FrameRenderer::ReadPixel(80 + static_cast<int>(row.inside.x), 60 + static_cast<int>(row.inside.y)),
                Color(0, 1, 0)));
    EXPECT_TRUE(
        PixelIs(FrameRenderer::ReadPixel(80 + static_cast<int>(row.outside.x), 60 + static_cast<int>(row.outside.y)),
                kBackground));
}

// The counts are shares of 1600 pixels, so 0.25 gives 400. Three quarters clockwise from the
// bottom cover all but the bottom right quarter, which is why (10, -10) must stay empty there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRendererFillTest,
    testing::Values(
        FillCase{"HorizontalFromLeft", Engine::FillMethod::Horizontal, 0, 0.25f, 400, Vector2(-15, 0), Vector2(-5, 0)},
        FillCase{"HorizontalFromRight", Engine::FillMethod::Horizontal, 1, 0.25f, 400, Vector2(15, 0), Vector2(5, 0)},
        FillCase{"VerticalFromTop", Engine::FillMethod::Vertical, 1, 0.5f, 800, Vector2(0, 10), Vector2(0, -10)},
        // Clockwise from the bottom, a quarter turn covers the bottom left quarter.
        FillCase{"RadialQuarter", Engine::FillMethod::Radial360, 0, 0.25f, 400, Vector2(-10, -10), Vector2(10, -10)},
        FillCase{"RadialThreeQuarters", Engine::FillMethod::Radial360, 0, 0.75f, 1200, Vector2(10, 10),
                 Vector2(10, -10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRendererUiTest, SpriteAndRawImageShowTheirTextures)
{
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    auto texture = std::make_shared<Engine::Texture2D>(16, 16);
    // Row 0 is the bottom of the texture, so the lower half is red and the upper half green.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, y < 8 ? Color(1, 0, 0) : Color(0, 1, 0));
    texture->Apply();
    // The sprite shows only the texture's upper (green) half.
    AddImage(canvas.gameObject(), "Sprite", Vector2(-30, 0), Vector2(20, 20), Color::white).sprite =
        Engine::Sprite::Create(texture, Engine::Rect(0, 8, 16, 8), Vector2(0.5f, 0.5f));
    auto& raw = AddRect(canvas.gameObject(), "Raw", Vector2(30, 0), Vector2(20, 20))
                    .gameObject()
                    .AddComponent<Engine::RawImage>();
    raw.texture = texture;  // bottom red, top green, not flipped
    engine.Step();
    // The sprite covers y 50..70. Both its lower and its upper part must be green, so no red row
    // from outside its rectangle may show.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(50, 55), Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(50, 65), Color(0, 1, 0)));
    // The raw image uses the whole texture: y 54 is in its lower half and y 66 in its upper one,
    // which also tells whether it is upside down.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(110, 54), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(110, 66), Color(0, 1, 0)));
}

TEST_F(FrameRendererUiTest, SlicedImageKeepsItsBordersAndAFittedImageKeepsItsAspect)
{
    // A 16 x 16 sprite: a red border 4 pixels wide around a green middle; 1 sprite pixel per canvas unit.
    auto texture = std::make_shared<Engine::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, x < 4 || x >= 12 || y < 4 || y >= 12 ? Color(1, 0, 0) : Color(0, 1, 0));
    texture->Apply();
    texture->filterMode = Engine::FilterMode::Point;
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f));
    sprite->border = Engine::Vector4(4, 4, 4, 4);
    Engine::Canvas& canvas = AddCanvas("Canvas", 0);
    Engine::Image& sliced = AddImage(canvas.gameObject(), "Sliced", Vector2(-40, 0), Vector2(60, 40), Color::white);
    sliced.sprite = sprite;
    sliced.type = Engine::ImageType::Sliced;
    Engine::Image& fitted = AddImage(canvas.gameObject(), "Fitted", Vector2(40, 0), Vector2(60, 40), Color::white);
    fitted.sprite = sprite;
    // The square sprite is scaled to the smaller side of its 60 x 40 rectangle and centred,
    // instead of being stretched to fill it.
    fitted.preserveAspect = true;
    engine.Step();
    // The sliced image spans x 10..70, y 40..80: its border stays 4 pixels wide (stretched, it would be 15).
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(12, 60), Color(1, 0, 0)));
    // Six pixels in from the left edge: already green with a border of 4, but still red if the
    // sprite were stretched.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(16, 60), Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(40, 42), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(40, 46), Color(0, 1, 0)));
    // The fitted one is a 40 x 40 square (x 100..140) in the middle of its 60 x 40 rectangle (x 90..150).
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(95, 60), kBackground));
    // This sprite is scaled by 40 / 16 = 2.5, borders included, so its red rim is 10 pixels wide
    // and x 103 lies within it.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(103, 60), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(120, 60), Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(145, 60), kBackground));
}

TEST_F(FrameRendererUiTest, OutlineDrawsAroundTheGraphic)
{
    Engine::Image& image =
        AddImage(AddCanvas("Canvas", 0).gameObject(), "Boxed", Vector2(), Vector2(20, 20), Color(0, 1, 0));
    auto& outline = image.gameObject().AddComponent<Engine::Outline>();
    outline.effectColor = Color(1, 0, 0, 1);
    // The image covers x 70..90 and y 50..70, so the outline widens it to 67..93 and 47..73. The
    // probes at x 68 and y 71 are inside that ring, and y 75 is beyond it.
    outline.effectDistance = Vector2(3, 3);
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(68, 60), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 71), Color(1, 0, 0)));
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 75), kBackground));
}

TEST_F(FrameRendererUiTest, CameraCanvasDrawsWithItsCameraUnderOverlays)
{
    // Its sorting order of 10 is higher than the overlay's 0, which would put it on top if the
    // order alone decided.
    Engine::Canvas& cameraCanvas = AddCanvas("Camera canvas", 10);
    cameraCanvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    cameraCanvas.worldCamera = camera;
    cameraCanvas.planeDistance = 5;
    AddImage(cameraCanvas.gameObject(), "Far", Vector2(), Vector2(40, 40), Color(1, 0, 0));
    AddImage(AddCanvas("Overlay", 0).gameObject(), "Near", Vector2(), Vector2(10, 10), Color(0, 1, 0));
    engine.Step();
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(80, 60), Color(0, 1, 0)));  // the overlay wins despite its order
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(95, 60), Color(1, 0, 0)));
    // The camera canvas must keep the screen's scale of one unit per pixel: its image ends at x
    // 100, so x 105 is free.
    EXPECT_TRUE(PixelIs(FrameRenderer::ReadPixel(105, 60), kBackground));
}

// The four kinds of phone screen, built as the game builds them, at a portrait and a landscape size.
struct ScreenSize {
    const char* name;
    int width;
    int height;
};

// Stands apart from FrameRendererTest because the target takes its size from the parameter and the
// screens are built by their own helpers, not around the small fixture's camera.
class FrameRendererScreenTest : public testing::TestWithParam<ScreenSize> {
protected:
    // The target has to be open before a screen is built, so that its layout is made for the size
    // under test.
    void SetUp() override { ASSERT_TRUE(FrameRenderer::EnableOffscreen(GetParam().width, GetParam().height)); }

    // Where a graphic of an overlay canvas lies, in screen pixels (such a canvas's units).
    static Engine::Rect ScreenRect(const Engine::Graphic& graphic)
    {
        Vector3 corners[4];
        // Fills the corners from the lower left round to the upper right, so entries 0 and 2 are
        // opposite and describe the whole rectangle. This holds only for graphics that are not
        // turned.
        graphic.rectTransform().GetWorldCorners(corners);
        return Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }

    [[nodiscard]] bool OnScreen(Vector2 point) const
    {
        // The upper limits are exclusive: at a width of 1080 the last valid column is 1079.
        return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(GetParam().width) &&
               point.y < static_cast<float>(GetParam().height);
    }

    static std::optional<Color32> At(Vector2 point)
    {
        return FrameRenderer::ReadPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // Multiplies channel by channel, as a tint does: a channel of 0.5 under a factor of 0.4
    // becomes 0.2.
    static Color Times(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

    Engine::TestEngine engine;
};

TEST_P(FrameRendererScreenTest, ShopShowsItsPopupOverTheDimmedPanels)
{
    const Engine::TestScreens::Shop shop = Engine::TestScreens::AddShop(engine);
    engine.StepFrames(2);
    const Engine::Rect popup = ScreenRect(*shop.popup);
    EXPECT_TRUE(PixelIs(At(popup.center()), Engine::TestScreens::kPanel));
    // The popup's rounded corner shows what lies behind it.
    EXPECT_FALSE(PixelIs(At(popup.min() + Vector2(2, 2)), Engine::TestScreens::kPanel));
    // Panels beside the popup show through the backdrop's 60 % black.
    const Color dimmed = Times(Engine::TestScreens::kPanel, Color(0.4f, 0.4f, 0.4f));
    int beside = 0;
    for (const Engine::Image* panel : shop.panels) {
        const Engine::Rect at = ScreenRect(*panel);
        // Passes over panels that are partly off the screen or touch the popup, since their centre
        // might show something else than dimmed panel.
        if (!OnScreen(at.min()) || !OnScreen(at.max()) || at.Overlaps(popup)) continue;
        EXPECT_TRUE(PixelIs(At(at.center()), dimmed)) << at.center();
        ++beside;
    }
    // Guards against a layout in which nearly all panels are passed over and the loop checks next
    // to nothing.
    EXPECT_GT(beside, 6);
}

TEST_P(FrameRendererScreenTest, MaskedListShowsItsRowsOnlyInsideTheRoundedViewport)
{
    const Engine::TestScreens::MaskedList list = Engine::TestScreens::AddMaskedList(engine);
    engine.StepFrames(2);
    const Engine::Rect viewport = ScreenRect(*list.viewport);
    // Rows and icons are expected in the viewport's colour multiplied by their own tint.
    const Color row = Times(Engine::TestScreens::kViewport, Engine::TestScreens::kRowTint);
    const Color icon = Times(Engine::TestScreens::kViewport, list.icons[0]->color);
    EXPECT_TRUE(PixelIs(At(ScreenRect(*list.icons[0]).center()), icon));
    EXPECT_TRUE(PixelIs(At(viewport.min() + Vector2(2, 2)), Engine::TestScreens::kListBackdrop));  // a round corner
    // The row that crosses the viewport's bottom edge shows above it only (probed between its name and price).
    int crossing = 0;
    for (const Engine::Image* background : list.rows) {
        const Engine::Rect at = ScreenRect(*background);
        // Keeps a row only if it reaches at least 4 pixels to both sides of the viewport's edge.
        // The probes 3 pixels above and below are then both inside the row, and only the mask can
        // hide the lower one.
        if (at.yMin() > viewport.yMin() - 4 || at.yMax() < viewport.yMin() + 4) continue;
        const float x = at.xMin() + 670;
        EXPECT_TRUE(PixelIs(At(Vector2(x, viewport.yMin() + 3)), row));
        EXPECT_TRUE(PixelIs(At(Vector2(x, viewport.yMin() - 3)), Engine::TestScreens::kListBackdrop));
        ++crossing;
    }
    // Exactly one row has to cross the edge; with none, the loop would have checked nothing.
    EXPECT_EQ(crossing, 1);
}

TEST_P(FrameRendererScreenTest, TableShowsEveryCardOutsideTheHudAndTheHudOnTop)
{
    const Engine::TestScreens::TableWithHud screen = Engine::TestScreens::AddTableWithHud(engine);
    engine.StepFrames(2);
    const Engine::Rect top = ScreenRect(*screen.topBar), bottom = ScreenRect(*screen.bottomBar);
    // Gives the screen point of a place in the world, or nothing if it is off the screen or under
    // one of the two bars, where the table cannot be judged.
    const auto seen = [&](const Vector3& world) {
        const Vector3 at = screen.table.camera->WorldToScreenPoint(world);
        const Vector2 point(at.x, at.y);
        return OnScreen(point) && !top.Contains(point) && !bottom.Contains(point) ? std::optional(point) : std::nullopt;
    };
    int farCards = 0;
    for (std::size_t i = 0; i < screen.table.cards.size(); ++i) {
        const std::optional<Vector2> point = seen(screen.table.cards[i]->transform().position());
        if (!point) continue;
        EXPECT_TRUE(PixelIs(At(*point), Engine::TestScreens::kCardFace)) << "card " << i;
        // Cards from index 15 on make up the far row, counted separately so that the near cards
        // alone cannot satisfy the test.
        farCards += i >= 15 ? 1 : 0;
    }
    EXPECT_GT(farCards, 2) << "the far row lies beyond the table's centre";
    const std::optional<Vector2> cloth = seen(Vector3(0, 0, -4.7f));  // between the near row and the edge
    ASSERT_TRUE(cloth.has_value());
    EXPECT_TRUE(PixelIs(At(*cloth), Engine::TestScreens::kCloth));
    // The bars are compared with their own colours, which shows that the interface lies over the
    // table and not under it.
    EXPECT_TRUE(PixelIs(At(Vector2(top.xMin() + 20, top.center().y)), screen.topBar->color));
    EXPECT_TRUE(PixelIs(At(bottom.center()), screen.bottomBar->color));
}

TEST_P(FrameRendererScreenTest, TextPageDrawsEveryLabelInItsBoxAndNothingElse)
{
    const Engine::TestScreens::TextPage page = Engine::TestScreens::AddTextPage(engine);
    engine.StepFrames(2);
    std::vector<Engine::Rect> boxes;
    for (const Engine::Text* label : page.labels)
        boxes.push_back(ScreenRect(*label));
    // One counter per label, kept in the same order as boxes.
    std::vector<int> ink(boxes.size(), 0);
    int stray = 0;
    for (int y = 0; y < GetParam().height; ++y) {
        for (int x = 0; x < GetParam().width; ++x) {
            const std::optional<Color32> pixel = FrameRenderer::ReadPixel(x, y);
            ASSERT_TRUE(pixel.has_value());
            // Whatever differs from the page's colour counts as ink, the smoothed rims of letters
            // included.
            if (Near(*pixel, Engine::TestScreens::kPage)) continue;
            // Tests the middle of the pixel, so a box edge on a whole number does not claim pixels
            // of its neighbour.
            const Vector2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            bool inBox = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // Where a line stops within its box is the text layout's to check; a few pixels of slack here.
                const Engine::Rect near = Engine::Rect::MinMaxRect(boxes[i].xMin() - 12, boxes[i].yMin(),
                                                                   boxes[i].xMax() + 12, boxes[i].yMax());
                if (!near.Contains(point)) continue;
                inBox = true;
                // The loop goes on after a match, so a pixel in the slack of two boxes counts for
                // both, but never as stray.
                ++ink[i];
            }
            stray += inBox ? 0 : 1;
        }
    }
    // A single pixel of ink outside the widened boxes fails the test, while the check below
    // catches a label that is missing or nearly empty.
    EXPECT_EQ(stray, 0);
    for (std::size_t i = 0; i < ink.size(); ++i)
        EXPECT_GT(ink[i], 1000) << "label " << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameRendererScreenTest,
                         testing::Values(ScreenSize{"Portrait", 1080, 1920}, ScreenSize{"Landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without Mesa's EGL (here the EGL library is pointed at a vendor that is not there), enabling fails, says what is
// missing and draws nothing. In a process of its own, whose EGL library has not looked for its vendors yet.
TEST(FrameRendererDeathTest, OffscreenWithoutEglFailsNamingWhatIsMissing)
{
    // The threadsafe style starts the test program anew for the child instead of only forking it,
    // so the child begins without any state that earlier tests have left in the EGL library.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends with 0 only if enabling failed, the renderer reports itself off and no pixel
    // can be read. The pattern is matched against its error output, which is why the engine's log
    // is written there.
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
            Engine::TestEngine engine;
            const bool enabled = FrameRenderer::EnableOffscreen(64, 64);
            std::fputs(engine.Log().Dump().c_str(), stderr);
            // Straight out: the engine's teardown is not what this checks.
            std::_Exit(!enabled && !FrameRenderer::enabled() && !FrameRenderer::ReadPixel(0, 0) ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "FrameRenderer: no EGL display \\(EGL_PLATFORM_SURFACELESS_MESA\\): .*is libegl-mesa0 installed");
}

// The window renderer needs a display; scripts/test runs this once under a virtual X display (xvfb-run).
TEST(FrameRendererWindowTest, WindowDrawsTheFrameAndPassesItsInput)
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display to open a window on (DISPLAY is not set)";
    Engine::TestEngine engine;
    // On failure the engine's log is printed with the assertion, since it holds the reason that
    // the plain false does not give.
    ASSERT_TRUE(FrameRenderer::EnableWindow("Cardhaul window test", kWidth, kHeight)) << engine.Log().Dump();
    EXPECT_TRUE(FrameRenderer::windowOpen());
    EXPECT_EQ(Engine::Screen::width(), kWidth);
    EXPECT_EQ(Engine::Screen::height(), kHeight);
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackground;
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    GameObject& button = canvas.CreateChild("Button");
    // Only a size is set, so the button stays at the centre of the canvas, where the screenshot is
    // probed.
    button.AddComponent<Engine::RectTransform>().SetSizeDelta(Vector2(40, 20));
    button.AddComponent<Engine::Image>().color = kCardColor;
    engine.StepFrames(2);

    const std::filesystem::path file = engine.DataFolder() / "window.png";
    ASSERT_TRUE(FrameRenderer::Screenshot(file));
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_TRUE(Near(picture.At(kWidth / 2, kHeight / 2), kCardColor));
    EXPECT_TRUE(Near(picture.At(5, 5), kBackground));

    // Zeroed first, so the fields that are not set here hold no random values. The event then goes
    // through SDL's own queue, the way a real key press would.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error, so anything but 1 ends the test.
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    // The order counts: pumping takes the event from SDL's queue, and the step after it starts the
    // frame in which the key reads as just pressed.
    FrameRenderer::PumpEvents();
    engine.Step();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    FrameRenderer::Disable();
    EXPECT_FALSE(FrameRenderer::windowOpen());
}

}  // namespace
