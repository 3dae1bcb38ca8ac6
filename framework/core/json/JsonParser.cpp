#include "framework/core/json/JsonParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/internal/ParsedChildren.h"
#include "framework/core/internal/TreeView.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonEscape.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Serialization::Json {

namespace {

using ::Halvern::internal::Child;
using ::Halvern::internal::ChildKey;
using ::Halvern::internal::GrowingArray;
using ::Halvern::internal::ParsedChildren;
using ::Halvern::internal::ParsedDocument;
using ::Halvern::internal::ParsedTree;
using ::Halvern::internal::ParsedValue;
using ::Halvern::internal::TextSpan;
using ::Halvern::internal::TreeView;

constexpr std::string_view kBadEscape = "The incoming character '{0}' ({1}) is not a valid escaped character!";
constexpr std::string_view kBadUnicode = "The incoming unicode sequence '0x{0}' can not be parsed to an integer!";
constexpr std::string_view kQuoteInUnquoted =
    "JSON error at '{0}' '{1}': Read a '\"' character, but currently parsing unenquoted value, this is not allowed!";
constexpr std::string_view kColonWithoutKey =
    "JSON error at '{0}' '{1}': Read a ':' character, but there is no key before it.";
constexpr std::string_view kNeitherKeyNorValue =
    "JSON error at '{0}' '{2}': Read a '{1}' character, but because currently not parsing neither key, nor value, "
    "this is not allowed.";
constexpr std::string_view kTooDeep =
    "JSON error at '{0}' '{1}': Objects and arrays nested deeper than {2} levels "
    "are not allowed.";
constexpr std::string_view kTruncated =
    "JSON error at '{0}' '{1}': The text ended inside an object, an array or a string.";
constexpr std::string_view kTooLarge =
    "JSON error at '{0}' '{1}': The keys and values of the text take more than 4 GiB, which is not supported.";
constexpr std::string_view kValueTooLong = "JSON error at '{0}' '{1}': A value of more than 512 MiB is not supported.";
constexpr std::string_view kImproperValue =
    "The value {0} is not a proper unescaped value in JSON. This will throw exceptions in future updates";

// What the lenient parse keeps of a malformed text is logged, with where it happened.
constexpr std::string_view kIgnoredAfterValue =
    "JSON error at '{0}' '{1}': Read a '{2}' character after a complete value; the text up to the next ',' or "
    "closing bracket is ignored.";
constexpr std::string_view kValueBeforeBracket =
    "JSON error at '{0}' '{1}': Read a '{2}' character inside a value; the value read before it is dropped.";
constexpr std::string_view kKeyWithoutValue =
    "JSON error at '{0}' '{1}': Read a '{2}' character, but the key '{3}' before it has no ':' and no value; the "
    "key is dropped.";
constexpr std::string_view kReplacedByNext =
    "JSON error at '{0}' '{1}': Read a '{2}' character where a key or a ',' was expected; what was read of the "
    "enclosing object or array is dropped, and the one that starts here takes its place.";
constexpr std::string_view kEmptyElement =
    "JSON error at '{0}' '{1}': Read a ',' character, but there is no element before it; index {2} stays empty.";
constexpr std::string_view kEndedInsideValue =
    "JSON error at '{0}' '{1}': The text ended before a ',' or a closing bracket; what was read for the key '{2}' "
    "is dropped.";

// Return the text with every ill-formed UTF-8 sequence replaced, for messages cut from arbitrary input.
std::string Sanitized(std::string_view text)
{
    if (Engine::Utf::IsValidUtf8(text)) return std::string(text);
    return Engine::Utf::Utf32ToUtf8(Engine::Utf::Utf8ToUtf32(text));
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text around a position for error messages: from 10 characters before it, at most 30 characters.
std::string Excerpt(std::string_view text, std::size_t position)
{
    std::size_t begin = position < text.size() ? position : text.size();
    for (int back = 0; back < 10 && begin > 0; ++back) {
        --begin;
        while (begin > 0 && IsContinuationByte(text[begin]))
            --begin;
    }
    std::size_t end = begin;
    for (int ahead = 0; ahead < 30 && end < text.size(); ++ahead) {
        ++end;
        while (end < text.size() && IsContinuationByte(text[end]))
            ++end;
    }
    return Sanitized(text.substr(begin, end - begin));
}

template <class... A>
[[noreturn]] void Fail(std::string_view format, const A&... args)
{
    throw InvalidJsonFormatException(CompositeFormatOf(format, args...).Text());
}

[[noreturn]] void FailAt(std::string_view format, std::string_view text, std::size_t position)
{
    Fail(format, position, Excerpt(text, position));
}

// Return the byte length of the white-space character at `at` (0 when it is none): ASCII white space and the
// Unicode space separators, line and paragraph separators, U+0085 and U+00A0.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t at)
{
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c < 0xC2) return 0;
    const auto next = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    if (c == 0xC2) return next(1) == 0x85 || next(1) == 0xA0 ? 2 : 0;
    if (c == 0xE1) return next(1) == 0x9A && next(2) == 0x80 ? 3 : 0;  // U+1680
    if (c == 0xE2 && next(1) == 0x80) {
        const unsigned third = next(2);  // U+2000-200A, U+2028, U+2029, U+202F
        return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
    }
    if (c == 0xE2) return next(1) == 0x81 && next(2) == 0x9F ? 3 : 0;  // U+205F
    if (c == 0xE3) return next(1) == 0x80 && next(2) == 0x80 ? 3 : 0;  // U+3000
    return 0;
}

// Read the four characters after "\u" at `at` as a hexadecimal code, white space around it allowed.
char32_t ReadUnicodeCode(std::string_view text, std::size_t at)
{
    const std::string_view digits = text.substr(at, 4);
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (digits.size() == 4) {  // the common case: four hex digits and nothing around them
        const int a = hexValue(digits[0]);
        const int b = hexValue(digits[1]);
        const int c = hexValue(digits[2]);
        const int d = hexValue(digits[3]);
        if ((a | b | c | d) >= 0) return static_cast<char32_t>((a << 12) | (b << 8) | (c << 4) | d);
    }
    std::size_t first = 0;
    std::size_t last = digits.size();
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (first < last && isSpace(digits[first]))
        ++first;
    while (last > first && isSpace(digits[last - 1]))
        --last;
    if (digits.size() < 4 || first == last) Fail(kBadUnicode, Sanitized(digits));
    char32_t code = 0;
    for (std::size_t i = first; i < last; ++i) {
        const int value = hexValue(digits[i]);
        if (value < 0) Fail(kBadUnicode, Sanitized(digits));
        code = code * 16 + static_cast<char32_t>(value);
    }
    return code;
}

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Append the UTF-8 form of a code point in one step (the text buffer grows per append, not per byte); a surrogate
// or a value above U+10FFFF appends U+FFFD, as Engine::Utf::AppendUtf8 does.
void AppendCodePoint(std::string& out, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = Engine::Utf::kReplacementCharacter;
    char bytes[4];
    std::size_t length = 0;
    if (code < 0x80) {
        bytes[length++] = static_cast<char>(code);
    } else if (code < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (code >> 6));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | (code >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | (code >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    out.append(bytes, length);
}

// Decode the escape whose letter is at `at` (just after the backslash) into `out`; return the offset of the last
// character it used.
std::size_t ReadEscape(std::string_view text, std::size_t at, std::string& out)
{
    switch (text[at]) {
        case '"':
        case '\\':
        case '/':
            out += text[at];
            return at;
        case 'b':
            out += '\b';
            return at;
        case 'f':
            out += '\f';
            return at;
        case 'n':
            out += '\n';
            return at;
        case 'r':
            out += '\r';
            return at;
        case 't':
            out += '\t';
            return at;
        case 'u':
            break;
        default: {
            std::size_t next = at;
            const char32_t c = Engine::Utf::DecodeUtf8(text, next);
            std::string character;
            Engine::Utf::AppendUtf8(character, c);
            Fail(kBadEscape, character, static_cast<std::uint32_t>(c));
        }
    }
    char32_t code = ReadUnicodeCode(text, at + 1);
    std::size_t last = at + 4;
    if (IsHighSurrogate(code)) {
        // Only a following "\u" low surrogate completes the pair; anything else leaves this one alone.
        const bool pairFollows = last + 2 < text.size() && text[last + 1] == '\\' && text[last + 2] == 'u';
        const char32_t low = pairFollows && last + 6 < text.size() ? ReadUnicodeCode(text, last + 3) : 0;
        if (IsLowSurrogate(low)) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            last += 6;
        } else {
            code = Engine::Utf::kReplacementCharacter;
        }
    } else if (IsLowSurrogate(code)) {
        code = Engine::Utf::kReplacementCharacter;
    }
    AppendCodePoint(out, code);
    return last;
}

constexpr std::uint32_t kHole = std::numeric_limits<std::uint32_t>::max();  // key length of a removed value
constexpr std::size_t kIndexThreshold = 16;  // children of one object above which its keys are hashed while reading

// Byte classes outside strings: what ends an unquoted token, and the leads of the non-ASCII white space.
enum ByteClass : std::uint8_t { kPlain, kStop, kSpace, kMaybeSpace };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : std::string_view("\",{}[]"))
        classes[static_cast<unsigned char>(c)] = kStop;
    for (const char c : std::string_view(" \t\n\v\f\r"))
        classes[static_cast<unsigned char>(c)] = kSpace;
    for (const unsigned char lead : {0xC2, 0xE1, 0xE2, 0xE3})
        classes[lead] = kMaybeSpace;
    return classes;
}();

