#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/JsonObjectType.h"

namespace Halvern::Serialization::Json::internal {

/// One child of a tree: a value or a sub-tree, with its key.
struct TreeEntry {
    const std::string* key;
    const PropertyTree::PropertyPtr* property;  ///< Null for a sub-tree.
    const PropertyTree::TreePtr* tree;          ///< Null for a value.
};

/// Return the element index a key stands for: decimal digits only, no sign or space; none for anything else,
/// an index above `maximum` included.
[[nodiscard]] std::optional<std::size_t> ParseIndex(std::string_view key,
                                                    std::size_t maximum = static_cast<std::size_t>(-1) / 2);

/// Return the children of a tree in the order a list reads them: for a tree with sequential layout, by element
/// index (values and sub-trees interleaved, as the array held them), keys that are no index last in tree order;
/// otherwise the values, then the sub-trees, each in insertion order. Valid while the tree is unchanged.
[[nodiscard]] std::vector<TreeEntry> ElementEntries(const PropertyTree& tree);

/// Return the text of the type tag of a tree ("core_InstanceType"), or empty when it has none.
[[nodiscard]] std::string TypeTagOf(const PropertyTree& tree);

/// Return the JSON kind a value was parsed as; a plain (non-JSON) property counts as text.
[[nodiscard]] JsonObjectType JsonKindOf(const SmartProperty<std::string>& property);

}  // namespace Halvern::Serialization::Json::internal
