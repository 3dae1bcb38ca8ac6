/*
 * Expands a composite format string in one left-to-right pass over its bytes. Literal bytes go
 * straight to the output and doubled braces become single ones. Each item is parsed in full before
 * its argument is converted and padded. The first error ends the pass, and the text built so far
 * is dropped, so a caller gets either the whole text or one of two messages.
 */
#include "framework/core/utility/CompositeFormat.h"

#include <cstddef>

namespace Halvern {

namespace {

constexpr long kMaxAlignment = 1000000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// 0xC3 0xA9 counts once and padding follows characters, not bytes.
std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

FormatResult CompositeFormat(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return FormatResult::Failed(std::string(kFormatSyntaxError));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: "{" index [spaces] ["," [spaces] ["-"] digits [spaces]] [":" text] "}".
        ++i;
        if (i >= n || !IsDigit(format[i])) return FormatResult::Failed(std::string(kFormatSyntaxError));
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked at each digit, so a long run of digits cannot overflow the index. This error
            // comes before the rest of the item is parsed.
            if (index > 1000000) return FormatResult::Failed(std::string(kFormatIndexError));
            ++i;
        }
        while (i < n && format[i] == ' ')
            ++i;
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) return FormatResult::Failed(std::string(kFormatSyntaxError));
            while (i < n && IsDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                // The largest accepted width is 999999. Checking inside the loop keeps the value
                // far from overflow.
                if (alignment >= kMaxAlignment) return FormatResult::Failed(std::string(kFormatSyntaxError));
                ++i;
            }
            if (left) alignment = -alignment;
            while (i < n && format[i] == ' ')
                ++i;
        }
        std::string itemFormat;
        if (i < n && format[i] == ':') {
            ++i;
            // The first closing brace ends the item: in "{0:F2}}}" the format is "F2" and the
            // remaining "}}" becomes a literal brace.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') return FormatResult::Failed(std::string(kFormatSyntaxError));
                itemFormat += format[i++];
            }
        }
        if (i >= n || format[i] != '}') return FormatResult::Failed(std::string(kFormatSyntaxError));
        ++i;
        if (index >= args.size()) return FormatResult::Failed(std::string(kFormatIndexError));

        std::string text = args[index].Text(itemFormat);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        std::size_t length = CodePoints(text);
        // A width of 5 and the text "ab" give three spaces, in front for 5 and behind for -5.
        // Longer text is never cut.
        if (length < width && alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && alignment < 0) out.append(width - length, ' ');
    }
    return FormatResult::Ok(std::move(out));
}

}  // namespace Halvern
