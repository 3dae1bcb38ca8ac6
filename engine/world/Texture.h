#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

/// Base of every image the engine can draw or sample: the images of materials, raw images and cameras' targets.
///
/// Pixels are RGBA with 8 bits per channel, row by row from the bottom row up (the engine's texture coordinates
/// have their origin at the bottom left), `width() * 4` bytes per row. `revision()` grows whenever the pixels
/// change, so a renderer can keep an uploaded copy until then. Textures are assets shared through
/// `std::shared_ptr`; main thread.
class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    virtual ~Texture() = default;

    std::string name;  ///< Asset name, for logs and look-ups.

    /// Return the width in pixels (0 for a texture without pixels).
    [[nodiscard]] virtual int width() const = 0;
    /// Return the height in pixels (0 for a texture without pixels).
    [[nodiscard]] virtual int height() const = 0;
    /// Return the pixels as described above; empty when the texture holds none.
    [[nodiscard]] virtual std::span<const std::uint8_t> rawPixels() const = 0;
    /// Return a number that grows with every change of the pixels.
    [[nodiscard]] virtual std::uint64_t revision() const = 0;
};

}  // namespace Engine
