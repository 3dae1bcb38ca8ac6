/*
 * Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time, replacing what is
 * ill-formed. Reading UTF-8 rests on Decode, which takes the limits for a sequence from RuleFor
 * and moves the caller's offset forward; writing UTF-8 rests on AppendUtf8. No state is kept
 * between calls, so the offset is all that carries a reader through the text.
 */
#include "engine/runtime/Utf.h"

#include <cstdint>

namespace Engine {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;

bool IsSurrogate(char32_t c)
{
    return c >= kSurrogateFirst && c <= kSurrogateLast;
}

/// The sequence length a lead byte announces and the range its second byte must fall in (which is what excludes
/// overlong forms, surrogates and values above U+10FFFF); length 0 for a byte that cannot lead.
struct LeadRule {
    int length;
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

// The order of the tests matters: E0, ED, F0 and F4 narrow the second byte and must be matched
// before the wider range that would otherwise take them in. ED stops at 9F, for instance, because
// ED A0 would begin the surrogate D800.
LeadRule RuleFor(std::uint8_t lead)
{
    if (lead < 0x80) return {1, 0, 0};
    if (lead < 0xC2) return {0, 0, 0};  // a continuation byte, or C0/C1 (always overlong)
    if (lead < 0xE0) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead < 0xF0) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead < 0xF4) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};  // F5-FF: beyond U+10FFFF
}

// `valid` tells a real U+FFFD in the text from one that stands for bad bytes, which the return
// value alone can't do. While offset is inside the text, each call moves it by at least one byte,
// so the loops built on this end.
char32_t Decode(std::string_view text, std::size_t& offset, bool& valid)
{
    valid = false;
    if (offset >= text.size()) return Utf::kReplacementCharacter;
    const auto lead = static_cast<std::uint8_t>(text[offset]);
    const LeadRule rule = RuleFor(lead);
    if (rule.length == 1) {
        ++offset;
        valid = true;
        return lead;
    }
    if (rule.length == 0) {
        ++offset;
        return Utf::kReplacementCharacter;
    }

    // The shift leaves the lead's payload bits: 1F for two bytes, 0F for three, 07 for four. E2 82
    // AC starts as 2, becomes 82 and ends as 20AC.
    char32_t codePoint = lead & (0x7F >> rule.length);
    std::size_t next = offset + 1;
    for (int i = 1; i < rule.length; ++i, ++next) {
        if (next >= text.size()) {
            offset = next;  // truncated at the end: the whole valid prefix is one ill-formed subsequence
            return Utf::kReplacementCharacter;
        }
        const auto byte = static_cast<std::uint8_t>(text[next]);
        const std::uint8_t low = i == 1 ? rule.secondLow : 0x80;
        const std::uint8_t high = i == 1 ? rule.secondHigh : 0xBF;
        if (byte < low || byte > high) {
            // E2 41 thus gives U+FFFD and then "A"; skipping the 41 would swallow a good
            // character.
            offset = next;  // the offending byte starts the next sequence
            return Utf::kReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    offset = next;
    valid = true;
    return codePoint;
}

}  // namespace

char32_t Utf::DecodeUtf8(std::string_view text, std::size_t& offset)
{
    bool valid = false;
    return Decode(text, offset, valid);
}

bool Utf::IsValidUtf8(std::string_view text)
{
    std::size_t offset = 0;
    bool valid = true;
    while (offset < text.size() && valid) {
        Decode(text, offset, valid);
    }
    return valid;
}

// Each branch puts the high bits in the lead byte and six bits in each byte after it. U+20AC takes
// the third: E0 | 2, 80 | 2 and 80 | 2C give E2 82 AC.
void Utf::AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint > kMaxCodePoint || IsSurrogate(codePoint)) codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::u16string Utf::Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, four bytes
    // give two, and a replaced subsequence has at least one byte for its one unit.
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t codePoint = DecodeUtf8(text, offset);
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // Taking off 0x10000 leaves 20 bits, split ten and ten over the pair. U+1F600 leaves
            // F600, so the units are D83D and DE00.
            const char32_t bits = codePoint - 0x10000;
            out += static_cast<char16_t>(kSurrogateFirst + (bits >> 10));
            out += static_cast<char16_t>(kLowSurrogateFirst + (bits & 0x3FF));
        }
    }
    return out;
}

std::string Utf::Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // A starting size that fits ASCII; other characters need more bytes, and the string grows for
    // them.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The test for a next unit comes before reading it, so a high surrogate at the end counts
        // as lone. A matched low surrogate is consumed by the ++i below and isn't visited again.
        if (unit >= kSurrogateFirst && unit < kLowSurrogateFirst && i + 1 < text.size() &&
            text[i + 1] >= kLowSurrogateFirst && text[i + 1] <= kSurrogateLast) {
            const char32_t low = text[++i];
            AppendUtf8(out, 0x10000 + ((unit - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::u32string Utf::Utf8ToUtf32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        out += DecodeUtf8(text, offset);
    }
    return out;
}

std::string Utf::Utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t codePoint : text) {
        AppendUtf8(out, codePoint);
    }
    return out;
}

}  // namespace Engine
