/*
 * Holds RGBA8 images in memory, bottom row first, filled from code or from PNG and JPEG bytes. For
 * encoded bytes the size is read from the header and checked before SDL_image decodes; the result
 * is converted to RGBA, flipped vertically and stored last, so a failure leaves the texture as it
 * was. Pixel writes go straight to the buffer, while the change counter moves in Apply. An empty
 * buffer marks a texture of rejected size. The solid white and black textures are shared within
 * one engine run.
 */
#include "engine/world/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/world/internal/RunState.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".jpg", ".jpeg"};
// Also the size of the placeholder that LoadResource makes before LoadImage replaces its pixels.
constexpr int kSolidSize = 4;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Most significant byte first: 00 00 01 00 gives 256. Each byte is widened to unsigned 32 bits
// before its shift, so a high top byte does not reach a sign bit. The caller makes sure that at +
// 3 lies inside the span.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Two bytes, high one first: 02 80 gives 640. The result lies in 0..65535; the caller checks the
// bounds.
int BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return (int{bytes[at]} << 8) | int{bytes[at + 1]};
}

// PNG: the signature, then the IHDR chunk first, whose data opens with width and height.
std::optional<ImageSize> PngSize(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. The reads at 12, 16 and 20 rely on this.
    if (bytes.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // Compared before narrowing: a header may claim up to 2^31 - 1 per side.
    if (width > static_cast<std::uint32_t>(Texture2D::kMaxSize) ||
        height > static_cast<std::uint32_t>(Texture2D::kMaxSize)) {
        // An oversized image comes back as 8193 x 8193, which ValidSize refuses, so LoadImage's
        // warning shows that size and not the header's.
        return ImageSize{Texture2D::kMaxSize + 1, Texture2D::kMaxSize + 1};
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// JPEG: walk the marker segments up to the first start-of-frame, which holds height and width.
std::optional<ImageSize> JpegSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes cover the marker and the length that follows it.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image data or end before any frame
        const int length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed. With this check
        // each segment moves the walk on by at least 4 bytes.
        if (length < 2) return std::nullopt;
        // 0xc4, 0xc8 and 0xcc lie in the same range but do not start a frame.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // length(2) precision(1) height(2) width(2)
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            // The file stores height before width, so the two reads are swapped here.
            return ImageSize{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        // The 2 is the marker itself, which the length leaves out: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// Bounds the pixel buffer too: at most 8192 * 8192 * 4 bytes, which is 2^28.
bool ValidSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= Texture2D::kMaxSize && height <= Texture2D::kMaxSize;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct SolidTextures {
    std::shared_ptr<Texture2D> white;
    std::shared_ptr<Texture2D> black;
};

internal::RunState<SolidTextures>& Solids()
{
    static internal::RunState<SolidTextures> state;
    return state;
}

// Maps a coordinate into 0..size - 1. The size must be at least 1, which GetPixel ensures by
// returning early for an empty buffer. With size 4, the value -1 gives 0 for Clamp, 3 for Repeat,
// and 0 for Mirror and MirrorOnce.
int Wrap(int value, int size, TextureWrapMode mode)
{
    switch (mode) {
        case TextureWrapMode::Clamp:
            return std::clamp(value, 0, size - 1);
        case TextureWrapMode::Repeat:
            // In C++ the remainder takes the sign of the dividend, so size is added and the
            // remainder taken again.
            return ((value % size) + size) % size;
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            const int folded = ((value % period) + period) % period;
            // The second half of the period runs backwards and the edge pixel shows twice: with
            // size 4, 3 gives 3, 4 gives 3, 5 gives 2 and 8 gives 0 again.
            return folded < size ? folded : period - 1 - folded;
        }
        case TextureWrapMode::MirrorOnce: {  // mirrored once around 0, clamped beyond
            // -1 gives 0 and -2 gives 1; with size 4, -6 gives 5, which is then clamped to 3.
            const int mirrored = value < 0 ? -value - 1 : value;
            return std::clamp(mirrored, 0, size - 1);
        }
    }
    return std::clamp(value, 0, size - 1);
}

}  // namespace

Texture2D::Texture2D(int width, int height) : sizeX(width), sizeY(height)
{
    // The members keep the rejected size, so width() and height() still report it; the empty
    // buffer tells that there are no pixels.
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D: " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
                        std::to_string(kMaxSize) + " per side; it has no pixels");
        return;
    }
    buffer.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Solid(Color32 color)
{
    auto texture = std::make_shared<Texture2D>(kSolidSize, kSolidSize);
    std::vector<Color32> pixels(kSolidSize * kSolidSize, color);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture()
{
    // Outside an engine run there is nothing to keep it in: a fresh one serves.
    if (!IsRunning()) return Solid(Color32(255, 255, 255, 255));
    // Get throws without a running engine, hence the check above. The texture is made once and
    // then shared until the run ends.
    SolidTextures& solids = Solids().Get();
    if (!solids.white) {
        solids.white = Solid(Color32(255, 255, 255, 255));
        solids.white->name = "White";
    }
    return solids.white;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture()
{
    if (!IsRunning()) return Solid(Color32(0, 0, 0, 255));
    SolidTextures& solids = Solids().Get();
    if (!solids.black) {
        solids.black = Solid(Color32(0, 0, 0, 255));
        solids.black->name = "Black";
    }
    return solids.black;
}

void Texture2D::SetPixel(int x, int y, const Color& color)
{
    if (buffer.empty() || x < 0 || y < 0 || x >= sizeX || y >= sizeY) return;
    const Color32 value = Color32::FromColor(color);
    // Byte offset of the pixel: in a texture 4 wide, x = 1 and y = 2 give (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(sizeX) + x) * 4;
    buffer[at] = value.r;
    buffer[at + 1] = value.g;
    buffer[at + 2] = value.b;
    buffer[at + 3] = value.a;
}

Color Texture2D::GetPixel(int x, int y) const
{
    // Must come before Wrap, which would divide by a zero size.
    if (buffer.empty()) return Color(0, 0, 0, 0);
    x = Wrap(x, sizeX, wrapMode);
    y = Wrap(y, sizeY, wrapMode);
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(sizeX) + x) * 4;
    return Color32(buffer[at], buffer[at + 1], buffer[at + 2], buffer[at + 3]).ToColor();
}

void Texture2D::SetPixels32(std::span<const Color32> colors)
{
    // The second test matters for a texture without pixels, where an empty span would pass the
    // size comparison.
    if (colors.size() * 4 != buffer.size() || buffer.empty()) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                        std::to_string(sizeX) + " x " + std::to_string(sizeY) + " texture; nothing set");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        buffer[i * 4] = colors[i].r;
        buffer[i * 4 + 1] = colors[i].g;
        buffer[i * 4 + 2] = colors[i].b;
        buffer[i * 4 + 3] = colors[i].a;
    }
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    std::vector<Color32> colors(buffer.size() / 4);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Color32(buffer[i * 4], buffer[i * 4 + 1], buffer[i * 4 + 2], buffer[i * 4 + 3]);
    return colors;
}