// Return the length of the white space at `at` (0 for none), for a byte of any class.
std::size_t SpaceAt(std::string_view text, std::size_t at)
{
    const std::uint8_t kind = kClasses[static_cast<unsigned char>(text[at])];
    if (kind == kSpace) return 1;
    return kind == kMaybeSpace ? WhiteSpaceLength(text, at) : 0;
}

// The well-formed UTF-8 of the Unicode standard as an automaton over bytes, one state per what the bytes so far
// still need: no branch per byte, so text that mixes scripts costs no mispredicted jumps. States: 0 a character
// ends here, 1-3 that many continuation bytes (80-BF) left, 4 after E0 (A0-BF next), 5 after ED (80-9F, no
// surrogates), 6 after F0 (90-BF, no overlong forms), 7 after F4 (80-8F, nothing above U+10FFFF), 8 ill-formed.
// A state s is kept as 6 * s, and the row of a byte holds at bit 6 * s the state that follows s: the next state is
// one shift of a row loaded without waiting for the state, so a byte costs a shift, not a dependent load.
constexpr std::uint64_t kUtf8Rejected = 8 * 6;

constexpr std::array<std::uint64_t, 256> kUtf8Rows = [] {
    std::array<std::uint8_t, 9 * 256> next{};
    next.fill(8);
    const auto set = [&next](int state, int low, int high, int to) {
        for (int byte = low; byte <= high; ++byte)
            next[static_cast<std::size_t>(state * 256 + byte)] = static_cast<std::uint8_t>(to);
    };
    set(0, 0x00, 0x7F, 0);
    set(0, 0xC2, 0xDF, 1);
    set(0, 0xE0, 0xE0, 4);
    set(0, 0xE1, 0xEC, 2);
    set(0, 0xED, 0xED, 5);
    set(0, 0xEE, 0xEF, 2);
    set(0, 0xF0, 0xF0, 6);
    set(0, 0xF1, 0xF3, 3);
    set(0, 0xF4, 0xF4, 7);
    set(1, 0x80, 0xBF, 0);
    set(2, 0x80, 0xBF, 1);
    set(3, 0x80, 0xBF, 2);
    set(4, 0xA0, 0xBF, 1);
    set(5, 0x80, 0x9F, 1);
    set(6, 0x90, 0xBF, 2);
    set(7, 0x80, 0x8F, 2);
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        for (std::size_t state = 0; state < 9; ++state)
            rows[byte] |= std::uint64_t{next[state * 256 + byte]} * 6 << (state * 6);
    }
    return rows;
}();

