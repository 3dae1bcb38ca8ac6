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

/// Return the JSON array authored at `resource` as a property tree whose sub-trees are its records, or null when it
/// is missing, not JSON (logged as `LoadJsonResource` does) or not an array ("<what> of <path> are not a JSON
/// array.").
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonArray(std::string_view resource, std::string_view what);

/// Return the JSON object authored at `resource` as a property tree, or null when it is missing, not JSON or not an
/// object ("<what> of <path> are not a JSON object.").
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonObject(std::string_view resource, std::string_view what);

/// Return the text of the value `key` of a record, or none when it has no such value.
[[nodiscard]] std::optional<std::string> RecordText(const Halvern::PropertyTree& record, std::string_view key);

}  // namespace Game::internal