void Texture2D::Apply()
{
    ++changes;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    std::optional<ImageSize> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    // Bytes in another format stop here, even where SDL_image could decode them.
    if (!size) {
        Debug::LogWarning("Texture2D.LoadImage: the bytes are not a PNG or JPEG image");
        return false;
    }
    if (!ValidSize(size->width, size->height)) {
        Debug::LogWarning("Texture2D.LoadImage: an image of " + std::to_string(size->width) + " x " +
                          std::to_string(size->height) + " is outside 1.." + std::to_string(kMaxSize) +
                          " per side; refused");
        return false;
    }
    // SDL_RWFromConstMem takes its size as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Debug::LogWarning("Texture2D.LoadImage: the image file is too large");
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        Debug::LogWarning(std::string("Texture2D.LoadImage: ") + SDL_GetError());
        return false;
    }
    // The 1 makes SDL_image close the source, also on failure, so no path here closes it.
    SurfacePtr decoded(IMG_Load_RW(source, 1));
    if (!decoded) {
        Debug::LogWarning(std::string("Texture2D.LoadImage: the image does not decode: ") + IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes r, g, b, a in memory order on either endianness, as the buffer stores
    // them.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Checked again because the copy below uses the decoded surface's size, not the one read from
    // the header.
    if (!rgba || !ValidSize(rgba->w, rgba->h)) {
        Debug::LogWarning("Texture2D.LoadImage: the image cannot be converted to RGBA");
        return false;
    }
    const auto width = static_cast<std::size_t>(rgba->w);
    const auto height = static_cast<std::size_t>(rgba->h);
    std::vector<std::uint8_t> pixels(width * height * 4);
    if (SDL_LockSurface(rgba.get()) != 0) {
        Debug::LogWarning(std::string("Texture2D.LoadImage: ") + SDL_GetError());
        return false;
    }
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (std::size_t row = 0; row < height; ++row) {  // the surface runs top down, textures bottom up
        // Copied row by row because pitch may exceed width * 4 through padding. With height 3,
        // surface row 0 lands in texture row 2.
        std::memcpy(pixels.data() + (height - 1 - row) * width * 4, rows + row * static_cast<std::size_t>(rgba->pitch),
                    width * 4);
    }
    SDL_UnlockSurface(rgba.get());
    // Size and pixels change together, after the last step that reports failure.
    sizeX = rgba->w;
    sizeY = rgba->h;
    buffer = std::move(pixels);
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadResource(std::string_view path)
{
    std::optional<std::string> bytes = Resources::LoadFile(path, kImageExtensions);
    if (!bytes) return nullptr;
    // A valid size, so the constructor logs no error; LoadImage then replaces both size and
    // pixels.
    auto texture = std::make_shared<Texture2D>(kSolidSize, kSolidSize);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (!texture->LoadImage(std::span<const std::uint8_t>(data, bytes->size()))) {
        Debug::LogError("Resources: the image '" + std::string(path) + "' does not decode");
        return nullptr;
    }
    // The name is the part after the last slash: "UI/Icons/star" gives "star", and a path without
    // a slash is used whole.
    texture->name = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    return texture;
}

}  // namespace Engine