// Return the state after `byte` from `state` (both kept as 6 * s).
constexpr std::uint64_t NextUtf8State(std::uint64_t state, unsigned char byte)
{
    return (kUtf8Rows[byte] >> state) & 63;
}

// Return the length of the well-formed UTF-8 sequence that starts at `at` with a byte of 0x80 or more, or 0 when
// it is ill-formed (a stray continuation byte, an overlong form, a surrogate, above U+10FFFF, cut short).
std::size_t WellFormedLength(std::string_view text, std::size_t at)
{
    std::uint64_t state = 0;
    for (std::size_t next = at; next < text.size() && next < at + 4; ++next) {
        state = NextUtf8State(state, static_cast<unsigned char>(text[next]));
        if (state == 0) return next - at + 1;
        if (state == kUtf8Rejected) return 0;
    }
    return 0;
}

// Append `text` with every ill-formed UTF-8 sequence replaced by U+FFFD, one per maximal ill-formed part.
void AppendRepaired(std::string& out, std::string_view text)
{
    std::size_t run = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
        } else if (const std::size_t length = WellFormedLength(text, at); length > 0) {
            at += length;
        } else {
            out.append(text, run, at - run);
            AppendCodePoint(out, Engine::Utf::kReplacementCharacter);
            static_cast<void>(Engine::Utf::DecodeUtf8(text, at));  // skips the ill-formed part whole
            run = at;
        }
    }
    out.append(text, run, text.size() - run);
}

// Return the offset of the first '"' or '\\' from `at`, or the text's size; `nonAscii` is set when a byte of 0x80
// or more may be among those skipped (it may also come from the last eight bytes read past the match).
std::size_t SkipToQuoteOrEscape(std::string_view text, std::size_t at, bool& nonAscii)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the lowest flagged byte of each test is exactly the first match.
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        const auto zeroBytes = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
        std::uint64_t high = 0;
        while (at + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            high |= word;
            const std::uint64_t found = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\'));
            if (found != 0) {
                nonAscii = nonAscii || (high & kHighs) != 0;
                return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            }
            at += 8;
        }
        nonAscii = nonAscii || (high & kHighs) != 0;
    }
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') return at;
        if (c >= 0x80) nonAscii = true;
        ++at;
    }
    return at;
}

