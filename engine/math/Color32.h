#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <iosfwd>

namespace Engine {

/// An RGBA colour of bytes, 0 to 255 per channel: the form textures and html strings store.
struct Color32 {
    std::uint8_t r = 0;  ///< Red.
    std::uint8_t g = 0;  ///< Green.
    std::uint8_t b = 0;  ///< Blue.
    std::uint8_t a = 0;  ///< Alpha: 0 transparent, 255 opaque.

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}

    /// Return `color` in bytes: each channel clamped to [0, 1], times 255, rounded to nearest with halves to even.
    static Color32 FromColor(const Color& color);
    /// Return this colour as floats: each channel divided by 255.
    [[nodiscard]] constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Return the colour at `t` (clamped to [0, 1]) between `from` and `to`, each channel truncated to a byte.
    static Color32 Lerp(const Color32& from, const Color32& to, float t);
};

/// Return whether all four channels are the same.
constexpr bool operator==(const Color32& x, const Color32& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

/// Write the colour as "RGBA(255, 128, 0, 255)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Color32& color);

}  // namespace Engine
