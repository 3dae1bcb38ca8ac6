/*
 * Converts logical-order UTF-8 to visual order by way of UTF-32. `ApplyBiDi` may put a mark in
 * front and hands over to `Reorder`, which cuts the text at paragraph separators and sends each
 * piece through `ReorderParagraph`: compose with the tables, run FriBidi, drop fillers. The tables
 * are parsed from JSON by `SetTablesFromJson`, usually through `LoadTables`, and are shared
 * read-only afterwards. Null tables skip only the composition step.
 */
#include "framework/services/localization/RightToLeftText.h"

#include <fribidi.h>

#include <climits>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Resources.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Log.h"
#include "framework/core/json/Json.h"
#include "framework/core/utility/TextUtility.h"

namespace Halvern::Localization {

namespace {

constexpr char32_t kRightToLeftMark = U'\u200F';
constexpr char32_t kLigatureFiller = U'\uFEFF';  // left by the shaper where a lam-alef pair became one glyph
constexpr int kMaxDecompositionDepth = 4;        // canonical decompositions nest at most twice; bad data may loop

// The bidirectional paragraph separators (class B).
bool IsParagraphSeparator(char32_t c)
{
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

char32_t ParseCodePoint(std::string_view hex)
{
    // Six hexadecimal digits give at most 0xFFFFFF, so the sum below cannot overflow; the range
    // check after the loop rejects what lies beyond Unicode.
    if (hex.empty() || hex.size() > 6) throw std::runtime_error("Bad code point \"" + std::string(hex) + "\"");
    char32_t value = 0;
    for (const char c : hex) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0) throw std::runtime_error("Bad code point \"" + std::string(hex) + "\"");
        // For "0622" the value runs 0, 6, 98, 1570, which is 0x622.
        value = value * 16 + static_cast<char32_t>(digit);
    }
    // Surrogates are refused too, as they are not characters on their own and have no valid UTF-8
    // form.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        throw std::runtime_error("Bad code point \"" + std::string(hex) + "\"");
    return value;
}

// "0627 0653" -> U+0627 U+0653.
std::u32string ParseCodePoints(std::string_view text)
{
    std::u32string codes;
    std::size_t start = 0;
    while (start < text.size()) {
        // At the last code `find` gives `npos`, which is cut down to the text's size; `start` then
        // passes the end and the loop stops. Repeated spaces give `end == start` and are skipped.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) codes.push_back(ParseCodePoint(text.substr(start, end - start)));
        start = end + 1;
    }
    if (codes.empty()) throw std::runtime_error("Empty code point sequence");
    return codes;
}

// Appends the full decomposition of `c` to `out`, expanding each part in turn. The depth limit
// ends cyclic data: a letter mapped to itself is expanded four times and then written as it is.
void Decompose(char32_t c, const RightToLeftText::Tables& tables, std::u32string& out, int depth)
{
    const auto found = tables.decompositions.find(c);
    if (found == tables.decompositions.end() || depth >= kMaxDecompositionDepth) {
        out.push_back(c);
        return;
    }
    for (const char32_t part : found->second)
        Decompose(part, tables, out, depth + 1);
}

// Canonical decomposition, then composition of adjacent pairs, so that a letter typed as base plus mark and
// its precomposed form both reach the shaper as the precomposed letter.
std::u32string Compose(std::u32string_view text, const RightToLeftText::Tables& tables)
{
    std::u32string decomposed;
    decomposed.reserve(text.size());
    for (const char32_t c : text)
        Decompose(c, tables, decomposed, 0);
    std::u32string composed;
    composed.reserve(decomposed.size());
    for (const char32_t c : decomposed) {
        if (!composed.empty()) {
            // Looks up the last output character with the next one, so a composite can itself
            // combine with a following mark. Only direct neighbours are tried; marks are not
            // sorted first. With U+0627 U+0653 mapped to U+0622, the second code replaces the
            // first instead of being appended.
            const auto found = tables.compositions.find({composed.back(), c});
            if (found != tables.compositions.end()) {
                composed.back() = found->second;
                continue;
            }
        }
        composed.push_back(c);
    }
    return composed;
}

// One paragraph through the bidirectional algorithm with Arabic shaping; the paragraph's direction is taken
// from its first strong character.
std::u32string ReorderParagraph(std::u32string_view logical, const RightToLeftText::Tables* tables)
{
    if (logical.empty()) return {};
    std::u32string text = tables != nullptr ? Compose(logical, *tables) : std::u32string(logical);
    if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) return text;  // beyond what FriBidi indexes
    std::vector<FriBidiChar> input(text.begin(), text.end());
    std::vector<FriBidiChar> visual(input.size());
    // A neutral start value lets FriBidi detect the direction; it writes the result back into this
    // variable, which must therefore be fresh for each paragraph.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_log2vis(input.data(), static_cast<FriBidiStrIndex>(input.size()), &direction, visual.data(), nullptr,
                        nullptr, nullptr) == 0)
        return text;  // out of memory inside FriBidi: show the logical order rather than nothing
    std::u32string result;
    result.reserve(visual.size());
    // Removes every U+FEFF, including one that was already in the input, so the result can be
    // shorter than `visual`.
    for (const FriBidiChar c : visual)
        if (c != kLigatureFiller) result.push_back(static_cast<char32_t>(c));
    return result;
}

}  // namespace

