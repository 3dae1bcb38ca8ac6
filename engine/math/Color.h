#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A linear RGBA colour of floats, 0 to 1 per channel (higher values are allowed for HDR; alpha 1 is opaque).
///
/// `==` is tolerant like Vector4's: channels less than 1e-5 apart overall compare equal. Html strings and
/// Color32 go through bytes, rounding to the nearest step with halves to even.
struct Color {
    float r = 0.0f;  ///< Red.
    float g = 0.0f;  ///< Green.
    float b = 0.0f;  ///< Blue.
    float a = 0.0f;  ///< Alpha: 0 transparent, 1 opaque. A default colour is `clear`.

    static const Color white;    ///< (1, 1, 1, 1).
    static const Color black;    ///< (0, 0, 0, 1).
    static const Color red;      ///< (1, 0, 0, 1).
    static const Color green;    ///< (0, 1, 0, 1).
    static const Color blue;     ///< (0, 0, 1, 1).
    static const Color yellow;   ///< (1, 0.92, 0.016, 1): the engine's warmer yellow, not (1, 1, 0).
    static const Color cyan;     ///< (0, 1, 1, 1).
    static const Color magenta;  ///< (1, 0, 1, 1).
    static const Color gray;     ///< (0.5, 0.5, 0.5, 1).
    static const Color grey;     ///< Same as `gray`.
    static const Color clear;    ///< (0, 0, 0, 0).

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    /// Return the colour at `t` (clamped to [0, 1]) between `from` and `to`, alpha included.
    static Color Lerp(const Color& from, const Color& to, float t);
    /// Return the colour at `t` between `from` and `to`, extrapolating outside [0, 1].
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    /// Return the opaque colour of hue `h`, saturation `s` and value `v`, each in [0, 1]; the hue wraps, so 1 is
    /// red again. Without `hdr` the channels are clamped to [0, 1] for values above 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    /// Return hue, saturation and value of `rgb` (alpha ignored), each in [0, 1]; grays have hue and saturation 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    /// Return the colour of an html string, or nothing when it is not one.
    ///
    /// Accepted: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" in either case (alpha 1 when absent), and the names red,
    /// cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange, brown,
    /// maroon, green, olive, navy, teal, aqua and magenta in any case. Nothing is trimmed.
    static std::optional<Color> TryParseHtmlString(std::string_view text);
    /// Return "RRGGBB" in upper-case hex, without "#"; channels are clamped to [0, 1].
    static std::string ToHtmlStringRGB(const Color& color);
    /// Return "RRGGBBAA" in upper-case hex, without "#"; channels are clamped to [0, 1].
    static std::string ToHtmlStringRGBA(const Color& color);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(const Color& x, const Color& y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y)
{
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Return the channel-wise product: tinting, alpha included.
constexpr Color operator*(const Color& x, const Color& y)
{
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float scalar)
{
    return {c.r * scalar, c.g * scalar, c.b * scalar, c.a * scalar};
}
constexpr Color operator*(float scalar, const Color& c)
{
    return {c.r * scalar, c.g * scalar, c.b * scalar, c.a * scalar};
}
constexpr Color operator/(const Color& c, float scalar)
{
    return {c.r / scalar, c.g / scalar, c.b / scalar, c.a / scalar};
}
/// Return whether the two colours are less than 1e-5 apart as 4-vectors.
constexpr bool operator==(const Color& x, const Color& y)
{
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 0.00001f * 0.00001f;
}

/// Write the colour as "RGBA(1.000, 0.500, 0.000, 1.000)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Color& color);

}  // namespace Engine
