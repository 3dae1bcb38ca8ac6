/*
 * Splits an address into scheme, authority, host, path and query by plain text search, with no
 * percent-decoding. ParseUrl does the splitting, and both the openable test and the log helper
 * build on it. They lower the scheme first, so "HTTPS" and "https" count as the same.
 */
#include "monetization/crosspromo/internal/UrlParts.h"

#include <cstddef>

namespace Halvern::CrossPromo::internal {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The host of an authority "user:password@host:port".
std::string_view HostOf(std::string_view authority)
{
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A bracketed IPv6 host contains colons itself, so it is cut at the bracket: "[::1]:80" gives
    // "[::1]". Without a closing bracket the whole text is kept.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url)
{
    const std::size_t colon = url.find(':');
    // A scheme needs at least one character and must start with a letter, so ":x" and "1a:x" give
    // none. "play.google.com:443/x" does parse, with "play.google.com" as its scheme.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url.front())) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeCharacter(url[i])) return std::nullopt;
    }

    UrlParts parts;
    parts.scheme = url.substr(0, colon);
    std::string_view rest = url.substr(colon + 1);
    // The fragment goes first, so a '?' behind '#' does not start a query: "a:b#c?d" has path "b"
    // and no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
        rest.remove_prefix(2);
        const std::size_t end = rest.find_first_of("/\\?");
        parts.authority = rest.substr(0, end);
        parts.host = HostOf(parts.authority);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    const std::size_t question = rest.find('?');
    parts.path = rest.substr(0, question);
    if (question != std::string_view::npos) {
        // Tells an empty query, as in "a:b?", from no query at all.
        parts.hasQuery = true;
        parts.query = rest.substr(question + 1);
    }
    return parts;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 text stay intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

bool IsOpenableUrl(std::string_view url)
{
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts) return false;
    const std::string scheme = AsciiLower(parts->scheme);
    if (scheme == "market") return true;
    return (scheme == "https" || scheme == "http") && !parts->host.empty();
}

std::string SchemeForLog(std::string_view url)
{
    const std::optional<UrlParts> parts = ParseUrl(url);
    // Gives just the scheme, keeping hosts, paths and query values out of the log text.
    return parts ? AsciiLower(parts->scheme) : std::string("(no scheme)");
}

}  // namespace Halvern::CrossPromo::internal
