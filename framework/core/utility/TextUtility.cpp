/*
 * Shapes display text by case and detects right-to-left letters in UTF-8 strings. The case
 * functions resolve the culture, falling back to the process-wide one, and leave the case mapping
 * to the engine; sentence case adds its own trimming, splitting and rejoining around that. The
 * right-to-left queries decode one code point at a time and look it up in a fixed, sorted range
 * table. Text that cannot be decoded is reported through the framework's exception channel and
 * answered with false.
 */
#include "framework/core/utility/TextUtility.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/runtime/TextCase.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/utility/CurrentCulture.h"

namespace Halvern::Utility {

namespace {

// A run of consecutive code points; a single one has equal ends.
struct CodePointRange {
    char32_t first;
    char32_t last;  // inclusive
};

// The right-to-left letters the localized texts can contain (bidirectional classes R and AL), as the texts were
// validated when they were authored. Kept fixed on purpose: newer Unicode data would change which texts count as
// right-to-left.
constexpr std::array<CodePointRange, 66> kRightToLeftRanges{{
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05EA},
    {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x061B},
    {0x061E, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},
    {0x06FA, 0x070D},   {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},   {0x081A, 0x081A},
    {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},   {0x0840, 0x0858},   {0x085E, 0x085E},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},
    {0xFB3E, 0xFB3E},   {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838}, {0x1083C, 0x1083C},
    {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F},
    {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72},
    {0x10B78, 0x10B7F},
}};

// Requires each range to start strictly after the previous one ends. It also catches a wrong array
// size: if an entry is removed but the size stays, the last element is zero-filled and fails the
// order check.
constexpr bool IsSortedAndDisjoint()
{
    for (std::size_t i = 0; i < kRightToLeftRanges.size(); ++i) {
        if (kRightToLeftRanges[i].first > kRightToLeftRanges[i].last) return false;
        if (i > 0 && kRightToLeftRanges[i - 1].last >= kRightToLeftRanges[i].first) return false;
    }
    return true;
}
static_assert(IsSortedAndDisjoint(), "the look-up below is a binary search");

// Finds the first range that starts after the code point, then steps back to the only one that
// could hold it. For 0x05D1 the search stops at 0x05F0, and the range before, 0x05D0 to 0x05EA,
// contains it. 0x05EB reaches the same range but lies past its end, so the answer is false.
bool IsRightToLeft(char32_t codePoint)
{
    const auto* range =
        std::upper_bound(kRightToLeftRanges.begin(), kRightToLeftRanges.end(), codePoint,
                         [](char32_t value, const CodePointRange& entry) { return value < entry.first; });
    // The code point lies before the first range, as all ASCII does; stepping back from here would
    // leave the array.
    if (range == kRightToLeftRanges.begin()) return false;
    --range;
    return codePoint <= range->last;
}

/// One code point read at a byte offset, or why there is none.
struct Decoded {
    bool ok = false;
    char32_t codePoint = 0;
    std::size_t next = 0;  // byte offset after the code point
    std::string reason;    // for a failed read
};

Decoded DecodeAt(std::string_view text, std::size_t position)
{
    if (position >= text.size()) {
        return {false, 0, position,
                "Position " + std::to_string(position) + " is past the end of a text of " +
                    std::to_string(text.size()) + " bytes."};
    }
    // The decoder moves this offset past what it read, so the bytes consumed can be compared with
    // the real encoding of U+FFFD.
    std::size_t next = position;
    const char32_t codePoint = Engine::Utf::DecodeUtf8(text, next);
    // The decoder stands U+FFFD in for ill-formed bytes; only the encoded character itself is a real one.
    if (codePoint == Engine::Utf::kReplacementCharacter && text.substr(position, next - position) != "\xEF\xBF\xBD") {
        return {false, 0, next, "Ill-formed UTF-8 sequence at byte offset " + std::to_string(position) + "."};
    }
    return {true, codePoint, next, {}};
}

// Writes the text as UTF-16 units in upper-case hexadecimal, separated by spaces and without
// leading zeros: "A" followed by U+05D0 gives "41 5D0". A code point above U+FFFF shows as its two
// surrogates.
std::string HexDumpOfUtf16Units(std::string_view text)
{
    std::string dump;
    for (const char16_t unit : Engine::Utf::Utf8ToUtf16(text)) {
        std::array<char, 8> digits{};
        const auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<unsigned>(unit), 16);
        (void)error;  // four hex digits always fit
        if (!dump.empty()) dump += ' ';
        for (const char* at = digits.data(); at != end; ++at) {
            dump += static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
        }
    }
    return dump;
}

/// Report a text that cannot be validated; the caller answers false when this returns.
void ReportValidationFailure(std::string_view text, const std::string& reason)
{
    std::string message = "Exception in Right-To-Left text validation.\nOriginal string:\n";
    message.append(text);
    message += "\nHex string dump:\n";
    message += HexDumpOfUtf16Units(text);
    message += "\nInner exception:\n";
    message += reason;
    Exceptions::Throw(Exception(message));
}

// Only a missing culture falls back to the current one; a name that is given, even an empty one,
// is used as it stands.
std::string CultureName(const std::optional<std::string>& culture)
{
    return culture ? *culture : CurrentCulture::Name();
}

