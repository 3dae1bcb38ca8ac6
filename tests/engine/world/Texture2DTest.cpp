/*
 * Checks texture loading, pixel access and lookup through the resource folder. Test images are
 * encoded with SDL_image into a temporary folder, read back as bytes and given to LoadImage, while
 * broken ones are built by hand from header bytes. Pixels in memory start with the bottom row,
 * image files with the top one, so expected values are flipped. The revision number rises when new
 * content is published, and the refusal tests use it to see that nothing was.
 */
#include "engine/world/Texture2D.h"

#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/world/Sprite.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;

using Bytes = std::vector<std::uint8_t>;

// A 2 x 3 image, top row first as image files store it: red, green / blue, white / black, transparent.
constexpr std::array<Color32, 6> kTopDown = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255),
                                             Color32(0, 0, 255, 255), Color32(255, 255, 255, 255),
                                             Color32(0, 0, 0, 255),   Color32(0, 0, 0, 0)};
// Width and height differ, so a loader that swaps them is caught.
constexpr int kWidth = 2;
constexpr int kHeight = 3;

// A file that cannot be opened gives an empty result, which callers must check.
Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Encode an image through SDL_image, to a file and back into memory.
Bytes Encode(const std::vector<Color32>& topDown, int width, int height, bool jpeg, const std::filesystem::path& at)
{
    // In this format the bytes lie in memory as r, g, b, a on any byte order, so the loop below
    // can write them one by one.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    for (int row = 0; row < height; ++row) {
        // Rows may be padded, so the step from row to row is the pitch and not width x 4.
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Color32 c = topDown[static_cast<std::size_t>(row * width + x)];
            line[x * 4] = c.r;
            line[x * 4 + 1] = c.g;
            line[x * 4 + 2] = c.b;
            line[x * 4 + 3] = c.a;
        }
    }
    const std::string file = at.string();
    const int status = jpeg ? IMG_SaveJPG(surface, file.c_str(), 100) : IMG_SavePNG(surface, file.c_str());
    // Freed before the status is looked at, so a failed save does not leak the surface.
    SDL_FreeSurface(surface);
    // Empty bytes stand for failure; the tests then stop and print SDL_image's error.
    return status == 0 ? ReadAll(at) : Bytes{};
}

class Texture2DTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::TempDir dir;

    // A texture with known content, to see that a failed load leaves it alone.
    Texture2D MarkedTexture()
    {
        Texture2D texture(2, 2);
        texture.SetPixel(1, 0, Engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
        // Publishes the marker, so the revision a test notes afterwards already includes it.
        texture.Apply();
        return texture;
    }

    // The caller must note the revision before the operation under test. A load that resized the
    // texture, published it or touched the marked pixel fails one of these checks.
    void ExpectUnchanged(const Texture2D& texture, std::uint64_t revision)
    {
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.height(), 2);
        EXPECT_EQ(texture.revision(), revision);
        EXPECT_EQ(Color32::FromColor(texture.GetPixel(1, 0)), Color32(255, 0, 255, 255));
    }
};

TEST_F(Texture2DTest, LoadsPngBottomRowFirst)
{
    const Bytes png = Encode({kTopDown.begin(), kTopDown.end()}, kWidth, kHeight, false, dir.Path() / "a.png");
    ASSERT_FALSE(png.empty()) << IMG_GetError();
    // Starts at another size than the image, so loading has to resize it.
    Texture2D texture(1, 1);
    const std::uint64_t before = texture.revision();

    ASSERT_TRUE(texture.LoadImage(png));

    EXPECT_EQ(texture.width(), kWidth);
    EXPECT_EQ(texture.height(), kHeight);
    // Loading publishes by itself; no Apply is needed.
    EXPECT_GT(texture.revision(), before);
    const std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_EQ(pixels.size(), kTopDown.size());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Turns a bottom-up row into a top-down one: y = 0 gives (3 - 1 - 0) x 2 = 4, the
            // black and the transparent pixel of the last row.
            const Color32 expected = kTopDown[static_cast<std::size_t>((kHeight - 1 - y) * kWidth + x)];
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * kWidth + x)], expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(Texture2DTest, LoadsJpegBottomRowFirst)
{
    // 16 x 16, top half red and bottom half blue: wide blocks survive the lossy coding.
    constexpr int kSide = 16;
    // The first 128 of the 256 entries are the top eight rows.
    std::vector<Color32> topDown(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        topDown[static_cast<std::size_t>(i)] =
            i < kSide * kSide / 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
    const Bytes jpeg = Encode(topDown, kSide, kSide, true, dir.Path() / "a.jpg");
    ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
    Texture2D texture(1, 1);

    ASSERT_TRUE(texture.LoadImage(jpeg));

    EXPECT_EQ(texture.width(), kSide);
    EXPECT_EQ(texture.height(), kSide);
    // Row 13 from the bottom is row 2 from the top, well inside the red half; row 2 from the
    // bottom is as deep in the blue. Staying away from the border keeps blended colours out of the
    // samples, and the loose limits allow for the lossy coding.
    const Engine::Color top = texture.GetPixel(4, kSide - 3);
    const Engine::Color bottom = texture.GetPixel(4, 2);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    // JPEG has no alpha, so loaded pixels must come out opaque.
    EXPECT_FLOAT_EQ(bottom.a, 1.0f);
}

struct BadImage {
    const char* name;
    Bytes bytes;
};

// Runs the rows on the texture fixture, which supplies the marked texture and the check that it is
// unchanged.
class Texture2DRefusalTest : public Texture2DTest, public testing::WithParamInterface<BadImage> {};

TEST_P(Texture2DRefusalTest, LeavesTextureUnchanged)
{
    Texture2D texture = MarkedTexture();
    const std::uint64_t revision = texture.revision();

    EXPECT_FALSE(texture.LoadImage(GetParam().bytes));

    ExpectUnchanged(texture, revision);
}

// A PNG signature and IHDR chunk for `width` x `height`, followed by nothing decodable.
Bytes PngHeader(std::uint32_t width, std::uint32_t height)
{
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 100000 is 0x000186a0 and becomes 00, 01, 86,
    // a0.
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0xde, 0xad, 0xbe, 0xef});
    return bytes;
}

