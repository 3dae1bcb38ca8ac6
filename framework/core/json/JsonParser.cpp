#include "framework/core/json/JsonParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
using ::Halvern::internal::ParsedChildren;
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
        const char c = digits[i];
        unsigned value;
        if (c >= '0' && c <= '9') {
            value = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value = static_cast<unsigned>(c - 'A' + 10);
        } else {
            Fail(kBadUnicode, Sanitized(digits));
        }
        code = code * 16 + value;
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
    Engine::Utf::AppendUtf8(out, code);
    return last;
}

constexpr std::uint32_t kHole = std::numeric_limits<std::uint32_t>::max();  // key length of a removed value
constexpr std::size_t kIndexThreshold = 8;  // children of one object above which its keys are hashed while reading

// The texts of the literals open every document's text, so a literal takes no room of its own.
constexpr std::string_view kLiterals = "falsenulltrue";
constexpr TextSpan kFalseText{0, 5};
constexpr TextSpan kNullText{5, 4};
constexpr TextSpan kTrueText{9, 4};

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

// Return the length of the well-formed UTF-8 sequence that starts at `at` with a byte of 0x80 or more, or 0 when
// it is ill-formed (a stray continuation byte, an overlong form, a surrogate, above U+10FFFF, cut short).
std::size_t WellFormedLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t offset) -> unsigned {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const auto within = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
    const unsigned lead = byte(0);
    if (within(lead, 0xC2, 0xDF)) return within(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (within(lead, 0xE0, 0xEF)) {
        const bool second = within(byte(1), lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
        return second && within(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (within(lead, 0xF0, 0xF4)) {
        const bool second = within(byte(1), lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
        return second && within(byte(2), 0x80, 0xBF) && within(byte(3), 0x80, 0xBF) ? 4 : 0;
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
            Engine::Utf::AppendUtf8(out, Engine::Utf::kReplacementCharacter);
            static_cast<void>(Engine::Utf::DecodeUtf8(text, at));  // skips the ill-formed part whole
            run = at;
        }
    }
    out.append(text, run, text.size() - run);
}

// Return the offset of the first byte from `at` that is a '"', a '\\' or not ASCII, or the text's size.
std::size_t SkipPlainString(std::string_view text, std::size_t at)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the lowest flagged byte of each test is exactly the first match.
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        const auto zeroBytes = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
        while (at + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            const std::uint64_t found =
                zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) | (word & kHighs);
            if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            at += 8;
        }
    }
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\' || c >= 0x80) return at;
        ++at;
    }
    return at;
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

/// One reading of a document. Every key and value text goes, decoded, into one buffer that the document's nodes
/// share; the children of the nodes being read wait in two stacks, innermost last, and each finished node takes
/// its own as a compact list (`ParsedChildren`).
class JsonParser::Reader {
public:
    Reader(std::string_view text, std::size_t start) : text(text), buffer(std::make_shared<std::string>())
    {
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) Fail(kTooLarge, text.size(), "");
        buffer->reserve(kLiterals.size() + (start < text.size() ? text.size() - start : 0));
        buffer->append(kLiterals);
    }

    /// Read the object or array whose bracket is just before `start` (see `ParseJsonToPropertyTree`).
    std::shared_ptr<PropertyTree> Parse(std::size_t start, std::size_t& end)
    {
        std::shared_ptr<PropertyTree> tree = ParseNode(start, end, 0);
        // Room left over from the reserve, when the text was mostly structure or went unread, is given back.
        if (buffer->capacity() > 2 * buffer->size() + 4096) buffer->shrink_to_fit();
        return tree;
    }

private:
    /// The key of a child: a text in the buffer, or an element index.
    struct Key {
        TextSpan span;  // for an index: the index in `offset`
        bool isIndex = false;
    };

    class Node;

    std::shared_ptr<PropertyTree> ParseNode(std::size_t start, std::size_t& end, int depth);

    // Decode the string whose first byte is at `at` into the buffer; return the offset of its closing quote.
    std::size_t ReadString(std::size_t at, TextSpan& span)
    {
        std::string& out = *buffer;
        const std::size_t begin = out.size();
        std::size_t run = at;  // start of the bytes copied as they are
        std::size_t i = at;
        while (true) {
            i = SkipPlainString(text, i);
            if (i >= text.size()) FailAt(kTruncated, text, text.size());
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '"') break;
            if (c == '\\') {
                out.append(text, run, i - run);
                if (i + 1 >= text.size()) FailAt(kTruncated, text, text.size());
                i = ReadEscape(text, i + 1, out) + 1;
                run = i;
            } else if (const std::size_t length = WellFormedLength(text, i); length > 0) {
                i += length;
            } else {
                out.append(text, run, i - run);
                Engine::Utf::AppendUtf8(out, Engine::Utf::kReplacementCharacter);
                static_cast<void>(Engine::Utf::DecodeUtf8(text, i));
                run = i;
            }
        }
        out.append(text, run, i - run);
        span = SpanFrom(begin, i);
        return i;
    }

    // The span of what the buffer gained since `begin`; `at` is where the reading is, for the error.
    TextSpan SpanFrom(std::size_t begin, std::size_t at) const
    {
        if (buffer->size() > std::numeric_limits<std::uint32_t>::max()) FailAt(kTooLarge, text, at);
        return TextSpan{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(buffer->size() - begin)};
    }

    TextSpan AppendKeyText(std::size_t index, std::size_t at)
    {
        const std::size_t begin = buffer->size();
        *buffer += std::to_string(index);
        return SpanFrom(begin, at);
    }

    // The text and kind of an unquoted value, as read at `at`.
    std::pair<TextSpan, JsonObjectType> Unquoted(std::string_view raw, std::size_t at)
    {
        if (raw == "true") return {kTrueText, JsonObjectType::Boolean};
        if (raw == "false") return {kFalseText, JsonObjectType::Boolean};
        if (raw == "null") return {kNullText, JsonObjectType::Null};
        const std::size_t begin = buffer->size();
        if (JsonUtility::IsValidJsonNumber(raw)) {
            buffer->append(raw);
            return {SpanFrom(begin, at), JsonObjectType::Number};
        }
        AppendRepaired(*buffer, raw);
        const TextSpan span = SpanFrom(begin, at);
        HALVERN_LOG.ErrorFormat(kImproperValue, Text(span));
        return {span, JsonObjectType::String};
    }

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
    std::shared_ptr<std::string> buffer;
    std::vector<ParsedValue> values;  // children of the nodes being read, innermost last
    std::vector<ParsedTree> trees;
};

