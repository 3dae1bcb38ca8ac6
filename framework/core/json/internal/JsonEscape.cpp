/*
 * Escapes text for a JSON string by copying unchanged stretches in bulk and stopping only at code
 * points that need an escape. ASCII bytes are judged directly, while longer sequences are decoded
 * first and then checked against the escape ranges. Both paths flush the pending stretch before
 * writing the escape, which keeps the output in input order.
 */
#include "framework/core/json/internal/JsonEscape.h"

#include <cstddef>

#include "engine/runtime/Utf.h"

namespace Halvern::Serialization::Json::internal {

namespace {

bool NeedsUnicodeEscape(char32_t c)
{
    // Each range ends at or below U+FFFF, so four hex digits suffice and no surrogate pair is
    // needed.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) || c == 0x70F ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

// Whether an ASCII byte is copied as it is.
bool IsPlainAscii(unsigned char c)
{
    return c >= 0x20 && c != '"' && c != '\\' && c != 0x7F;
}

void AppendCodePoint(std::string& out, char32_t c)
{
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case 8:
            out += "\\b";
            return;
        case 9:
            out += "\\t";
            return;
        case 10:
            out += "\\n";
            return;
        case 12:
            out += "\\f";
            return;
        case 13:
            out += "\\r";
            return;
        default:
            break;
    }
    constexpr char kHex[] = "0123456789abcdef";
    const auto code = static_cast<unsigned>(c);
    out += "\\u";
    out += kHex[(code >> 12) & 0xF];
    out += kHex[(code >> 8) & 0xF];
    out += kHex[(code >> 4) & 0xF];
    out += kHex[code & 0xF];
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text)
{
    std::size_t plainStart = 0;  // start of the run of bytes copied as they are
    std::size_t at = 0;
    while (at < text.size()) {
        // Plain char may be signed, and a negative lead byte would pass the ASCII test below.
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (IsPlainAscii(byte)) {
                ++at;
                continue;
            }
            out.append(text, plainStart, at - plainStart);
            AppendCodePoint(out, byte);
            plainStart = ++at;
            continue;
        }
        const std::size_t start = at;
        const char32_t c = Engine::Utf::DecodeUtf8(text, at);  // an ill-formed sequence gives U+FFFD
        // Decoding has moved `at` past the sequence, so it simply joins the current run. U+FFFD is
        // in the escaped ranges, so ill-formed bytes never get copied this way.
        if (!NeedsUnicodeEscape(c)) continue;
        out.append(text, plainStart, start - plainStart);
        AppendCodePoint(out, c);
        plainStart = at;
    }
    // Writes the tail; after a final escape the start equals the size and nothing is added.
    out.append(text, plainStart, text.size() - plainStart);
}

}  // namespace Halvern::Serialization::Json::internal
