#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvern::CrossPromo::internal {

/// The parts of an absolute URL "scheme://authority/path?query#fragment" (or "scheme:path?query" without an
/// authority), as the cross-promotion code reads addresses that come from servers. Views into the parsed text.
struct UrlParts {
    std::string_view scheme;     ///< As written, without ':'.
    std::string_view authority;  ///< Between "//" and the path; empty without one.
    std::string_view host;       ///< The authority without user information and port; IPv6 hosts keep '[' ']'.
    std::string_view path;       ///< From the '/' after the authority (or after ':') up to '?' or '#'.
    std::string_view query;      ///< After '?', without it, up to '#'; empty when there is none.
    bool hasQuery = false;       ///< Whether the URL has a '?' (with a query that may be empty).
};

/// Split an absolute URL; none when `url` has no valid scheme (a letter, then letters, digits, '+', '-' or '.',
/// then ':'), which is the case of every relative address. The authority ends at the first '/', '\', '?' or '#',
/// as browsers read web addresses, so a backslash never hides the real host.
[[nodiscard]] std::optional<UrlParts> ParseUrl(std::string_view url);

/// Return `text` in ASCII lower case.
[[nodiscard]] std::string AsciiLower(std::string_view text);

/// Return whether two texts are equal without regard to ASCII case.
[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Return whether a page or store address from a server may be handed to the URL opener: an absolute URL whose
/// scheme is https, http or market (any case), with a host for the web schemes. Anything else (intent:, file:,
/// content:, javascript:, a relative address) would let server data choose what runs on the device.
[[nodiscard]] bool IsOpenableUrl(std::string_view url);

/// Return the scheme of `url` in lower case for a log line, or "(no scheme)" for a relative address: the rest of a
/// refused address may be a script or a local path and is never logged.
[[nodiscard]] std::string SchemeForLog(std::string_view url);

}  // namespace Halvern::CrossPromo::internal
