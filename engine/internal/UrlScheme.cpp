/*
 * Takes the scheme off the front of a URL and folds it to lower case, testing plain ASCII ranges
 * so the locale plays no part.
 */
#include "engine/internal/UrlScheme.h"

namespace Engine::internal {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string_view UrlScheme(std::string_view url)
{
    const auto colon = url.find(':');
    // An empty url has no colon, so front() is never reached on it.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url.front())) return {};
    const std::string_view scheme = url.substr(0, colon);
    for (const char c : scheme) {
        if (!IsSchemeCharacter(c)) return {};
    }
    // A view into the caller's characters, valid only while they are.
    return scheme;
}

std::string LowerScheme(std::string_view scheme)
{
    std::string lower(scheme);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace Engine::internal
