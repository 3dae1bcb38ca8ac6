#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Halvern {
class PropertyTree;
}

namespace Game::internal {

/// Return the JSON array authored at resource path `resource` as a property tree whose sub-trees are its records,
/// or null when it is missing, not JSON or not an array. `what` names the records in the error lines: "<what> not
/// found: <path>", "<what> of <path> are not JSON: <reason>" and "<what> of <path> are not a JSON array.".
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonArray(std::string_view resource, std::string_view what);

/// Return the text of the value `key` of a record, or none when it has no such value.
[[nodiscard]] std::optional<std::string> RecordText(const Halvern::PropertyTree& record, std::string_view key);

}  // namespace Game::internal
