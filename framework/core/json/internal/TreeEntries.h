#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/PropertyTree.h"
#include "framework/core/internal/TreeView.h"
#include "framework/core/json/JsonObjectType.h"

namespace Halvern::Serialization::Json::internal {

/// One child of a tree: a value (its text and kind) or a sub-tree, with its key.
using TreeEntry = ::Halvern::internal::Child;

/// Return the element index a key stands for: decimal digits only, no sign or space; none for anything else,
/// an index above `maximum` included.
[[nodiscard]] std::optional<std::size_t> ParseIndex(std::string_view key,
                                                    std::size_t maximum = static_cast<std::size_t>(-1) / 2);
/// Return the element index a child's key stands for, as `ParseIndex` reads it.
[[nodiscard]] std::optional<std::size_t> IndexOf(const ::Halvern::internal::ChildKey& key);

/// Return the children of a sequential tree sorted by element index, keys that are no index last in tree order.
[[nodiscard]] std::vector<TreeEntry> SortedElements(const PropertyTree& tree);

/// Call `visit(const TreeEntry&)` for the children of a tree in the order a list reads them: for a tree with
/// sequential layout, by element index (values and sub-trees interleaved, as the array held them), keys that are
/// no index last in tree order; otherwise the values, then the sub-trees, each in insertion order. Nothing is
/// expanded, and the entries are valid while the tree is unchanged.
template <class F>
void ForEachElement(const PropertyTree& tree, F&& visit)
{
    using ::Halvern::internal::TreeView;
    if (!tree.HasSequentialLayout()) {
        TreeView::ForEachValue(tree, visit);
        TreeView::ForEachTree(tree, visit);
    } else if (TreeView::IsParsedArray(tree)) {
        TreeView::ForEachParsedElement(tree, visit);
    } else {
        for (const TreeEntry& entry : SortedElements(tree))
            visit(entry);
    }
}

/// Return the text of the type tag of a tree ("core_InstanceType"), or empty when it has none.
[[nodiscard]] std::string TypeTagOf(const PropertyTree& tree);

/// Return the JSON kind a value was parsed as; a plain (non-JSON) property counts as text.
[[nodiscard]] JsonObjectType JsonKindOf(const SmartProperty<std::string>& property);

}  // namespace Halvern::Serialization::Json::internal
