#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonProperty.h"

namespace Halvern::internal {

/// How a child is keyed: by its text, or (the children of a parsed array) by an element index whose text
/// ("0", "1", ...) is made only when asked for.
struct ChildKey {
    std::string_view text;  ///< The key, unless `isIndex`.
    std::size_t index = 0;  ///< The element index, when `isIndex`.
    bool isIndex = false;

    /// Return the key's text.
    [[nodiscard]] std::string ToString() const { return isIndex ? std::to_string(index) : std::string(text); }
    /// Return whether this is the key `key`.
    [[nodiscard]] bool Is(std::string_view key) const
    {
        if (!isIndex) return text == key;
        const std::optional<std::size_t> wanted = CanonicalIndex(key);
        return wanted && *wanted == index;
    }
};

/// One child of a tree as the readers see it, whether its node is still as parsed or not: a value's text and
/// kind, or a sub-tree. Valid while the tree is unchanged.
struct Child {
    ChildKey key;
    std::string_view text;  ///< A value's text; empty for a sub-tree.
    Serialization::Json::JsonObjectType kind = Serialization::Json::JsonObjectType::String;  ///< A value's kind.
    bool quoted = true;                                   ///< Whether the writer puts a value between quotes.
    const std::shared_ptr<PropertyTree>* tree = nullptr;  ///< The sub-tree; null for a value.
};

/// Read access to the children of a tree that makes no property objects: what the JSON writer and the typed
/// readers use, so that reading a parsed document never expands it (and may run on any thread while nobody
/// changes the tree). Values come in insertion order, then sub-trees in insertion order, as the lists hold them.
class TreeView {
public:
    TreeView() = delete;

    /// Call `visit(const Child&)` for every value of the tree.
    template <class F>
    static void ForEachValue(const PropertyTree& tree, F&& visit)
    {
        const PropertyTree::Contents& contents = tree.Children();
        if (contents.parsed.Active()) {
            for (const ParsedValue& value : contents.parsed.Values())
                visit(Of(contents.parsed, value));
            return;
        }
        if (!contents.lists) return;
        for (const auto& [key, property] : contents.lists->properties)
            visit(Of(ChildKey{key}, *property));
    }
    /// Call `visit(const Child&)` for every sub-tree of the tree.
    template <class F>
    static void ForEachTree(const PropertyTree& tree, F&& visit)
    {
        const PropertyTree::Contents& contents = tree.Children();
        if (contents.parsed.Active()) {
            for (const ParsedTree& child : contents.parsed.Trees())
                visit(Of(contents.parsed, child));
            return;
        }
        if (!contents.lists) return;
        for (const auto& [key, subTree] : contents.lists->trees)
            visit(Of(ChildKey{key}, subTree));
    }
    /// Call `visit(const Child&)` for every child of a parsed array by element index, values and sub-trees
    /// interleaved as the array held them. Only for a tree that `IsParsedArray`.
    template <class F>
    static void ForEachParsedElement(const PropertyTree& tree, F&& visit)
    {
        const ParsedChildren& parsed = tree.Children().parsed;
        const std::span<const ParsedValue> values = parsed.Values();
        const std::span<ParsedTree> trees = parsed.Trees();
        auto value = values.begin();
        auto child = trees.begin();
        while (value != values.end() || child != trees.end()) {
            if (child == trees.end() || (value != values.end() && value->key.offset < child->key.offset)) {
                visit(Of(parsed, *value++));
            } else {
                visit(Of(parsed, *child++));
            }
        }
    }
    /// Return the number of values.
    [[nodiscard]] static std::size_t ValueCount(const PropertyTree& tree);
    /// Return the number of sub-trees.
    [[nodiscard]] static std::size_t TreeCount(const PropertyTree& tree);
    /// Return whether the children are an array's as parsed: keyed by element index, each list ascending.
    [[nodiscard]] static bool IsParsedArray(const PropertyTree& tree);
    /// Return the value under the key (one segment), or none.
    [[nodiscard]] static std::optional<Child> FindValue(const PropertyTree& tree, std::string_view key);
    /// Return the sub-tree under the key (one segment), or null.
    [[nodiscard]] static const std::shared_ptr<PropertyTree>* FindTree(const PropertyTree& tree, std::string_view key);

private:
    static ChildKey KeyOf(const ParsedChildren& parsed, TextSpan key)
    {
        if (parsed.Positional()) return ChildKey{{}, key.offset, true};
        return ChildKey{parsed.Text(key)};
    }
    static Child Of(const ParsedChildren& parsed, const ParsedValue& value)
    {
        const Serialization::Json::JsonObjectType kind = value.Kind();
        return Child{KeyOf(parsed, value.key), parsed.Text(value.Text()), kind,
                     kind == Serialization::Json::JsonObjectType::String, nullptr};
    }
    static Child Of(const ParsedChildren& parsed, const ParsedTree& child)
    {
        return Of(KeyOf(parsed, child.key), child.tree);
    }
    static Child Of(ChildKey key, const std::shared_ptr<PropertyTree>& tree)
    {
        using Serialization::Json::JsonObjectType;
        return Child{
            key, {}, tree->HasSequentialLayout() ? JsonObjectType::Array : JsonObjectType::Object, false, &tree};
    }
    static Child Of(ChildKey key, const SmartProperty<std::string>& property)
    {
        // An exact type test: JsonProperty is final, and this is far cheaper than a dynamic_cast per value.
        if (typeid(property) == typeid(Serialization::Json::JsonProperty)) {
            const auto& json = static_cast<const Serialization::Json::JsonProperty&>(property);
            return Child{key, property.Value(), json.ObjectType(), json.EnquoteValue(), nullptr};
        }
        return Child{key, property.Value(), Serialization::Json::JsonObjectType::String, true, nullptr};
    }
};

}  // namespace Halvern::internal
