#pragma once

#include <string>
#include <string_view>

namespace Engine::internal {

/// Return the scheme of `url` as written (the text before the first ':'), or empty when the URL has none or the
/// text before the colon is not a valid scheme (a letter, then letters, digits, '+', '-' or '.').
[[nodiscard]] std::string_view UrlScheme(std::string_view url);

/// Return `scheme` in ASCII lower case, for case-insensitive comparison.
[[nodiscard]] std::string LowerScheme(std::string_view scheme);

}  // namespace Engine::internal
