#include "framework/core/json/JsonParser.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonProperty.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonEscape.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Serialization::Json {

namespace {

constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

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
constexpr std::string_view kImproperValue =
    "The value {0} is not a proper unescaped value in JSON. This will throw exceptions in future updates";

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

std::shared_ptr<JsonProperty> MakeValue(std::string text, bool quoted)
{
    JsonObjectType type = JsonObjectType::String;
    if (quoted) {
        type = JsonObjectType::String;
    } else if (text == "true" || text == "false") {
        type = JsonObjectType::Boolean;
    } else if (text == "null") {
        type = JsonObjectType::Null;
    } else if (JsonUtility::IsValidJsonNumber(text)) {
        type = JsonObjectType::Number;
    } else {
        HALVERN_LOG.ErrorFormat(kImproperValue, text);
    }
    return std::make_shared<JsonProperty>(std::move(text), type);
}

}  // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text)
{
    std::size_t end = 0;
    return ParseTree(text, 0, end, 0);
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text, std::size_t start,
                                                                  std::size_t& end)
{
    return ParseTree(text, start, end, 0);
}

// One call reads one object or array, the tree of a bracket the caller has just read (or, at depth 0, the text up
// to the first bracket). A token is the text of a key or a value: it runs from `tokenStart` to the closing quote
// or the first white space after an unquoted value (`tokenEnd`), or is built in `buffer` once an escape occurs.
std::shared_ptr<PropertyTree> JsonParser::ParseTree(std::string_view text, std::size_t start, std::size_t& end,
                                                    int depth)
{
    auto tree = std::make_shared<PropertyTree>();
    const std::size_t size = text.size();
    if (start > size) start = size;
    const bool array = start > 0 && text[start - 1] == '[';

    std::string key;
    bool hasKey = false;  // a key is set (an empty one is a key too)
    std::size_t index = 0;
    bool readingValue = false;  // a value is expected or being read
    if (array) {
        key = "0";
        hasKey = true;
        readingValue = true;
    }
    bool inQuotes = false;
    bool escaped = false;
    bool readingKey = false;
    bool valueQuoted = false;
    bool tokenStarted = false;
    std::size_t tokenStart = 0;
    std::size_t tokenEnd = kNoPosition;
    bool buffered = false;
    std::string buffer;
    std::size_t seen = 0;  // characters seen in this call, white space outside quotes not counted

    const auto resetToken = [&] {
        tokenStarted = false;
        tokenEnd = kNoPosition;
        valueQuoted = false;
        buffered = false;
        buffer.clear();
    };

    for (std::size_t i = start; i < size; ++i) {
        const char c = text[i];
        if (!inQuotes) {
            if (const std::size_t space = WhiteSpaceLength(text, i); space > 0) {
                if (readingValue && tokenStarted && !valueQuoted && tokenEnd == kNoPosition) tokenEnd = i;
                i += space - 1;
                continue;
            }
        }
        ++seen;

        if (inQuotes) {
            if (escaped) {
                escaped = false;
                i = ReadEscape(text, i, buffer);
            } else if (c == '\\') {
                escaped = true;
                if (!buffered) {
                    buffered = true;
                    buffer.assign(text.substr(tokenStart, i - tokenStart));
                }
            } else if (c != '"') {
                if (buffered) buffer += c;
            } else if (readingKey) {
                key = buffered ? std::move(buffer) : std::string(text.substr(tokenStart, i - tokenStart));
                hasKey = true;
                readingKey = false;
                inQuotes = false;
                resetToken();
            } else {
                inQuotes = false;
                valueQuoted = true;
                tokenEnd = i;
            }
            continue;
        }

        // Counting this character first: "[]" holds no value, while "[1]" and "[\"\"]" hold one.
        if (seen > 1 && readingValue && (c == ',' || c == '}' || c == ']')) {
            std::string value;
            if (buffered) {
                value = std::move(buffer);
            } else if (tokenStarted) {
                value.assign(text.substr(tokenStart, (tokenEnd == kNoPosition ? i : tokenEnd) - tokenStart));
            }
            tree->Put(std::move(key), MakeValue(std::move(value), valueQuoted));
            key.clear();
            hasKey = false;
            readingValue = false;
            resetToken();
        }

        switch (c) {
            case '"':
                if (readingValue && !tokenStarted) {
                    inQuotes = true;
                    tokenStarted = true;
                    tokenStart = i + 1;
                } else if (readingValue && !valueQuoted) {
                    FailAt(kQuoteInUnquoted, text, i);
                } else if (readingValue) {  // a second string after a finished one
                    Fail(kNeitherKeyNorValue, i, "\"", Excerpt(text, i));
                } else {
                    readingKey = true;
                    inQuotes = true;
                    tokenStarted = true;
                    tokenStart = i + 1;
                }
                break;
            case ',':
                if (array) {
                    ++index;
                    key = std::to_string(index);
                    hasKey = true;
                    readingValue = true;
                }
                break;
            case ':':
                if (!hasKey) FailAt(kColonWithoutKey, text, i);
                readingValue = true;
                break;
            case '{':
            case '[': {
                if (depth >= kMaxDepth) Fail(kTooDeep, i, Excerpt(text, i), kMaxDepth);
                std::size_t nestedEnd = size;
                std::shared_ptr<PropertyTree> nested = ParseTree(text, i + 1, nestedEnd, depth + 1);
                if (!hasKey) {  // the outermost object or array is the result
                    end = nestedEnd;
                    return nested;
                }
                tree->Put(std::move(key), std::move(nested));
                key.clear();
                hasKey = false;
                readingValue = false;
                resetToken();
                i = nestedEnd;
                break;
            }
            case '}':
                end = i;
                return tree;
            case ']':
                tree->SetHasSequentialLayout(true);
                end = i;
                return tree;
            default:
                if (!readingValue) {
                    std::size_t next = i;
                    std::string character;
                    Engine::Utf::AppendUtf8(character, Engine::Utf::DecodeUtf8(text, next));
                    Fail(kNeitherKeyNorValue, i, character, Excerpt(text, i));
                }
                if (!tokenStarted) {
                    tokenStarted = true;
                    tokenStart = i;
                }
                while (i + 1 < size && IsContinuationByte(text[i + 1]))  // the rest of a multi-byte character
                    ++i;
                break;
        }
    }
    // A nested call that runs out of text lost its closing bracket: the text was cut short.
    if (depth > 0 || inQuotes) FailAt(kTruncated, text, size);
    end = size;
    return tree;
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
    const auto writeKey = [&](const std::string& key) {
        if (!first) out += ',';
        first = false;
        if (sequential) return;
        out += '"';
        internal::AppendEscaped(out, key);
        out += "\":";
    };
    for (const auto& [key, property] : tree.Properties()) {
        writeKey(key);
        const SmartProperty<std::string>& value = *property;
        // An exact type test: JsonProperty is final, and this is far cheaper than a dynamic_cast per value.
        if (typeid(value) == typeid(JsonProperty) && !static_cast<const JsonProperty&>(value).EnquoteValue()) {
            out += value.Value();
        } else {
            out += '"';
            internal::AppendEscaped(out, value.Value());
            out += '"';
        }
    }
    for (const auto& [key, subTree] : tree.PropertyTrees()) {
        writeKey(key);
        WriteTree(*subTree, out);
    }
    out += sequential ? ']' : '}';
}

}  // namespace Halvern::Serialization::Json
