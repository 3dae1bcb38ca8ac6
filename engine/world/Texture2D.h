#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/world/FilterMode.h"
#include "engine/world/Texture.h"
#include "engine/world/TextureWrapMode.h"

namespace Engine {

/// An image held in memory: made in code, or decoded from PNG or JPEG bytes (content files load through
/// `Resources::Load<Texture2D>("Folder/name")`, from "<content>/Folder/name.png", ".jpg" or ".jpeg").
///
/// Pixels are RGBA8 with the bottom row first, as every `Texture`. `SetPixel` and `SetPixels32` change the
/// pixels at once, but `revision()` grows only at `Apply` (and at a successful `LoadImage`), so a renderer keeps
/// its uploaded copy until the writer is done. Sizes lie in 1..`kMaxSize` per side; a texture made with another
/// size has no pixels and logs an error. Main thread.
class Texture2D final : public Texture {
public:
    static constexpr int kMaxSize = 8192;  ///< Largest width or height, in pixels.

    FilterMode filterMode = FilterMode::Bilinear;        ///< Sampling between pixels.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;  ///< Coordinates outside the image.

    /// Make a `width` x `height` texture of transparent black pixels (none, with an error, for an invalid size).
    Texture2D(int width, int height);

    /// Return the shared all-white 4 x 4 texture (the image of an `Image` without a sprite). One per engine run;
    /// do not change its pixels.
    [[nodiscard]] static std::shared_ptr<Texture2D> whiteTexture();
    /// Return the shared all-black (opaque) 4 x 4 texture, as `whiteTexture` is shared.
    [[nodiscard]] static std::shared_ptr<Texture2D> blackTexture();

    [[nodiscard]] int width() const override { return sizeX; }
    [[nodiscard]] int height() const override { return sizeY; }
    [[nodiscard]] std::span<const std::uint8_t> rawPixels() const override { return buffer; }
    [[nodiscard]] std::uint64_t revision() const override { return changes; }

    /// Set one pixel (x right, y up from the bottom left); outside the texture nothing happens.
    void SetPixel(int x, int y, const Color& color);
    /// Return one pixel. Outside the texture the coordinates follow `wrapMode` (repeat, clamp or mirror);
    /// transparent black for a texture without pixels.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    /// Set every pixel, bottom row first; `colors` must hold `width() * height()` entries (else an error and no
    /// change).
    void SetPixels32(std::span<const Color32> colors);
    /// Return every pixel, bottom row first.
    [[nodiscard]] std::vector<Color32> GetPixels32() const;
    /// Publish the pixel changes made since the last call: `revision()` grows.
    void Apply();

    /// Replace size and pixels with the PNG or JPEG image in `bytes` and publish them. Images larger than
    /// `kMaxSize` per side are refused from their header, before anything is decoded. Return false (logged as a
    /// warning) for bytes that are not such an image; the texture is then unchanged.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    /// Return the texture at resource path `path` decoded from "<content>/<path>" plus ".png", ".jpg" or ".jpeg",
    /// or null when there is none or it does not decode (logged). Called by `Resources::Load<Texture2D>`, which
    /// keeps the result under the path.
    [[nodiscard]] static std::shared_ptr<Texture2D> LoadResource(std::string_view path);

private:
    [[nodiscard]] static std::shared_ptr<Texture2D> Solid(Color32 color);

    int sizeX;
    int sizeY;
    std::uint64_t changes = 0;
    std::vector<std::uint8_t> buffer;
};

}  // namespace Engine
