/*
 * Gives tree children back their array order and reads what a tree or property says about its
 * type. Sorting draws values and sub-trees into one list, takes each key's index through the
 * shared digit parser, and orders by it. The entries returned still refer to the tree's children,
 * whereas the type tag is copied out.
 */
#include "framework/core/json/internal/TreeEntries.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "framework/core/json/JsonProperty.h"
#include "framework/core/json/JsonUtility.h"

namespace Halvern::Serialization::Json::internal {

using ::Halvern::internal::TreeView;

namespace {

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);  // sorts keys that are no index last

}  // namespace

std::optional<std::size_t> ParseIndex(std::string_view key, std::size_t maximum)
{
    if (key.empty()) return std::nullopt;
    std::size_t index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::size_t>(c - '0');
        // Tested before multiplying, so the product cannot overshoot: with maximum 25, "25" passes
        // as 2 <= (25-5)/10, while "26" stops as 2 > (25-6)/10 = 1.
        if (index > (maximum - digit) / 10) return std::nullopt;
        index = index * 10 + digit;
    }
    return index;
}

std::optional<std::size_t> IndexOf(const ::Halvern::internal::ChildKey& key)
{
    if (key.isIndex) return key.index;
    return ParseIndex(key.text);
}

std::vector<TreeEntry> SortedElements(const PropertyTree& tree)
{
    // An array keeps values and objects apart in the tree; the keys give back the order they had.
    std::vector<std::pair<std::size_t, TreeEntry>> indexed;
    indexed.reserve(TreeView::ValueCount(tree) + TreeView::TreeCount(tree));
    const auto add = [&indexed](const TreeEntry& entry) {
        indexed.emplace_back(IndexOf(entry.key).value_or(kNoIndex), entry);
    };
    TreeView::ForEachValue(tree, add);
    TreeView::ForEachTree(tree, add);
    // For [1,{},2] the entries arrive with indices 0, 2, 1 and leave as 0, 1, 2. Stability keeps
    // keys without an index, which all share kNoIndex, in arrival order.
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TreeEntry> entries;
    entries.reserve(indexed.size());
    for (const auto& [index, entry] : indexed)
        entries.push_back(entry);
    return entries;
}

std::string TypeTagOf(const PropertyTree& tree)
{
    const std::optional<TreeEntry> tag = TreeView::FindValue(tree, JsonUtility::kInstanceTypeKey);
    // A missing tag and an empty one look the same to the caller.
    return tag ? std::string(tag->text) : std::string();
}

JsonObjectType JsonKindOf(const SmartProperty<std::string>& property)
{
    // An exact type test: JsonProperty is final.
    if (typeid(property) == typeid(JsonProperty)) return static_cast<const JsonProperty&>(property).ObjectType();
    return JsonObjectType::String;
}

}  // namespace Halvern::Serialization::Json::internal
