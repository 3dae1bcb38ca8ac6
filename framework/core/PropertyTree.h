#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "framework/core/SmartProperty.h"
#include "framework/core/internal/KeyedList.h"
#include "framework/core/internal/ParsedChildren.h"

namespace Halvern {

namespace Serialization::Json {
class JsonParser;
}
namespace internal {
class TreeView;
}

/// A node of named text values and named sub-trees: the framework's configuration and every JSON document.
///
/// Values are `SmartProperty<std::string>` objects and sub-trees are `PropertyTree` objects, both held by
/// `std::shared_ptr`: whoever holds a child keeps following it while patches update it in place, and a patch's
/// own children become part of the tree it is merged into. Both kinds of children keep their insertion order,
/// and within one node a key names a value or a sub-tree, never both.
///
/// Keys and paths: the add and remove operations take a key as one segment. The lookups also accept a path of
/// "/"-separated segments walked from this node: the whole text is first tried as one key, then the text is split
/// at its first "/", the head names a sub-tree of this node and the rest is looked up there the same way.
///
/// Misuse (a key already in use, a missing child object) goes through `Exceptions::Throw`; when that returns, the
/// operation gives its empty result (null, false, nothing added). Main thread; no locks.
///
/// A node made by the JSON parser holds its children in a compact form, as spans of the document's text, and
/// makes its property objects the first time a change, a value lookup or the child lists need them. That is
/// invisible here, but it is why the const lookups of a parsed node are for the main thread too; the JSON writer
/// and readers use `internal::TreeView`, which reads either form without changing anything. The nodes of one
/// parsed document share its memory (its text and their room): it stays as long as any of them lives.
class PropertyTree {
public:
    using PropertyPtr = std::shared_ptr<SmartProperty<std::string>>;  ///< A value of a node.
    using TreePtr = std::shared_ptr<PropertyTree>;                    ///< A sub-tree of a node.
    using PropertyList = internal::KeyedList<PropertyPtr>;  ///< The values of a node: ordered (key, property) pairs.
    using TreeList = internal::KeyedList<TreePtr>;          ///< The sub-trees of a node: ordered (key, tree) pairs.

    static constexpr char ConfigTreeSeparatorChar = '/';  ///< Separates the segments of a path.

    /// Make an empty node with object layout.
    PropertyTree();
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;
    virtual ~PropertyTree();

    /* LOOKUP */

    /// Return whether the key (or path) names a value or a sub-tree.
    [[nodiscard]] bool ContainsKey(std::string_view key) const;
    /// Return whether the path names a value; false when any step is missing.
    [[nodiscard]] bool ContainsPropertyKey(std::string_view path) const;
    /// Return whether the path names a sub-tree; false when any step is missing.
    [[nodiscard]] bool ContainsPropertyTreeKey(std::string_view path) const;
    /// Return the sub-tree at the path, or null. A head segment that names no sub-tree logs the warning
    /// "Requested path <rest> cannot be resolved in property tree "; a missing key without "/" is silent.
    [[nodiscard]] TreePtr GetPropertyTree(std::string_view path) const;
    /// Return the value at the path, or null (silently).
    [[nodiscard]] PropertyPtr GetProperty(std::string_view path) const;
    /// Return the value at the path, creating it with `defaultValue` when missing, and the sub-trees on the way.
    /// Return null when something already in the tree stands in the way (a value where a sub-tree is needed, or
    /// the reverse): that add is refused through `Exceptions::Throw`.
    PropertyPtr GetProperty(std::string_view path, const std::string& defaultValue);

    /* CHANGES */

    /// Add a new value holding `text` under the key (one segment) and return it; a key already naming a value or a
    /// sub-tree here is refused through `Exceptions::Throw` and gives null.
    PropertyPtr AddProperty(std::string key, std::string text);
    /// Add the given property object itself under the key and return it; refused as above, and for a null one.
    PropertyPtr AddProperty(std::string key, PropertyPtr property);
    /// Set the existing value at the key (or path) through its setter, so its events run, and return it; otherwise
    /// `AddProperty(key, text)`.
    PropertyPtr AddOrUpdateProperty(std::string key, const std::string& text);
    /// Add the given sub-tree object under the key and return it. Refused through `Exceptions::Throw` (giving null)
    /// for a key already in use here, a null tree, and a tree that holds this node (a cycle).
    TreePtr AddPropertyTree(std::string key, TreePtr tree);
    /// Remove the value under the key (one segment); return whether it existed.
    bool RemoveProperty(std::string_view key);
    /// Remove the sub-tree under the key (one segment); return whether it existed.
    bool RemovePropertyTree(std::string_view key);

