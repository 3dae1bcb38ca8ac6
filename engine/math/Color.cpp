/*
 * Interpolates float colours, converts them to and from hue, saturation and value, and reads and
 * writes them as html text. Both text directions pass through Color32: parsing builds bytes and
 * widens them with ToColor, while writing narrows with FromColor and spells each byte in hex. The
 * HSV conversions stay in floats and need no byte step. Nothing here keeps mutable state.
 */
#include "engine/math/Color.h"

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace Engine {

namespace {

// Names must be lower case, since the comparison folds only the caller's text.
struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The names html strings may use without "#", with the byte values the engine gives them.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

// Return the value of a hex digit, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds A to Z by arithmetic, so the result does not depend on the locale.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerName)
{
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

std::optional<Color32> ParseHex(std::string_view digits)
{
    // The length check comes first because it also keeps the loop inside the eight-element array.
    // It rejects the empty view left by a lone "#".
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    switch (digits.size()) {
        case 3:  // #RGB: each digit stands for itself twice, so F is FF
        case 4:
            // The digit 8 becomes 8 * 17 = 136, which is 0x88.
            return Color32(byte(values[0] * 17), byte(values[1] * 17), byte(values[2] * 17),
                           byte(digits.size() == 4 ? values[3] * 17 : 255));
        case 6:
        case 8:
            // The first digit of each pair is the high half: "A5" gives 10 * 16 + 5 = 165.
            return Color32(byte(values[0] * 16 + values[1]), byte(values[2] * 16 + values[3]),
                           byte(values[4] * 16 + values[5]),
                           byte(digits.size() == 8 ? values[6] * 16 + values[7] : 255));
        default:
            return std::nullopt;
    }
}

void AppendHexByte(std::string& text, std::uint8_t value)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    text += kDigits[value >> 4];
    text += kDigits[value & 0x0F];
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return black;

    // Repeat can return its upper bound: a hue of -1e-9 rounds to 1 when wrapped, giving sector 6,
    // which the remainder below turns into 0.
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int index = Mathf::FloorToInt(sector) % 6;  // a hue of exactly 1 after wrapping is red again
    const float fraction = sector - Mathf::Floor(sector);
    // In each sector one channel holds `v`, one holds `low` and the third moves between them.
    // Neighbouring cases meet at the boundary: sector 0 ends with `rising` at `v`, and sector 1
    // starts with `falling` at `v`.
    const float low = v * (1.0f - s);
    const float falling = v * (1.0f - s * fraction);
    const float rising = v * (1.0f - s * (1.0f - fraction));
    Color rgb;
    switch (index) {
        case 0:
            rgb = {v, rising, low};
            break;
        case 1:
            rgb = {falling, v, low};
            break;
        case 2:
            rgb = {low, v, rising};
            break;
        case 3:
            rgb = {low, falling, v};
            break;
        case 4:
            rgb = {rising, low, v};
            break;
        default:
            rgb = {v, low, falling};
            break;
    }
    // Clamping each channel separately can change the hue: h 0, s 0.5, v 2 gives (2, 1, 1), which
    // becomes white.
    if (!hdr) {
        rgb.r = Mathf::Clamp01(rgb.r);
        rgb.g = Mathf::Clamp01(rgb.g);
        rgb.b = Mathf::Clamp01(rgb.b);
    }
    return rgb;
}

// `s` and `v` are written before the channels are read again, so they must not refer into `rgb`.
void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v)
{
    const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
    const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // Grays leave here, before the divisions by `range` below.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    // Exact comparison works because `max` is a copy of one channel. On a tie the earlier branch
    // wins: yellow as (1, 1, 0) gives sector 1, hue 1/6.
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / range;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / range;
    }
    h = sector / 6.0f;
    // Only the red branch goes negative, when blue exceeds green: magenta gives sector -1, so -1/6
    // becomes 5/6.
    if (h < 0.0f) h += 1.0f;
}

std::optional<Color> Color::TryParseHtmlString(std::string_view text)
{
    // Calling front() on an empty view is undefined, so this test must stay first.
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::optional<Color32> parsed = ParseHex(text.substr(1));
        if (!parsed) return std::nullopt;
        return parsed->ToColor();
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringAsciiCase(text, named.name)) return named.value.ToColor();
    }
    return std::nullopt;
}

std::string Color::ToHtmlStringRGB(const Color& color)
{
    // HDR channels saturate here, and (1, 0.5, 0) becomes 255, 128, 0, written "FF8000".
    const Color32 bytes = Color32::FromColor(color);
    std::string text;
    AppendHexByte(text, bytes.r);
    AppendHexByte(text, bytes.g);
    AppendHexByte(text, bytes.b);
    return text;
}

std::string Color::ToHtmlStringRGBA(const Color& color)
{
    std::string text = ToHtmlStringRGB(color);
    AppendHexByte(text, Color32::FromColor(color).a);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color& color)
{
    out << "RGBA";
    internal::WriteTuple(out, {color.r, color.g, color.b, color.a}, 3);
    return out;
}

}  // namespace Engine