// Return whether text[begin, end) holds no ill-formed UTF-8.
bool IsWellFormed(std::string_view text, std::size_t begin, std::size_t end)
{
    std::uint64_t state = 0;
    std::size_t at = begin;
    while (at < end) {
        // Between characters, eight ASCII bytes at a time.
        if (state == 0 && end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        state = NextUtf8State(state, static_cast<unsigned char>(text[at++]));
    }
    return state == 0;
}

// Return the first byte from `at` that is no decimal digit, or `end`.
const char* SkipDigits(const char* at, const char* end)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time. Per byte, without carries between bytes: b + 0x46 reaches 0x80 from '9' + 1 on,
        // b + 0x50 stays below it under '0', and bytes of 0x80 or more are no digit.
        constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t low = word & kLow;
            const std::uint64_t other =
                (word | (low + 0x4646464646464646ULL) | ~(low + 0x5050505050505050ULL)) & kHighs;
            if (other != 0) return at + std::countr_zero(other) / 8;
            at += 8;
        }
    }
    while (at < end && static_cast<unsigned char>(*at - '0') < 10)
        ++at;
    return at;
}

// Return the end of the JSON number that starts at `at` (the grammar of `JsonUtility::IsValidJsonNumber`), or `at`
// when none does. The grammar has one way to match, so a token is a number exactly when this reaches its end.
std::size_t ScanNumber(std::string_view text, std::size_t at)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto isDigit = [end](const char* c) { return c < end && static_cast<unsigned char>(*c - '0') < 10; };
    const char* c = begin + at;
    if (c < end && *c == '-') ++c;
    if (!isDigit(c)) return at;
    c = *c == '0' ? c + 1 : SkipDigits(c, end);
    if (c < end && *c == '.' && isDigit(c + 1)) c = SkipDigits(c + 1, end);
    if (c < end && (*c == 'e' || *c == 'E')) {
        const char* exponent = c + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (isDigit(exponent)) c = SkipDigits(exponent, end);
    }
    return static_cast<std::size_t>(c - begin);
}

// Return the end of the unquoted token that starts at `at`: the first white space, quote, comma or bracket.
std::size_t ScanToken(std::string_view text, std::size_t at)
{
    while (at < text.size()) {
        const std::uint8_t kind = kClasses[static_cast<unsigned char>(text[at])];
        if (kind == kStop || kind == kSpace) return at;
        if (kind == kMaybeSpace && WhiteSpaceLength(text, at) > 0) return at;
        ++at;
    }
    return at;
}

// The character at `at`, for messages.
std::string CharacterAt(std::string_view text, std::size_t at)
{
    std::string character;
    Engine::Utf::AppendUtf8(character, Engine::Utf::DecodeUtf8(text, at));
    return character;
}

}  // namespace

/// One reading of a document. The document's nodes share one buffer: a copy of the text, which the spans of keys
/// and values that need no decoding point into, followed by the texts that did need it (escapes, ill-formed
/// UTF-8). The children of the node being read at each depth wait in a level of their own, and each finished node
/// takes its own as a compact list (`ParsedChildren`).
class JsonParser::Reader {
public:
    Reader(std::string_view text, std::size_t start)
        : text(text),
          origin(std::min(start, text.size())),
          document(std::make_shared<ParsedDocument>()),
          buffer(&document->text)
    {
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) Fail(kTooLarge, text.size(), "");
        const std::string_view copied = text.substr(origin);
        buffer->reserve(copied.size() + copied.size() / 4 + 64);  // room for the decoded texts too, mostly
        buffer->append(copied);
    }

    /// Read the object or array whose bracket is just before `start` (see `ParseJsonToPropertyTree`).
    std::shared_ptr<PropertyTree> Parse(std::size_t& end) { return ParseNode(origin, end, 0); }