// A JPEG start and a baseline frame header for `width` x `height`, with no tables or data.
Bytes JpegHeader(int width, int height)
{
    // The height comes before the width, each as two bytes with the high one first: 60000 is
    // 0xea60 and becomes ea, 60.
    return {0xff,
            0xd8,
            0xff,
            0xc0,
            0,
            11,
            8,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            1,
            1,
            0x11,
            0};
}

// The rows fail at different stages: data of no known format, sizes outside 1..8192, a valid size
// with nothing to decode, and JPEG segments cut short. 8193 x 1 is the smallest step over the
// limit and breaks it on one side only. The huge headers take a few bytes but claim billions of
// pixels, so the size has to be judged from the header, before memory is set aside.
INSTANTIATE_TEST_SUITE_P(
    Cases, Texture2DRefusalTest,
    testing::Values(BadImage{"Empty", {}}, BadImage{"Garbage", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}},
                    BadImage{"HugePngHeader", PngHeader(100000, 100000)},
                    BadImage{"PngWiderThanLimit", PngHeader(8193, 1)}, BadImage{"PngOfZeroSize", PngHeader(0, 4)},
                    BadImage{"SmallPngWithoutData", PngHeader(4, 4)},
                    BadImage{"HugeJpegHeader", JpegHeader(60000, 60000)},
                    BadImage{"TruncatedJpeg", {0xff, 0xd8, 0xff, 0xc0, 0, 11, 8}},
                    BadImage{"JpegSegmentRunningPastEnd", {0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Texture2DTest, RefusesHugeHeaderWithWarning)
{
    Texture2D texture = MarkedTexture();
    EXPECT_FALSE(texture.LoadImage(PngHeader(100000, 100000)));
    // The message gives 8193 per side, one past the limit, although the header says 100000.
    EXPECT_TRUE(engine.Log().Contains(
        Engine::LogType::Warning, "Texture2D.LoadImage: an image of 8193 x 8193 is outside 1..8192 per side; refused"));
}

TEST_F(Texture2DTest, InvalidSizeHasNoPixels)
{
    // One bad side is enough: the constructor logs an error and leaves a usable object without
    // pixels.
    Texture2D texture(0, 5);
    EXPECT_TRUE(texture.rawPixels().empty());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "Texture2D: 0 x 5 is outside 1..8192 per side; it has no pixels"));
    texture.SetPixel(0, 0, Engine::Color(1, 1, 1, 1));  // must not write anywhere
    // Reading a texture without pixels gives transparent black instead of failing.
    EXPECT_EQ(Color32::FromColor(texture.GetPixel(0, 0)), Color32(0, 0, 0, 0));
}