// Uses Unicode's White_Space property, so the no-break space counts as well. U+FFFD does not, so
// ill-formed bytes are kept as text when trimming.
bool IsWhiteSpace(char32_t codePoint)
{
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint)) != 0;
}

// Scans forward by whole code points, fixing the start at the first visible one and moving the end
// past each later one. For " a b " the start is 1 and the end is 4, giving "a b" with its inner
// space. The result is a view into the argument and must not outlive it.
std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = std::string_view::npos;
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (!IsWhiteSpace(Engine::Utf::DecodeUtf8(text, offset))) {
            if (begin == std::string_view::npos) begin = start;
            end = offset;
        }
    }
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, end - begin);
}

/// Append one sentence: its leading white space as it is, its first letter upper case and the rest lower case.
void AppendSentence(std::string& out, std::string_view sentence, const std::string& culture)
{
    for (std::size_t offset = 0; offset < sentence.size();) {
        const std::size_t start = offset;
        // Skips to the first visible code point. A sentence with none, whether empty or all white
        // space, appends nothing.
        if (IsWhiteSpace(Engine::Utf::DecodeUtf8(sentence, offset))) continue;
        out.append(sentence.substr(0, start));
        // Only this one code point is raised, and everything after it is lowered: " hELLO" becomes
        // " Hello".
        out += Engine::TextCase::ToUpper(sentence.substr(start, offset - start), culture);
        out += Engine::TextCase::ToLower(sentence.substr(offset), culture);
        return;
    }
}

// Gives one part more than there are delimiters found, so "a..b" split at "." yields "a", an empty
// part and "b". The delimiter must not be empty: it would match at the same offset forever. The
// parts are views into the text.
std::vector<std::string_view> SplitKeepingEmptyParts(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

std::string TextUtility::ToCase(std::string_view text, TextCaseFormat format, const std::optional<std::string>& culture)
{
    switch (format) {
        case TextCaseFormat::Raw:
            return std::string(text);
        case TextCaseFormat::UpperCase:
            return Engine::TextCase::ToUpper(text, CultureName(culture));
        case TextCaseFormat::LowerCase:
            return Engine::TextCase::ToLower(text, CultureName(culture));
        case TextCaseFormat::SentenceCase:
            return ToSentenceCase(text, ".", culture);
        case TextCaseFormat::TitleCase:
            return ToTitleCase(text, culture);
    }
    // Reached when the value matches no enumerator, which is possible because formats are stored
    // as plain numbers.
    throw ArgumentOutOfRangeError("format", "Unsupported TextCaseFormat");
}

std::string TextUtility::ToSentenceCase(std::string_view text, std::string_view delimiter,
                                        const std::optional<std::string>& culture)
{
    // Trimming comes first so that "hi. " is still recognised as ending with its delimiter.
    const std::string_view trimmed = TrimWhiteSpace(text);
    if (trimmed.empty()) return {};
    // Resolved once, so every sentence uses the same culture even if another thread changes the
    // current one meanwhile.
    const std::string cultureName = CultureName(culture);
    std::string out;
    out.reserve(trimmed.size());
    if (delimiter.empty()) {  // nothing to split at: one sentence
        AppendSentence(out, trimmed, cultureName);
        return out;
    }

    const bool endsWithDelimiter = trimmed.ends_with(delimiter);
    const std::vector<std::string_view> parts = SplitKeepingEmptyParts(trimmed, delimiter);
    // A closing delimiter leaves an empty last part that is not a sentence.
    const std::size_t sentences = parts.size() - (endsWithDelimiter ? 1 : 0);
    for (std::size_t i = 0; i < sentences; ++i) {
        AppendSentence(out, parts[i], cultureName);
        // Puts back the delimiters that splitting removed. "hello WORLD. bye." splits into "hello
        // WORLD", " bye" and an empty part; two sentences remain, each followed by a full stop,
        // giving "Hello world. Bye.".
        if (i + 1 < sentences || endsWithDelimiter) out.append(delimiter);
    }
    return out;
}

std::string TextUtility::ToTitleCase(std::string_view text, const std::optional<std::string>& culture)
{
    // Lower case first, so words written all in capitals are title-cased as well.
    return Engine::TextCase::ToTitleCase(Engine::TextCase::ToLower(text, CultureName(culture)), CurrentCulture::Name());
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                                TextCaseFormat format,
                                                                const std::optional<std::string>& culture)
{
    (void)rightToLeft;
    return ToCase(text, format, culture);
}

// Stops at the first right-to-left letter, so ill-formed bytes after it are not noticed, while
// those before it end the scan with a report and false. An empty text is false.
bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const Decoded decoded = DecodeAt(text, offset);
        if (!decoded.ok) {
            ReportValidationFailure(text, decoded.reason);
            return false;
        }
        if (IsRightToLeft(decoded.codePoint)) return true;
        offset = decoded.next;
    }
    return false;
}

// The position is a byte offset, not a character index, and must be the start of a code point; an
// offset inside a multi-byte character reads as ill-formed.
bool TextUtility::IsCharacterRAndAlCat(std::string_view text, std::size_t position)
{
    // Without this check, an empty text would be reported as a position past the end.
    if (text.empty()) return false;
    const Decoded decoded = DecodeAt(text, position);
    if (!decoded.ok) {
        ReportValidationFailure(text, decoded.reason);
        return false;
    }
    return IsRightToLeft(decoded.codePoint);
}

}  // namespace Halvern::Utility