// Failures are logged and leave the earlier tables in place. The inner handler covers parsing, the
// outer one covers loading the resource, and the FriBidi warm-up runs in either case.
bool RightToLeftText::LoadTables()
{
    bool loaded = false;
    try {
        const std::optional<std::string> text = ::Engine::Resources::LoadText(kTablesResourcePath);
        if (!text) {
            HALVERN_LOG.Error("Right-to-left tables asset not found at \"" + std::string(kTablesResourcePath) + "\".");
        } else {
            try {
                SetTablesFromJson(*text);
                loaded = true;
            } catch (const std::exception& error) {
                HALVERN_LOG.Error(std::string("Right-to-left table data could not be read.\n") + error.what());
            }
        }
    } catch (const std::exception& error) {
        HALVERN_LOG.Error(std::string("Right-to-left table data could not be read.\n") + error.what());
    }
    // Builds FriBidi's character-class tables now rather than at the first text on screen.
    static_cast<void>(fribidi_get_bidi_type(0x20));
    return loaded;
}

void RightToLeftText::SetTablesFromJson(std::string_view json)
{
    using Maps = std::map<std::string, std::map<std::string, std::string>>;
    const Maps maps = Serialization::Json::Json::DeserializeFromString<Maps>(json);
    const auto decompositions = maps.find("decompositions");
    const auto compositions = maps.find("compositions");
    if (decompositions == maps.end() || compositions == maps.end())
        throw std::runtime_error("The tables need the objects \"decompositions\" and \"compositions\".");
    // Filled apart from the live tables and swapped in at the end, so an exception halfway changes
    // nothing and copies of this object keep the tables they share.
    auto parsed = std::make_shared<Tables>();
    // Different spellings of one code, such as "0622" and "622", meet in the same entry; the later
    // key in string order wins.
    for (const auto& [key, value] : decompositions->second)
        parsed->decompositions[ParseCodePoint(key)] = ParseCodePoints(value);
    for (const auto& [key, value] : compositions->second) {
        const std::u32string pair = ParseCodePoints(key);
        if (pair.size() != 2) throw std::runtime_error("A composition needs two code points: \"" + key + "\"");
        const std::u32string composite = ParseCodePoints(value);
        if (composite.size() != 1) throw std::runtime_error("A composition gives one code point: \"" + value + "\"");
        parsed->compositions[{pair[0], pair[1]}] = composite[0];
    }
    tables = std::move(parsed);
}

std::string RightToLeftText::ApplyBiDi(std::string_view text) const
{
    std::u32string logical = ::Engine::Utf::Utf8ToUtf32(text);
    if (logical.empty()) return {};
    // The check reads well-formed text only: ill-formed bytes were replaced while decoding.
    if (Utility::TextUtility::IsCharacterRAndAlCat(::Engine::Utf::Utf32ToUtf8(logical.substr(0, 1)), 0))
        logical.insert(logical.begin(), kRightToLeftMark);
    return Reorder(::Engine::Utf::Utf32ToUtf8(logical));
}

std::string RightToLeftText::Reorder(std::string_view text) const
{
    const std::u32string logical = ::Engine::Utf::Utf8ToUtf32(text);
    std::u32string visual;
    visual.reserve(logical.size());
    std::size_t start = 0;
    // Runs one step past the last character so that the final paragraph, which has no separator
    // after it, is also written. For "ab\r\ncd" the pieces are "ab" at index 2 and "cd" at index
    // 6.
    for (std::size_t i = 0; i <= logical.size(); ++i) {
        if (i < logical.size() && !IsParagraphSeparator(logical[i])) continue;
        visual += ReorderParagraph(std::u32string_view(logical).substr(start, i - start), tables.get());
        if (i == logical.size()) break;
        visual.push_back(logical[i]);
        // Takes the line feed along with its carriage return; otherwise it would count as a
        // separator after an empty paragraph.
        if (logical[i] == U'\r' && i + 1 < logical.size() && logical[i + 1] == U'\n') visual.push_back(logical[++i]);
        start = i + 1;
    }
    return ::Engine::Utf::Utf32ToUtf8(visual);
}

}  // namespace Halvern::Localization