    /// Merge a patch into this node. Sub-trees first, in the patch's order: one under a key this node has as a
    /// sub-tree is merged into it; any other replaces a value of the same key and is added itself. Then values: a
    /// new key adds the patch's property itself; an existing value takes the patch's text silently; a sub-tree is
    /// replaced by the patch's property only when the text is exactly "null" (else a warning). Once the node is
    /// merged, each changed value notifies in the order merged, then `OnObjectChanged` runs (so a sub-tree's
    /// `ObjectChanged` comes before its parent's). A patch never deletes a value.
    virtual void Update(const PropertyTree& patch);
    /// Raise `ObjectChanged`. Runs after every add, remove (unless events are suspended by a merge) and merge.
    virtual void OnObjectChanged();

    /* CONTENTS */

    /// Return the values in insertion order, as (key, property) pairs.
    [[nodiscard]] const PropertyList& Properties() const;
    /// Return the sub-trees in insertion order, as (key, tree) pairs.
    [[nodiscard]] const TreeList& PropertyTrees() const;
    /// Return the keys of the values in insertion order.
    [[nodiscard]] std::vector<std::string> PropertyKeys() const;
    /// Return the keys of the sub-trees in insertion order.
    [[nodiscard]] std::vector<std::string> PropertyTreeKeys() const;
    /// Return whether this node is (and is written back as) a JSON array, its children keyed "0", "1", ...
    [[nodiscard]] bool HasSequentialLayout() const { return sequentialLayout; }
    /// Set whether this node is a JSON array.
    void SetHasSequentialLayout(bool sequential) { sequentialLayout = sequential; }

    Engine::Event<> ObjectChanged;  ///< Raised after a structural change or a merge of this node.

protected:
    /// Selects the constructor that shares another node's children.
    struct ShareContents {};
    /// Make a node that shares the children of `source` (not copies: a change through either shows in both) and
    /// takes its layout; events and the suspension flag stay per node. For a configuration built on a parsed tree.
    /// References to the child lists of `source` taken before are no longer valid.
    PropertyTree(ShareContents, PropertyTree& source);

    bool disableEvents = false;  ///< Set while a merge runs: adds and removes then skip `OnObjectChanged`.

private:
    friend class Serialization::Json::JsonParser;  // fills `parsed` of the trees it makes
    friend class internal::TreeView;

    struct Lists {
        PropertyList properties;
        TreeList trees;
    };
    struct Contents {
        internal::ParsedChildren parsed;  // while active, there are no lists and this holds the children
        std::unique_ptr<Lists> lists;     // made on first use, so a parsed node is small
    };

    /// Return the two lists, made first from parsed children, or empty, when there are none yet. No events:
    /// nothing changes that anyone can see.
    Lists& Expand() const;
    /// Return the sub-tree under the key (one segment), or null; expands only a large parsed object.
    [[nodiscard]] TreePtr TreeAt(std::string_view key) const;
    /// Return whether `node` is this node or one of its descendants.
    [[nodiscard]] bool Holds(const PropertyTree* node) const;
    /// Return the sub-tree at the path; warn of an unresolved head only when `warn`.
    [[nodiscard]] TreePtr FindTree(std::string_view path, bool warn) const;
    /// Refuse an add whose key is already in use; return whether the key is free.
    [[nodiscard]] bool CheckKeyFree(const std::string& key, bool forTree) const;
    void Changed();

    /// Return the children: this node's own, or the block it shares with others.
    [[nodiscard]] Contents& Children() const { return shared ? *shared : own; }

    mutable Contents own;              // the children while nobody shares them; empty once `shared` is set
    std::shared_ptr<Contents> shared;  // the children shared with other nodes (see `ShareContents`)
    bool sequentialLayout = false;
};

}  // namespace Halvern