private:
    /// The key of a child: a text in the buffer, or an element index.
    struct Key {
        TextSpan span;  // for an index: the index in `offset`
        bool isIndex = false;
    };

    class Node;

    std::shared_ptr<PropertyTree> ParseNode(std::size_t start, std::size_t& end, int depth);

    // The span of text[begin, end) in the buffer's copy of the text.
    [[nodiscard]] TextSpan Source(std::size_t begin, std::size_t end) const
    {
        return TextSpan{static_cast<std::uint32_t>(begin - origin), static_cast<std::uint32_t>(end - begin)};
    }

    // The span of what the buffer gained since `begin`; `at` is where the reading is, for the error.
    [[nodiscard]] TextSpan Added(std::size_t begin, std::size_t at) const
    {
        if (buffer->size() > std::numeric_limits<std::uint32_t>::max()) FailAt(kTooLarge, text, at);
        return TextSpan{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(buffer->size() - begin)};
    }

    // Read the string whose first byte is at `at`; return the offset of its closing quote. A string with escapes or
    // ill-formed UTF-8 is decoded at the end of the buffer, any other is a span of the copy.
    std::size_t ReadString(std::size_t at, TextSpan& span)
    {
        std::string& out = *buffer;
        std::size_t decoded = kNotDecoded;  // where its decoded text starts in the buffer, once it needs one
        std::size_t run = at;               // start of the bytes still to copy as they are
        std::size_t i = at;
        const auto startDecoding = [&] {
            if (decoded == kNotDecoded) decoded = out.size();
            out.append(text, run, i - run);
        };
        while (true) {
            bool nonAscii = false;
            i = SkipToQuoteOrEscape(text, i, nonAscii);
            if (i >= text.size()) FailAt(kTruncated, text, text.size());
            // A quote or a backslash ends every UTF-8 sequence, so the stretch before it is checked on its own.
            if (nonAscii && !IsWellFormed(text, run, i)) {
                if (decoded == kNotDecoded) decoded = out.size();
                AppendRepaired(out, text.substr(run, i - run));
                run = i;
            }
            if (text[i] == '"') break;
            startDecoding();
            if (i + 1 >= text.size()) FailAt(kTruncated, text, text.size());
            i = ReadEscape(text, i + 1, out) + 1;
            run = i;
        }
        if (decoded == kNotDecoded) {
            span = Source(at, i);
        } else {
            out.append(text, run, i - run);
            span = Added(decoded, i);
        }
        return i;
    }

    TextSpan AppendKeyText(std::size_t index, std::size_t at)
    {
        const std::size_t begin = buffer->size();
        *buffer += std::to_string(index);
        return Added(begin, at);
    }

    // The text and kind of the unquoted value text[begin, end), read at `at`.
    std::pair<TextSpan, JsonObjectType> Unquoted(std::size_t begin, std::size_t end, std::size_t at)
    {
        const std::string_view raw = text.substr(begin, end - begin);
        JsonObjectType kind = JsonObjectType::String;
        if (raw == "true" || raw == "false") {
            kind = JsonObjectType::Boolean;
        } else if (raw == "null") {
            kind = JsonObjectType::Null;
        } else if (JsonUtility::IsValidJsonNumber(raw)) {
            kind = JsonObjectType::Number;
        }
        TextSpan span = Source(begin, end);
        if (kind == JsonObjectType::String) {
            if (!Engine::Utf::IsValidUtf8(raw)) {
                const std::size_t repaired = buffer->size();
                AppendRepaired(*buffer, raw);
                span = Added(repaired, at);
            }
            HALVERN_LOG.ErrorFormat(kImproperValue, Text(span));
        }
        return {span, kind};
    }

    static constexpr std::size_t kNotDecoded = static_cast<std::size_t>(-1);

    std::string_view Text(TextSpan span) const { return std::string_view(*buffer).substr(span.offset, span.length); }
    std::string KeyText(const Key& key) const
    {
        return key.isIndex ? std::to_string(key.span.offset) : std::string(Text(key.span));
    }

    // Log what the lenient reading did to a malformed text at `at`.
    template <class... A>
    void Report(std::string_view format, std::size_t at, const A&... details) const
    {
        HALVERN_LOG.ErrorFormat(format, at, Excerpt(text, at), details...);
    }

    std::string_view text;
    std::size_t origin;  // where the copy in the buffer begins in the text
    std::shared_ptr<ParsedDocument> document;
    std::string* buffer;  // the document's text
    /// The children of the node being read at one depth; kept from node to node, so they rarely allocate.
    struct Level {
        GrowingArray<ParsedValue> values;
        std::vector<ParsedTree> trees;
    };
    std::deque<Level> levels;  // by depth; a deque, so a deeper level never moves the ones in use
};

