#pragma once

#include <memory>
#include <string_view>

namespace Halvern {
class PropertyTree;
}

namespace Halvern::Serialization::Json {

/// Free-form data that the JSON writer reads for the fields marked `GenericObjectAttribute`, instead of reading
/// them from the object: a tree addressed by the "/"-separated path of a field inside the object being written.
///
/// In the data, a scalar is a sub-tree holding its text under "core_InstanceValue", an object a sub-tree holding
/// its type name under "core_InstanceType" and one child per field, a list or dictionary a sub-tree of its
/// entries. The serialized configuration nodes provide it. Main thread.
class IGenericDataProvider {
public:
    virtual ~IGenericDataProvider() = default;

    /// Return the root of the data (parsed on first use; never null).
    [[nodiscard]] virtual std::shared_ptr<PropertyTree> GenericData() = 0;
    /// Return the sub-tree at the "/"-separated path (the root for an empty path), or null when a step is missing.
    [[nodiscard]] virtual std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) = 0;
    /// Return the sub-tree at the path, creating the missing steps as empty sub-trees; null only when a step is
    /// taken by a value.
    [[nodiscard]] virtual std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) = 0;
    /// Note that the data changed and must be written back.
    virtual void MarkDirty() = 0;
    /// Write the data back to its stored text when it changed since the last write.
    virtual void UpdateIfDirty() = 0;
};

}  // namespace Halvern::Serialization::Json
