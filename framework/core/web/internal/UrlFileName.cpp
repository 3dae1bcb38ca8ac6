/*
 * Cuts a URL down to its raw last path segment, decodes that, and runs the name checks on the
 * decoded text, so "%2F" is refused like a plain slash.
 */
#include "framework/core/web/internal/UrlFileName.h"

namespace Halvern::Web::internal {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;  // a cut-off escape
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "%41" this gives 4 * 16 + 1 = 65, the letter A.
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

}  // namespace

std::optional<std::string> FileNameOfUrl(std::string_view url)
{
    // The query and fragment go first, or the slash in "/a.png?from=/b" would count as the last
    // separator.
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    const std::size_t authority = scheme == std::string_view::npos ? 0 : scheme + 3;
    const auto pathStart = url.find('/', authority);
    if (pathStart == std::string_view::npos) return std::nullopt;
    const std::string_view segment = url.substr(url.rfind('/') + 1);
    std::optional<std::string> name = PercentDecoded(segment);
    if (!name || name->empty() || *name == "." || *name == "..") return std::nullopt;
    // The explicit length 3 keeps the NUL in the searched set.
    if (name->find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return std::nullopt;
    return name;
}

}  // namespace Halvern::Web::internal
