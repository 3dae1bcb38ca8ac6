#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "framework/core/PropertyTree.h"
#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Config {

/// The loaded framework configuration: a property tree that also hands out its sub-trees as typed nodes.
///
/// A node is read on first request from the sub-tree at its key (`GetDeserializedPropertyTree`,
/// `GetConfigNode`), cached weakly and handed to every later caller while someone holds it: the configuration
/// never keeps a node alive. The cache is keyed by sub-tree identity, not by path, so a patch that replaces a
/// sub-tree detaches its node and the next request reads the new one. A key with no sub-tree gives a node with
/// all defaults, one shared object per key while it lives. `Update` merges a patch into the tree and then
/// updates the live nodes of the patched top-level sub-trees in place (`UpdateContents`), notifying each through
/// `IExternalUpdateNotifier`. Reading and updating never fail their caller: errors are logged (to the engine
/// console while the logger does not exist yet, since the logger reads its settings from here) and the node's
/// defaults are used. Main thread; no locks.
class Config : public PropertyTree {
public:
    /// Make an empty configuration.
    Config();
    /// Make a configuration over a parsed tree: it shares that tree's values and sub-trees (not copies) and its
    /// layout.
    explicit Config(PropertyTree& parsed);
    ~Config() override;

    /* TYPED NODES */

    /// Return the node of record type `type` for the sub-tree at `key` (a path): the cached one while it lives and
    /// is a `type`, else one read from the sub-tree; a new default node (shared per key) when the key has no
    /// sub-tree or reading fails. Null only for a type that cannot be made (abstract, no factory, not a record).
    [[nodiscard]] std::shared_ptr<Object> GetDeserializedPropertyTree(const TypeInfo& type, std::string_view key);
    /// Return the node for the sub-tree at `key` as a T; null when it is not a T.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key)
    {
        static_assert(std::is_base_of_v<Object, T>, "configuration nodes are records");
        return std::dynamic_pointer_cast<T>(GetDeserializedPropertyTree(TypeOf<T>(), key));
    }
    /// Return the node of a `JsonConfigNode` type T under its type key; for any other type log "Unable to
    /// retrieve config node key for config node of type '{0}'. Please provide config node explicitly for this
    /// type." and return null.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetConfigNode()
    {
        if constexpr (std::is_base_of_v<JsonConfigNode, T>) {
            return GetConfigNode<T>(JsonConfigNode::GetConfigKey(TypeOf<T>()));
        } else {
            LogMissingNodeKey(TypeOf<T>());
            return nullptr;
        }
    }
    /// Return the node of type T under `key` (`GetDeserializedPropertyTree<T>`).
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetConfigNode(std::string_view key)
    {
        return GetDeserializedPropertyTree<T>(key);
    }
    /// Return the key of a `JsonConfigNode` type T, or none for any other type.
    template <class T>
    [[nodiscard]] static std::optional<std::string> GetConfigNodeKey()
    {
        if constexpr (std::is_base_of_v<JsonConfigNode, T>) {
            return JsonConfigNode::GetConfigKey(TypeOf<T>());
        } else {
            return std::nullopt;
        }
    }
    /// Return the node of record type `type` read from `tree` through the cache (see `GetDeserializedPropertyTree`);
    /// null when nothing could be read. A tree that is this configuration itself (held by `std::shared_ptr`)
    /// makes a node that `OnObjectChanged` tells about every change. Errors of reading reach the caller.
    [[nodiscard]] std::shared_ptr<Object> DeserializePropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                                  const TypeInfo& type);
    /// Forget every node read from a sub-tree (the default nodes stay cached); when the framework stops.
    void ClearWeakReferences();

    /* CHANGES */

    /// Merge the patch into the tree (`PropertyTree::Update`), then update in place the live node of every
    /// top-level sub-tree of the patch that this configuration had read already.
    void Update(const PropertyTree& patch) override;
    /// Raise `ObjectChanged`; then tell a live node read from the whole configuration, when it is an
    /// `IContainerUpdateWatcher` or `IPropertyTreeUpdateWatcher`.
    void OnObjectChanged() override;

    /// Update `target` in place from a patch tree; never throws for bad data (errors are logged, entries
    /// skipped). An `IExternalUpdateController` that wants no updates, value types and value records are left as
    /// they are. A list or array takes its entries by element index (a key that is no decimal index is logged and
    /// skipped); a list grows with default elements to the largest index, an array never grows. A dictionary
    /// takes its entries by key. A record takes each entry by field name (or alias), public or not, sub-trees
    /// updating the field's current object or filling a null one, values converted to the field's type; a patch
    /// with a type tag leaves a record unchanged. Then an `IExternalUpdateNotifier` target is notified, unless a
    /// list, array or dictionary update did nothing.
    static void UpdateContents(const Value& target, const PropertyTree& patch);

private:
    struct CachedObject {
        std::weak_ptr<PropertyTree> tree;  // tells a live entry from one whose tree died and whose address is reused
        std::weak_ptr<Object> object;
    };

    static void LogMissingNodeKey(const TypeInfo& type);
    [[nodiscard]] std::shared_ptr<Object> DefaultObject(const TypeInfo& type, std::string_view key);
    [[nodiscard]] std::shared_ptr<Object> LiveObjectOf(const PropertyTree* tree) const;

    std::unordered_map<const PropertyTree*, CachedObject> deserializedObjectsReferences;
    std::map<std::string, std::weak_ptr<Object>, std::less<>> defaultObjectsReferences;
};

}  // namespace Halvern::Config
