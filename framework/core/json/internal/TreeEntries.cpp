#include "framework/core/json/internal/TreeEntries.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "framework/core/json/JsonProperty.h"
#include "framework/core/json/JsonUtility.h"

namespace Halvern::Serialization::Json::internal {

std::optional<std::size_t> ParseIndex(std::string_view key, std::size_t maximum)
{
    if (key.empty()) return std::nullopt;
    std::size_t index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::size_t>(c - '0');
        if (index > (maximum - digit) / 10) return std::nullopt;
        index = index * 10 + digit;
    }
    return index;
}

std::vector<TreeEntry> ElementEntries(const PropertyTree& tree)
{
    std::vector<TreeEntry> entries;
    entries.reserve(tree.Properties().Size() + tree.PropertyTrees().Size());
    for (const auto& entry : tree.Properties())
        entries.push_back(TreeEntry{&entry.first, &entry.second, nullptr});
    for (const auto& entry : tree.PropertyTrees())
        entries.push_back(TreeEntry{&entry.first, nullptr, &entry.second});
    if (!tree.HasSequentialLayout()) return entries;
    // An array keeps values and objects apart in the tree; the keys give back the order they had.
    std::vector<std::pair<std::size_t, TreeEntry>> indexed;
    indexed.reserve(entries.size());
    constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    for (const TreeEntry& entry : entries)
        indexed.emplace_back(ParseIndex(*entry.key).value_or(kNoIndex), entry);
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < indexed.size(); ++i)
        entries[i] = indexed[i].second;
    return entries;
}

std::string TypeTagOf(const PropertyTree& tree)
{
    const PropertyTree::PropertyPtr tag = tree.Properties().Get(JsonUtility::kInstanceTypeKey);
    return tag ? tag->Value() : std::string();
}

JsonObjectType JsonKindOf(const SmartProperty<std::string>& property)
{
    // An exact type test: JsonProperty is final.
    if (typeid(property) == typeid(JsonProperty)) return static_cast<const JsonProperty&>(property).ObjectType();
    return JsonObjectType::String;
}

}  // namespace Halvern::Serialization::Json::internal
