/*
 * Builds the query text that is appended to a URL, escaping values byte by byte.
 */
#include "framework/core/web/UrlEncodedPayload.h"

namespace Halvern::Web {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string UrlEncodedPayload::EscapeDataString(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char raw : text) {
        // Unsigned, since a negative char would make c >> 4 a negative index into kHex.
        const auto c = static_cast<unsigned char>(raw);
        if (IsUnreserved(c)) {
            escaped.push_back(raw);
            continue;
        }
        // A space (0x20) becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
        escaped.push_back('%');
        escaped.push_back(kHex[c >> 4]);
        escaped.push_back(kHex[c & 0x0F]);
    }
    return escaped;
}

UrlEncodedPayload UrlEncodedPayload::CreateFromDictionary(
    const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text;
    for (const auto& [key, value] : values) {
        // The text is empty only before the first pair, so the pairs a, "1" and b, "x y" give
        // ?a=1&b=x%20y.
        text += text.empty() ? "?" : "&";
        text += key + "=" + EscapeDataString(value);
    }
    return UrlEncodedPayload(std::move(text));
}

}  // namespace Halvern::Web