TEST_F(Texture2DTest, PixelWritesPublishOnApply)
{
    Texture2D texture(3, 2);
    const std::uint64_t before = texture.revision();
    // The write reaches the pixel memory at once, but the revision waits for Apply, so several
    // writes can be published together.
    texture.SetPixel(2, 1, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(texture.revision(), before);
    // Bottom row first: (2, 1) is the last pixel.
    EXPECT_EQ(texture.rawPixels()[(1 * 3 + 2) * 4 + 1], 255);
    texture.Apply();
    EXPECT_GT(texture.revision(), before);
}

struct WrapCase {
    const char* name;
    Engine::TextureWrapMode mode;
    int x;
    int expectedColumn;
};

class Texture2DWrapTest : public Texture2DTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(Texture2DWrapTest, ReadsOutsideByWrapMode)
{
    Texture2D texture(4, 1);
    for (int x = 0; x < 4; ++x)
        texture.SetPixel(x, 0, Engine::Color32(static_cast<std::uint8_t>(x * 10), 0, 0, 255).ToColor());
    texture.wrapMode = GetParam().mode;
    EXPECT_EQ(Color32::FromColor(texture.GetPixel(GetParam().x, 0)).r, GetParam().expectedColumn * 10);
}

// With four columns, Repeat takes 5 to 1 and -1 to 3; a bare % in C++ would leave -1 negative.
// Clamp stays on the nearest edge. Mirror repeats the edge column before it turns back, so 4 reads
// 3 and -1 reads 0.
INSTANTIATE_TEST_SUITE_P(Cases, Texture2DWrapTest,
                         testing::Values(WrapCase{"RepeatRight", Engine::TextureWrapMode::Repeat, 5, 1},
                                         WrapCase{"RepeatLeft", Engine::TextureWrapMode::Repeat, -1, 3},
                                         WrapCase{"ClampRight", Engine::TextureWrapMode::Clamp, 9, 3},
                                         WrapCase{"ClampLeft", Engine::TextureWrapMode::Clamp, -2, 0},
                                         WrapCase{"MirrorRight", Engine::TextureWrapMode::Mirror, 4, 3},
                                         WrapCase{"MirrorLeft", Engine::TextureWrapMode::Mirror, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Texture2DTest, SetPixels32OfWrongCountChangesNothing)
{
    Texture2D texture = MarkedTexture();
    const std::vector<Color32> three(3, Color32(1, 2, 3, 4));
    // Three colours for four pixels: the call is refused as a whole, not filled in as far as it
    // goes.
    texture.SetPixels32(three);
    ExpectUnchanged(texture, texture.revision());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "Texture2D.SetPixels32: 3 colours for a 2 x 2 texture; nothing set"));
}

TEST_F(Texture2DTest, SolidTexturesAreSharedPerRun)
{
    // Two calls give the same object, so changing its pixels would show for everyone who uses it.
    EXPECT_EQ(Texture2D::whiteTexture(), Texture2D::whiteTexture());
    EXPECT_EQ(Color32::FromColor(Texture2D::whiteTexture()->GetPixel(3, 3)), Color32(255, 255, 255, 255));
    // Black is opaque, unlike the transparent black of a texture without pixels.
    EXPECT_EQ(Color32::FromColor(Texture2D::blackTexture()->GetPixel(0, 0)), Color32(0, 0, 0, 255));
}

class Texture2DResourcesTest : public Texture2DTest {
protected:
    void SetUp() override
    {
        const Bytes png = Encode({kTopDown.begin(), kTopDown.end()}, kWidth, kHeight, false, dir.Path() / "x.png");
        // Opening a file for writing does not create its folders, so they have to come first.
        std::filesystem::create_directories(dir.Path() / "content" / "Cards");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir.Path() / "content" / "Cards" / "back.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(dir.Path() / "content" / "Cards" / "broken.jpg") << "not a jpeg";
        // A good image just outside the content root: when loading it gives null, the path must be
        // the reason, not a missing or broken file.
        std::ofstream(dir.Path() / "secret.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        Engine::Resources::SetContentRoot(dir.Path() / "content");
    }
    // Runs before the fixture's members are destroyed, so the root is reset while the temporary
    // folder still exists.
    void TearDown() override { Engine::Resources::Reset(); }  // the content root outlives the engine
};

TEST_F(Texture2DResourcesTest, LoadsTexturesAndSpritesByPath)
{
    // Paths are relative to the content root and leave out the extension; the texture is named
    // after the last part.
    const auto texture = Engine::Resources::Load<Texture2D>("Cards/back");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), kWidth);
    EXPECT_EQ(texture->name, "back");
    EXPECT_EQ(Engine::Resources::Load<Texture2D>("Cards/back"), texture);  // kept under its path

    const auto sprite = Engine::Resources::Load<Engine::Sprite>("Cards/back");
    ASSERT_NE(sprite, nullptr);
    // The sprite is built on the texture already loaded for this path, and its rectangle covers
    // the whole image.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_FLOAT_EQ(sprite->rect.width, static_cast<float>(kWidth));
    EXPECT_FLOAT_EQ(sprite->rect.height, static_cast<float>(kHeight));
}

TEST_F(Texture2DResourcesTest, MissingBrokenAndEscapingPathsGiveNull)
{
    EXPECT_EQ(Engine::Resources::Load<Texture2D>("Cards/none"), nullptr);
    // The file is found but its content is no image, which is logged as an error.
    EXPECT_EQ(Engine::Resources::Load<Texture2D>("Cards/broken"), nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Resources: the image 'Cards/broken' does not decode"));
    EXPECT_EQ(Engine::Resources::Load<Texture2D>("../secret"), nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning, "Resources.LoadFile refused the path \"../secret\""));
    // Loading as a sprite is held to the same path rule as loading the texture.
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("../secret"), nullptr);
}

}  // namespace