/// The children of one node while it is read: "the last one wins" for a repeated key, as a tree's `Put` would,
/// with a hash index of the keys once there are many.
class JsonParser::Reader::Node {
public:
    Node(Reader& reader, bool positional)
        : reader(reader), positional(positional), valueBase(reader.values.size()), treeBase(reader.trees.size())
    {
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node()
    {
        reader.values.erase(reader.values.begin() + static_cast<std::ptrdiff_t>(valueBase), reader.values.end());
        reader.trees.erase(reader.trees.begin() + static_cast<std::ptrdiff_t>(treeBase), reader.trees.end());
    }

    [[nodiscard]] bool Empty() const { return live == 0; }

    void PutValue(const Key& key, TextSpan text, JsonObjectType kind, std::size_t at)
    {
        if (positional && key.isIndex) {
            reader.values.push_back(ParsedValue{key.span, text, kind});
            ++live;
            return;
        }
        const TextSpan name = TextKey(key, at);
        if (const std::optional<Ref> existing = Find(name)) {
            if (!existing->tree) {
                ParsedValue& value = reader.values[existing->position];
                value.text = text;
                value.kind = kind;
                return;
            }
            Remove(*existing, name);
        }
        reader.values.push_back(ParsedValue{name, text, kind});
        Add(name, Ref{false, reader.values.size() - 1});
    }

    void PutTree(const Key& key, std::shared_ptr<PropertyTree> tree, std::size_t at)
    {
        if (positional && key.isIndex) {
            reader.trees.push_back(ParsedTree{key.span, std::move(tree)});
            ++live;
            return;
        }
        const TextSpan name = TextKey(key, at);
        if (const std::optional<Ref> existing = Find(name)) {
            if (existing->tree) {
                reader.trees[existing->position].tree = std::move(tree);
                return;
            }
            Remove(*existing, name);
        }
        reader.trees.push_back(ParsedTree{name, std::move(tree)});
        Add(name, Ref{true, reader.trees.size() - 1});
    }

    std::shared_ptr<PropertyTree> Finish(bool sequential)
    {
        auto tree = std::make_shared<PropertyTree>();
        tree->SetHasSequentialLayout(sequential);
        if (live == 0) return tree;
        ParsedChildren& parsed = tree->contents->parsed;
        const auto valuesBegin = reader.values.begin() + static_cast<std::ptrdiff_t>(valueBase);
        const auto treesBegin = reader.trees.begin() + static_cast<std::ptrdiff_t>(treeBase);
        if (holes == 0) {
            parsed.values.assign(valuesBegin, reader.values.end());
            parsed.trees.assign(std::make_move_iterator(treesBegin), std::make_move_iterator(reader.trees.end()));
        } else {
            std::copy_if(valuesBegin, reader.values.end(), std::back_inserter(parsed.values),
                         [](const ParsedValue& value) { return value.key.length != kHole; });
            for (auto child = treesBegin; child != reader.trees.end(); ++child) {
                if (child->tree) parsed.trees.push_back(std::move(*child));
            }
        }
        parsed.positional = positional;
        parsed.text = reader.buffer;
        return tree;
    }

private:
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

    // A text key turns an array's index keys into texts too (an array may take a "key": value after a nested one).
    TextSpan TextKey(const Key& key, std::size_t at)
    {
        if (positional) {
            for (auto value = reader.values.begin() + static_cast<std::ptrdiff_t>(valueBase);
                 value != reader.values.end(); ++value)
                value->key = reader.AppendKeyText(value->key.offset, at);
            for (auto child = reader.trees.begin() + static_cast<std::ptrdiff_t>(treeBase); child != reader.trees.end();
                 ++child)
                child->key = reader.AppendKeyText(child->key.offset, at);
            positional = false;
            if (live > kIndexThreshold) BuildIndex();
        }
        return key.isIndex ? reader.AppendKeyText(key.span.offset, at) : key.span;
    }

    [[nodiscard]] std::optional<Ref> Find(TextSpan name) const
    {
        if (index) {
            const auto found = index->find(name);
            if (found == index->end()) return std::nullopt;
            return found->second;
        }
        const SpanEqual equal{reader.buffer.get()};
        for (std::size_t i = valueBase; i < reader.values.size(); ++i) {
            if (reader.values[i].key.length != kHole && equal(reader.values[i].key, name)) return Ref{false, i};
        }
        for (std::size_t i = treeBase; i < reader.trees.size(); ++i) {
            if (reader.trees[i].tree && equal(reader.trees[i].key, name)) return Ref{true, i};
        }
        return std::nullopt;
    }

    void Remove(Ref ref, TextSpan name)
    {
        if (ref.tree) {
            reader.trees[ref.position].tree.reset();
        } else {
            reader.values[ref.position].key.length = kHole;
        }
        if (index) index->erase(name);
        --live;
        ++holes;
    }

    void Add(TextSpan name, Ref ref)
    {
        ++live;
        if (index) {
            index->emplace(name, ref);
        } else if (live > kIndexThreshold) {
            BuildIndex();
        }
    }

    void BuildIndex()
    {
        const std::string* text = reader.buffer.get();
        index = std::make_unique<KeyIndex>(4 * live, SpanHash{text}, SpanEqual{text});
        for (std::size_t i = valueBase; i < reader.values.size(); ++i) {
            if (reader.values[i].key.length != kHole) index->emplace(reader.values[i].key, Ref{false, i});
        }
        for (std::size_t i = treeBase; i < reader.trees.size(); ++i) {
            if (reader.trees[i].tree) index->emplace(reader.trees[i].key, Ref{true, i});
        }
    }

    Reader& reader;
    bool positional;  // every key so far is an element index
    std::size_t valueBase;
    std::size_t treeBase;
    std::size_t live = 0;
    std::size_t holes = 0;
    std::unique_ptr<KeyIndex> index;
};

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text)
{
    std::size_t end = 0;
    return Reader(text, 0).Parse(0, end);
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text, std::size_t start,
                                                                  std::size_t& end)
{
    return Reader(text, start).Parse(start, end);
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
    Node node(*this, array);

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
    bool valueQuoted = false;
    bool tokenComplete = false;  // a closing quote or white space ended the value
    bool ignoredReported = false;
    TextSpan quoted;
    std::size_t tokenStart = 0;
    std::size_t tokenEnd = 0;
    bool seenAny = false;  // a character other than white space was read in this call

    const auto resetValue = [&] {
        tokenStarted = false;
        valueQuoted = false;
        tokenComplete = false;
        ignoredReported = false;
    };
    const auto reportIgnored = [&](std::size_t at) {
        if (ignoredReported) return;
        ignoredReported = true;
        Report(kIgnoredAfterValue, at, CharacterAt(text, at));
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
        if (!first && readingValue && (c == ',' || c == '}' || c == ']')) {
            if (valueQuoted) {
                node.PutValue(key, quoted, JsonObjectType::String, i);
            } else {
                const std::string_view raw = tokenStarted ? text.substr(tokenStart, tokenEnd - tokenStart) : "";
                const auto [span, kind] = Unquoted(raw, i);
                node.PutValue(key, span, kind, i);
            }
            hasKey = false;
            readingValue = false;
            resetValue();
        }

        switch (c) {
            case '"': {
                if (readingValue && !tokenStarted) {
                    i = ReadString(i + 1, quoted) + 1;
                    tokenStarted = true;
                    valueQuoted = true;
                    tokenComplete = true;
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
                continue;
            }
            case ',':
                if (array) {
                    if (first) Report(kEmptyElement, i, index);
                    ++index;
                    key = Key{{static_cast<std::uint32_t>(index), 0}, true};
                    hasKey = true;
                    readingValue = true;
                }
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
                    i = tokenEnd = ScanToken(text, i);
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
