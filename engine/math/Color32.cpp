/*
 * Converts float colours to bytes, blends byte colours and prints them; conversion rounds to
 * nearest, whereas blending truncates.
 */
#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>
#include <string>

namespace Engine {

namespace {

std::uint8_t ToByte(float channel)
{
    if (std::isnan(channel)) return 0;  // a NaN would survive the clamp and make the cast undefined
    // Clamping first bounds the product to 0 to 255, so the cast fits.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t)
{
    t = Mathf::Clamp01(t);
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        // `y - x` is computed as int, so it may be negative: 200 to 100 at 0.25 gives 175.
        return static_cast<std::uint8_t>(static_cast<float>(x) + static_cast<float>(y - x) * t);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

std::ostream& operator<<(std::ostream& out, const Color32& color)
{
    // Streamed directly, a std::uint8_t would print as a character.
    out << "RGBA(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ", " +
               std::to_string(color.a) + ")";
    return out;
}

}  // namespace Engine
