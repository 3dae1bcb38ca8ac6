#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PropertyTree.h"
#include "framework/core/config/ConfigNode.h"
#include "framework/core/json/IGenericDataProvider.h"

namespace Halvern::Config {

/// A configuration node that also carries free-form data for its `GenericObjectAttribute` fields: a JSON text
/// (`serializedGenericData`) parsed into a tree on first use, edited through the tree, and written back to the
/// text by `UpdateIfDirty` (which runs before the node is written out). Main thread.
class SerializedConfigNode : public ConfigNode, public Serialization::Json::IGenericDataProvider {
    HALVERN_OBJECT(SerializedConfigNode)

    std::string serializedGenericData;  ///< The generic data as JSON text; empty for none.

    /// Return the generic data, parsed from `serializedGenericData` on first use. Malformed text logs an error and
    /// gives an empty tree.
    [[nodiscard]] std::shared_ptr<PropertyTree> GenericData() override;
    /// Return the sub-tree at a "/"-separated path of the generic data (the root for ""), or null when a step is
    /// missing.
    [[nodiscard]] std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) override;
    /// Return the sub-tree at the path, creating missing steps; null when a step is taken by a value.
    [[nodiscard]] std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) override;
    /// Note that the generic data changed: it will be written back, and the node is no longer up to date with
    /// the configuration.
    void MarkDirty() override;
    /// Write the generic data back to `serializedGenericData` when it changed, and clear the mark.
    void UpdateIfDirty() override;
    /// Return whether the generic data changed since it was last written back.
    [[nodiscard]] bool IsDirty() const { return isDirty; }

protected:
    /// Write the generic data back first.
    void OnWillSerialize() override { UpdateIfDirty(); }

private:
    std::shared_ptr<PropertyTree> genericData;  // parsed on first use
    bool isDirty = false;
};

}  // namespace Halvern::Config
