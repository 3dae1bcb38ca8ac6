#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvern::Web::internal {

/// Return the file name a URL names: the last segment of its path, percent-decoded; none when that is not a name a
/// file can be saved under (empty, ".", "..", or holding a separator, encoded or not, or a NUL).
[[nodiscard]] std::optional<std::string> FileNameOfUrl(std::string_view url);

}  // namespace Halvern::Web::internal
