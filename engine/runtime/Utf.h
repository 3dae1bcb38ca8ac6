#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// Conversions between UTF-8, UTF-16 and UTF-32, and a forward UTF-8 decoder.
///
/// Ill-formed input never fails and is never read past its end: each maximal ill-formed subsequence becomes one
/// U+FFFD, as the Unicode standard recommends ("\xE2\x82" truncated gives one, "\xC0\x80" overlong gives two).
/// Ill-formed UTF-8: bytes 80-BF, C0, C1 and F5-FF as leads, overlong forms, encoded surrogates (ED A0 80 ...),
/// code points above U+10FFFF and truncated sequences. Lone UTF-16 surrogates, and UTF-32 surrogates or values
/// above U+10FFFF, become U+FFFD as well.
struct Utf {
    static constexpr char32_t kReplacementCharacter = U'\uFFFD';  ///< Stands for each ill-formed sequence.

    /// Return UTF-8 text as UTF-16.
    [[nodiscard]] static std::u16string Utf8ToUtf16(std::string_view text);
    /// Return UTF-16 text as UTF-8.
    [[nodiscard]] static std::string Utf16ToUtf8(std::u16string_view text);
    /// Return UTF-8 text as UTF-32 (one code point per element).
    [[nodiscard]] static std::u32string Utf8ToUtf32(std::string_view text);
    /// Return UTF-32 text as UTF-8.
    [[nodiscard]] static std::string Utf32ToUtf8(std::u32string_view text);
    /// Return whether the text is well-formed UTF-8 (the empty text is).
    [[nodiscard]] static bool IsValidUtf8(std::string_view text);

    /// Decode the code point at `offset` and move `offset` past it; an ill-formed subsequence gives U+FFFD and
    /// is skipped whole. Call while offset < text.size(); at or past the end it returns U+FFFD and leaves offset.
    [[nodiscard]] static char32_t DecodeUtf8(std::string_view text, std::size_t& offset);
    /// Append the UTF-8 form of a code point; a surrogate or a value above U+10FFFF appends U+FFFD.
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace Engine
