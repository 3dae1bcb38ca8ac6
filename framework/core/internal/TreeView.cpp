/*
 * Answers counts and key lookups on a tree's children in either form the node may hold: the spans
 * the parser left, or the expanded lists. Each function tests `Active()` first and otherwise uses
 * the lists, where a null `lists` stands for no children. Lookups return pointers and views rather
 * than copies, so a result lasts no longer than the tree stays as it is.
 */
#include "framework/core/internal/TreeView.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace Halvern::internal {

namespace {

// Return the child of a parsed list under the key: by element index in an array, else by a scan (parsed objects
// that get looked up a lot are expanded, with a hash index, by the tree itself).
template <class List, class C = std::remove_cvref_t<decltype(*std::declval<const List&>().begin())>>
const C* FindParsed(const ParsedChildren& parsed, const List& children, std::string_view key)
{
    // Values and sub-trees are separate lists, so the indices in one may have gaps. In `[5, {},
    // 7]` the values carry 0 and 2: a search for 1 stops at 2, and the equality test turns it
    // down.
    if (parsed.Positional()) {
        const std::optional<std::size_t> index = CanonicalIndex(key);
        if (!index) return nullptr;
        const auto found =
            std::lower_bound(children.begin(), children.end(), *index,
                             [](const C& child, std::size_t wanted) { return child.key.offset < wanted; });
        return found != children.end() && found->key.offset == *index ? &*found : nullptr;
    }
    // Keys differ within one list, so the first match is the one match.
    for (const C& child : children) {
        if (parsed.Text(child.key) == key) return &child;
    }
    return nullptr;
}

}  // namespace

std::size_t TreeView::ValueCount(const PropertyTree& tree)
{
    const PropertyTree::Contents& contents = tree.Children();
    if (contents.parsed.Active()) return contents.parsed.Values().size();
    return contents.lists ? contents.lists->properties.Size() : 0;
}

std::size_t TreeView::TreeCount(const PropertyTree& tree)
{
    const PropertyTree::Contents& contents = tree.Children();
    if (contents.parsed.Active()) return contents.parsed.Trees().size();
    return contents.lists ? contents.lists->trees.Size() : 0;
}

bool TreeView::IsParsedArray(const PropertyTree& tree)
{
    // An array whose node has been expanded gives false here.
    return tree.Children().parsed.Active() && tree.Children().parsed.Positional();
}

std::optional<Child> TreeView::FindValue(const PropertyTree& tree, std::string_view key)
{
    const PropertyTree::Contents& contents = tree.Children();
    if (contents.parsed.Active()) {
        const ParsedValue* value = FindParsed(contents.parsed, contents.parsed.Values(), key);
        if (value == nullptr) return std::nullopt;
        return Of(contents.parsed, *value);
    }
    if (!contents.lists) return std::nullopt;
    const PropertyTree::PropertyPtr* property = contents.lists->properties.Lookup(key);
    if (property == nullptr) return std::nullopt;
    // The child's key is a view of the caller's `key`, which must therefore outlive the returned
    // `Child`.
    return Of(ChildKey{key}, **property);
}

const std::shared_ptr<PropertyTree>* TreeView::FindTree(const PropertyTree& tree, std::string_view key)
{
    const PropertyTree::Contents& contents = tree.Children();
    if (contents.parsed.Active()) {
        const ParsedTree* child = FindParsed(contents.parsed, contents.parsed.Trees(), key);
        return child != nullptr ? &child->tree : nullptr;
    }
    return contents.lists ? contents.lists->trees.Lookup(key) : nullptr;
}

}  // namespace Halvern::internal