/// The children of one node while it is read: "the last one wins" for a repeated key, as a tree's `Put` would,
/// with a hash index of the keys once there are many.
class JsonParser::Reader::Node {
public:
    Node(Reader& reader, int depth, bool positional)
        : reader(reader), level(LevelOf(reader, depth)), positional(positional)
    {
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node()
    {
        level.values.clear();
        level.trees.clear();
    }

    [[nodiscard]] bool Empty() const { return live == 0; }

    void PutValue(const Key& key, TextSpan text, JsonObjectType kind, std::size_t at)
    {
        if (text.length > ParsedValue::kMaxTextLength) FailAt(kValueTooLong, reader.text, at);
        if (positional && key.isIndex) {
            level.values.push_back(ParsedValue::Of(key.span, text, kind));
            ++live;
            return;
        }
        PutNamedValue(key, text, kind, at);
    }

    void PutTree(const Key& key, std::shared_ptr<PropertyTree> tree, std::size_t at)
    {
        if (positional && key.isIndex) {
            level.trees.push_back(ParsedTree{key.span, std::move(tree)});
            ++live;
            return;
        }
        PutNamedTree(key, std::move(tree), at);
    }

    std::shared_ptr<PropertyTree> Finish(bool sequential);

private:
    void PutNamedValue(const Key& key, TextSpan text, JsonObjectType kind, std::size_t at)
    {
        const TextSpan name = TextKey(key, at);
        if (const std::optional<Ref> existing = Find(name)) {
            if (!existing->tree) {
                ParsedValue& value = level.values[existing->position];
                value = ParsedValue::Of(value.key, text, kind);
                return;
            }
            Remove(*existing, name);
        }
        level.values.push_back(ParsedValue::Of(name, text, kind));
        Add(name, Ref{false, level.values.size() - 1});
    }

    void PutNamedTree(const Key& key, std::shared_ptr<PropertyTree> tree, std::size_t at)
    {
        const TextSpan name = TextKey(key, at);
        if (const std::optional<Ref> existing = Find(name)) {
            if (existing->tree) {
                level.trees[existing->position].tree = std::move(tree);
                return;
            }
            Remove(*existing, name);
        }
        level.trees.push_back(ParsedTree{name, std::move(tree)});
        Add(name, Ref{true, level.trees.size() - 1});
    }

    struct Ref {
        bool tree;
        std::size_t position;  // in the reader's stack
    };
    struct SpanHash {
        const std::string* buffer;
        std::size_t operator()(TextSpan span) const
        {
            return std::hash<std::string_view>{}(std::string_view(*buffer).substr(span.offset, span.length));
        }
    };
    struct SpanEqual {
        const std::string* buffer;
        bool operator()(TextSpan a, TextSpan b) const
        {
            return a.length == b.length &&
                   std::memcmp(buffer->data() + a.offset, buffer->data() + b.offset, a.length) == 0;
        }
    };
    using KeyIndex = std::unordered_map<TextSpan, Ref, SpanHash, SpanEqual>;

    static Level& LevelOf(Reader& reader, int depth)
    {
        while (reader.levels.size() <= static_cast<std::size_t>(depth))
            reader.levels.emplace_back();
        return reader.levels[static_cast<std::size_t>(depth)];
    }

    // A text key turns an array's index keys into texts too (an array may take a "key": value after a nested one).
    TextSpan TextKey(const Key& key, std::size_t at)
    {
        if (positional) {
            for (ParsedValue& value : level.values) {
                value.key = reader.AppendKeyText(value.key.offset, at);
                keyBits |= KeyBit(value.key);
            }
            for (ParsedTree& child : level.trees) {
                child.key = reader.AppendKeyText(child.key.offset, at);
                keyBits |= KeyBit(child.key);
            }
            positional = false;
            if (live > kIndexThreshold) BuildIndex();
        }
        return key.isIndex ? reader.AppendKeyText(key.span.offset, at) : key.span;
    }

    [[nodiscard]] std::optional<Ref> Find(TextSpan name) const
    {
        if (!index && (keyBits & KeyBit(name)) == 0) return std::nullopt;  // the common case: a key not seen before
        return Search(name);
    }

    [[nodiscard]] std::optional<Ref> Search(TextSpan name) const
    {
        if (index) {
            const auto found = index->find(name);
            if (found == index->end()) return std::nullopt;
            return found->second;
        }
        const SpanEqual equal{reader.buffer};
        for (std::size_t i = 0; i < level.values.size(); ++i) {
            if (level.values[i].key.length != kHole && equal(level.values[i].key, name)) return Ref{false, i};
        }
        for (std::size_t i = 0; i < level.trees.size(); ++i) {
            if (level.trees[i].tree && equal(level.trees[i].key, name)) return Ref{true, i};
        }
        return std::nullopt;
    }

    void Remove(Ref ref, TextSpan name)
    {
        if (ref.tree) {
            level.trees[ref.position].tree.reset();
        } else {
            level.values[ref.position].key.length = kHole;
        }
        if (index) index->erase(name);
        --live;
        ++holes;
    }

    // One bit of 64 for a key, from its length and its first and last bytes: a key whose bit is clear in
    // `keyBits` is none of the keys so far, which spares the scan for almost every key of a small object.
    [[nodiscard]] std::uint64_t KeyBit(TextSpan name) const
    {
        if (name.length == 0) return 1;
        const auto first = static_cast<unsigned char>((*reader.buffer)[name.offset]);
        const auto last = static_cast<unsigned char>((*reader.buffer)[name.offset + name.length - 1]);
        return std::uint64_t{1} << ((name.length * 7 + first * 3 + last * 5) & 63);
    }

    void Add(TextSpan name, Ref ref)
    {
        ++live;
        keyBits |= KeyBit(name);
        if (index) {
            index->emplace(name, ref);
        } else if (live > kIndexThreshold) {
            BuildIndex();
        }
    }

    void BuildIndex()
    {
        const std::string* text = reader.buffer;
        index = std::make_unique<KeyIndex>(4 * live, SpanHash{text}, SpanEqual{text});
        for (std::size_t i = 0; i < level.values.size(); ++i) {
            if (level.values[i].key.length != kHole) index->emplace(level.values[i].key, Ref{false, i});
        }
        for (std::size_t i = 0; i < level.trees.size(); ++i) {
            if (level.trees[i].tree) index->emplace(level.trees[i].key, Ref{true, i});
        }
    }

    Reader& reader;
    Level& level;
    bool positional;            // every key so far is an element index
    std::uint64_t keyBits = 0;  // the `KeyBit` of every key so far
    std::size_t live = 0;
    std::size_t holes = 0;
    std::unique_ptr<KeyIndex> index;
};

std::shared_ptr<PropertyTree> JsonParser::Reader::Node::Finish(bool sequential)
{
    auto tree =
        std::allocate_shared<PropertyTree>(::Halvern::internal::DocumentAllocator<PropertyTree>(reader.document));
    tree->SetHasSequentialLayout(sequential);
    if (live == 0) return tree;
    ParsedDocument& document = *reader.document;
    if (holes > 0) {
        std::erase_if(level.trees, [](const ParsedTree& child) { return !child.tree; });
        GrowingArray<ParsedValue> kept;
        for (const ParsedValue& value : level.values) {
            if (value.key.length != kHole) kept.push_back(value);
        }
        level.values = std::move(kept);
    }
    const std::span<const ParsedValue> values = document.Keep(level.values);
    ParsedTree* trees = level.trees.empty() ? nullptr : document.RoomForTrees(level.trees.size());
    std::uninitialized_move(level.trees.begin(), level.trees.end(), trees);
    tree->Children().parsed.Set(reader.document.get(), values, std::span<ParsedTree>(trees, level.trees.size()),
                                positional);
    return tree;
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text)
{
    std::size_t end = 0;
    return Reader(text, 0).Parse(end);
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text, std::size_t start,
                                                                  std::size_t& end)
{
    return Reader(text, start).Parse(end);
}

// One call reads one object or array, the tree of a bracket the caller has just read (or, at depth 0, the text up
// to the first bracket). The value being read is a string (decoded into the buffer as soon as it is met) or an
// unquoted token [tokenStart, tokenEnd), which runs to the first white space, quote, comma or bracket; once it is
// complete, the text up to the next comma or closing bracket is ignored (and reported).
std::shared_ptr<PropertyTree> JsonParser::Reader::ParseNode(std::size_t start, std::size_t& end, int depth)
{
    const std::size_t size = text.size();
    if (start > size) start = size;
    const bool array = start > 0 && text[start - 1] == '[';
    Node node(*this, depth, array);

    Key key;
    bool hasKey = false;  // a key is set (an empty one is a key too)
    std::size_t index = 0;
    bool readingValue = false;  // a value is expected or being read
    if (array) {
        key = Key{{0, 0}, true};
        hasKey = true;
        readingValue = true;
    }
    bool tokenStarted = false;
    bool tokenIsNumber = false;  // the unquoted token is a JSON number
    bool valueQuoted = false;
    bool tokenComplete = false;  // a closing quote or white space ended the value
    bool ignoredReported = false;
    TextSpan quoted;
    std::size_t tokenStart = 0;
    std::size_t tokenEnd = 0;
    bool seenAny = false;  // a character other than white space was read in this call

    const auto resetValue = [&] {
        tokenStarted = false;
        tokenIsNumber = false;
        valueQuoted = false;
        tokenComplete = false;
        ignoredReported = false;
    };
    const auto reportIgnored = [&](std::size_t at) {
        if (ignoredReported) return;
        ignoredReported = true;
        Report(kIgnoredAfterValue, at, CharacterAt(text, at));
    };
    // A ',' or closing bracket at `at` ends the value being read.
    const auto putValue = [&](std::size_t at) {
        if (valueQuoted) {
            node.PutValue(key, quoted, JsonObjectType::String, at);
        } else if (tokenIsNumber) {
            node.PutValue(key, Source(tokenStart, tokenEnd), JsonObjectType::Number, at);
        } else {
            const auto [span, kind] = tokenStarted ? Unquoted(tokenStart, tokenEnd, at) : Unquoted(at, at, at);
            node.PutValue(key, span, kind, at);
        }
        hasKey = false;
        readingValue = false;
        resetValue();
    };
    // A ',' at `at` starts the next element of an array.
    const auto nextElement = [&](std::size_t at, bool first) {
        if (!array) return;
        if (hasKey && !readingValue) Report(kKeyWithoutValue, at, ",", KeyText(key));
        if (first) Report(kEmptyElement, at, index);
        ++index;
        key = Key{{static_cast<std::uint32_t>(index), 0}, true};
        hasKey = true;
        readingValue = true;
    };

    std::size_t i = start;
    while (i < size) {
        if (const std::size_t space = SpaceAt(text, i); space > 0) {
            if (readingValue && tokenStarted && !valueQuoted) tokenComplete = true;
            i += space;
            continue;
        }
        const char c = text[i];
        const bool first = !seenAny;
        seenAny = true;

        // Not on the first character: "[]" holds no value, while "[1]" and "[\"\"]" hold one.
        if (!first && readingValue && (c == ',' || c == '}' || c == ']')) putValue(i);

        switch (c) {
            case '"': {
                if (readingValue && !tokenStarted) {
                    i = ReadString(i + 1, quoted) + 1;
                    tokenStarted = true;
                    valueQuoted = true;
                    tokenComplete = true;
                    if (i < size && text[i] == ',') {  // the common case, without a turn of the loop
                        putValue(i);
                        nextElement(i++, false);
                    }
                    continue;
                }
                if (readingValue && !valueQuoted) FailAt(kQuoteInUnquoted, text, i);
                if (readingValue) Fail(kNeitherKeyNorValue, i, "\"", Excerpt(text, i));  // a second string
                const std::size_t at = i;
                TextSpan name;
                i = ReadString(i + 1, name) + 1;
                if (hasKey) Report(kKeyWithoutValue, at, "\"", KeyText(key));
                key = Key{name, false};
                hasKey = true;
                if (i < size && text[i] == ':') {  // the common case, without a turn of the loop
                    readingValue = true;
                    ++i;
                }
                continue;
            }
            case ',':
                nextElement(i, first);
                break;
            case ':':
                if (!hasKey) FailAt(kColonWithoutKey, text, i);
                if (readingValue && tokenComplete) reportIgnored(i);
                readingValue = true;
                break;
            case '{':
            case '[': {
                if (depth >= kMaxDepth) Fail(kTooDeep, i, Excerpt(text, i), kMaxDepth);
                std::size_t nestedEnd = size;
                std::shared_ptr<PropertyTree> nested = ParseNode(i + 1, nestedEnd, depth + 1);
                if (!hasKey) {  // the outermost object or array is the result
                    if (depth > 0 || !node.Empty()) Report(kReplacedByNext, i, std::string(1, c));
                    end = nestedEnd;
                    return nested;
                }
                if (readingValue && tokenStarted) Report(kValueBeforeBracket, i, std::string(1, c));
                node.PutTree(key, std::move(nested), i);
                hasKey = false;
                readingValue = false;
                resetValue();
                i = nestedEnd + 1;
                continue;
            }
            case '}':
            case ']':
                if (hasKey && !readingValue) Report(kKeyWithoutValue, i, std::string(1, c), KeyText(key));
                end = i;
                return node.Finish(c == ']');
            default:
                if (!readingValue) Fail(kNeitherKeyNorValue, i, CharacterAt(text, i), Excerpt(text, i));
                if (!tokenStarted) {
                    tokenStarted = true;
                    tokenStart = i;
                    const std::size_t number = ScanNumber(text, i);
                    i = tokenEnd = ScanToken(text, number);
                    tokenIsNumber = number > tokenStart && tokenEnd == number;
                    if (i < size && text[i] == ',') {  // the common case, without a turn of the loop
                        putValue(i);
                        nextElement(i++, false);
                        // A run of numbers, each right before a ',', the longest lists there are, reads here.
                        while (array) {
                            const std::size_t after = ScanNumber(text, i);
                            if (after == i || after >= size || text[after] != ',') break;
                            node.PutValue(key, Source(i, after), JsonObjectType::Number, after);
                            nextElement(after, false);
                            i = after + 1;
                        }
                    }
                    continue;
                }
                reportIgnored(i);
                ++i;
                while (i < size && IsContinuationByte(text[i]))  // the rest of a multi-byte character
                    ++i;
                continue;
        }
        ++i;
    }
    // A nested call that runs out of text lost its closing bracket: the text was cut short.
    if (depth > 0) FailAt(kTruncated, text, size);
    if (hasKey && (tokenStarted || !key.isIndex)) Report(kEndedInsideValue, size, KeyText(key));
    end = size;
    return node.Finish(false);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree)
{
    std::string out;
    WriteTree(tree, out);
    return out;
}

void JsonParser::WriteTree(const PropertyTree& tree, std::string& out)
{
    const bool sequential = tree.HasSequentialLayout();
    out += sequential ? '[' : '{';
    bool first = true;
    const auto writeKey = [&](const ChildKey& key) {
        if (!first) out += ',';
        first = false;
        if (sequential) return;
        out += '"';
        if (key.isIndex) {
            out += std::to_string(key.index);
        } else {
            internal::AppendEscaped(out, key.text);
        }
        out += "\":";
    };
    TreeView::ForEachValue(tree, [&](const Child& value) {
        writeKey(value.key);
        if (value.quoted) {
            out += '"';
            internal::AppendEscaped(out, value.text);
            out += '"';
        } else {
            out += value.text;
        }
    });
    TreeView::ForEachTree(tree, [&](const Child& child) {
        writeKey(child.key);
        WriteTree(**child.tree, out);
    });
    out += sequential ? ']' : '}';
}

}  // namespace Halvern::Serialization::Json
