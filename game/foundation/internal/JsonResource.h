#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Halvern {
class PropertyTree;
}

namespace Game::internal {

/// Return the JSON tree of the text resource at `resource`, or null after logging the error "<what> not found:
/// <resource>" or "<what> of <resource> are not JSON: <reason>" (`what` names the content, e.g. "Screen
/// animations"). Main thread.
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonResource(std::string_view resource, std::string_view what);

/// As `LoadJsonResource`, for content authored as a JSON array whose sub-trees are its records; a tree that is not an
/// array is null too, after "<what> of <path> are not a JSON array.".
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonArray(std::string_view resource, std::string_view what);

/// Return the text of the value `key` of a record, or none when it has no such value.
[[nodiscard]] std::optional<std::string> RecordText(const Halvern::PropertyTree& record, std::string_view key);

}  // namespace Game::internal
