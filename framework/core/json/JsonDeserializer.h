#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/DeserializationArgs.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Serialization::Json {

namespace internal {

/// Whether the typed readers give a T as `std::shared_ptr<T>`: records, interfaces and property trees.
template <class T>
inline constexpr bool kReadsAsPointer = std::is_polymorphic_v<T>;

/// What the typed readers return for a T: `std::shared_ptr<T>` for records, interfaces and property trees
/// (null when the result is none or not a T), the value itself for every other type (default-constructed when
/// the result is none or does not fit).
template <class T>
using Deserialized = std::conditional_t<kReadsAsPointer<T>, std::shared_ptr<T>, T>;

/// Return a reader's `Value` as a T (see `Deserialized`).
template <class T>
Deserialized<T> FromValue(const Value& value)
{
    if constexpr (std::is_base_of_v<PropertyTree, T>) {
        return std::dynamic_pointer_cast<T>(value.AsTree());
    } else if constexpr (kReadsAsPointer<T>) {
        return value.AsRecord<T>();
    } else {
        T result{};
        if (!value.IsNull() && !::Halvern::internal::Slot<T>::Store(&result, value)) result = T{};
        return result;
    }
}

}  // namespace internal

/// Property tree to object: the reading half of the framework's JSON mapper.
///
/// A tree is read as the requested type, described by the type registry:
/// - a record: a new instance from its parameterless factory; every value and sub-tree is matched to a
///   participating field (`JsonUtility::GetSerializableFields`) by name, then by alias; unmatched keys are
///   ignored. The text "null" stores null (an empty text or container, a default scalar); any other text is
///   converted (`TryParseValueType`); a sub-tree is read as the field's declared type. Then an
///   `IDeserializationCallback` is notified. An `ICustomJsonSerialization` reads the tree itself.
/// - a list or array: its elements; a tree with sequential layout in index order, so an array mixing values and
///   objects keeps its order. A dictionary: one entry per child, the key converted to the key type (a key that
///   does not convert is skipped; keys that convert to the same key: the last one wins).
/// - the general object type: a list of objects for an array, else a text-keyed dictionary of objects, values as
///   their raw text. `PropertyTree`: the tree itself.
///
/// The type tag: a tree holding "core_InstanceType" is read as the type named there only when that type is
/// known (former names included) and assignable to the declared type; otherwise the error is logged and the
/// declared type's default is used (a new default instance, or null for an abstract type). Trees nested deeper
/// than `kMaxDepth` raise `InvalidJsonFormatException`; a null type or tree goes to `Exceptions::Throw` as an
/// argument error and gives null. Results travel as `Value`: records as `std::shared_ptr<Object>`, containers as
/// owned handles. Pure functions of their input: any thread, as long as nobody changes the tree meanwhile.
class JsonDeserializer {
public:
    JsonDeserializer() = delete;

    static constexpr int kMaxDepth = 256;  ///< Trees of more levels than this (the root counts) are refused.

    /// Return the object read from `tree` as `type` (see the class comment); null when nothing could be read.
    /// Errors of a record's factory reach the caller.
    [[nodiscard]] static Value DeserializeFromPropertyTree(const TypeInfo* type,
                                                           const std::shared_ptr<PropertyTree>& tree,
                                                           DeserializationArgs& args);
    /// `DeserializeFromPropertyTree` with fresh arguments.
    [[nodiscard]] static Value DeserializeFromPropertyTree(const TypeInfo* type,
                                                           const std::shared_ptr<PropertyTree>& tree);

    /// Convert one text value to `type` into `result`. Booleans by "true"/"false" in any case; integers and
    /// floating-point numbers by the invariant parse (out of range fails); a character from a one-character text,
    /// else from its decimal code 0-65535; texts as they are; an enumeration from its number or a defined name;
    /// date-times and time spans by their invariant forms; an optional as its inner type (null for a JSON null).
    /// The general object type takes the raw text of a text, number or boolean. Any other type (records, lists,
    /// dictionaries) takes null for a JSON null and refuses a scalar. A failure logs "Can't parse and match type
    /// for field: {0} with value '{1}'" with `fieldName`, stores the type's default and returns false. A `kind`
    /// outside the enumeration goes to `Exceptions::Throw` as an argument-out-of-range error.
    static bool TryParseValueType(const TypeInfo& type, std::string_view text, JsonObjectType kind, Value& result,
                                  std::string_view fieldName = {});
};

}  // namespace Halvern::Serialization::Json
