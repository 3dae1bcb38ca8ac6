#pragma once

#include <memory>

namespace Halvern {
class PropertyTree;
}

namespace Halvern::Serialization::Json {

/// A record that writes and reads its own JSON: the writer puts out the text of the tree `Serialize` returns,
/// and the reader, after creating the instance, hands it the whole tree instead of matching fields. Implement it
/// on a record (a class deriving from `Halvern::Object`) and declare it with `TypeBuilder::Interface`.
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;

    /// Return the tree to write for this object; null is written as "null".
    [[nodiscard]] virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    /// Fill this freshly created object from the tree it was written as.
    virtual void Deserialize(const PropertyTree& propertyTree) = 0;
};

}  // namespace Halvern::Serialization::Json
