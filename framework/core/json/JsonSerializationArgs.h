#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Halvern::Serialization::Json {

class IGenericDataProvider;

/// What one run of the JSON writer is told: which field markers exclude a field, whose generic data feeds the
/// `GenericObjectAttribute` fields, and where in the written object the current field sits.
///
/// The writer appends to a text buffer of its own and returns the text, so the arguments carry no builder.
/// `Deeper` gives the arguments of a field or element one level down.
struct JsonSerializationArgs {
    /// Marker types (attribute classes, by `typeid`) whose exact presence on a field leaves it out; the
    /// configuration writer passes `Config::DontSerializeToConfigAttribute` here. Empty by default.
    std::vector<std::type_index> dontSerializeFieldAttributesTypes;
    /// The generic data provider being written, or null. Not owned; it must outlive the call. The writer sets it
    /// by itself when it reaches a record that implements `IGenericDataProvider`.
    IGenericDataProvider* dataProvider = nullptr;
    /// The "/"-separated path of the current field inside the provider ("" at the root).
    std::string currentPath;

    /// Return a copy whose path is `segment` (a field name or element index), joined to a non-empty current path
    /// with "/".
    [[nodiscard]] JsonSerializationArgs Deeper(std::string_view segment) const;
};

}  // namespace Halvern::Serialization::Json
