#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/JsonSerializationArgs.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Serialization::Json {

namespace internal {

template <class T>
inline constexpr bool kIsSharedPointer = false;
template <class T>
inline constexpr bool kIsSharedPointer<std::shared_ptr<T>> = true;

/// Return the declared type the typed writers use for a T: what a field of type T would declare (a
/// `std::shared_ptr<R>` declares R), any `PropertyTree` subclass counting as `PropertyTree`.
template <class T>
const TypeInfo& DeclaredTypeOf()
{
    if constexpr (kIsSharedPointer<T>) {
        return DeclaredTypeOf<std::remove_cv_t<typename T::element_type>>();
    } else if constexpr (std::is_base_of_v<PropertyTree, T>) {
        return TypeOf<PropertyTree>();
    } else {
        return TypeOf<T>();
    }
}

/// Return a T as the writer's `Value`, valid for the duration of the call that made it: records and trees by
/// reference are wrapped without taking ownership, containers are read-only views of the original.
template <class T>
Value ToValue(const T& value)
{
    if constexpr (kIsSharedPointer<T>) {
        using E = std::remove_cv_t<typename T::element_type>;
        std::shared_ptr<E> held = std::const_pointer_cast<E>(value);
        if constexpr (std::is_base_of_v<PropertyTree, E>) {
            return Value(std::static_pointer_cast<PropertyTree>(std::move(held)));
        } else {
            return Value(std::move(held));
        }
    } else if constexpr (std::is_base_of_v<PropertyTree, T>) {
        auto* tree = const_cast<PropertyTree*>(static_cast<const PropertyTree*>(&value));
        return Value(std::shared_ptr<PropertyTree>(std::shared_ptr<PropertyTree>(), tree));  // not owned
    } else if constexpr (std::is_base_of_v<Object, T>) {
        auto* record = const_cast<Object*>(static_cast<const Object*>(&value));
        return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), record));  // not owned
    } else {
        return ::Halvern::internal::Slot<T>::Load(const_cast<T*>(&value),
                                                  ::Halvern::internal::AccessContext{nullptr, true});
    }
}

}  // namespace internal

/// Object to JSON text: the writing half of the framework's JSON mapper.
///
/// The writer works from the type registry: the value's declared type (and, for records, its dynamic type)
/// decides the text form.
/// - Texts are escaped between double quotes; booleans "true"/"false"; integers in decimal; floats and doubles in
///   the shortest text that reads back to the same value ("E" notation for large and small magnitudes); a
///   character as its UTF-16 code (A is 65); date-times ("yyyy-MM-ddTHH:mm:ss") and time spans
///   ("[-][d.]hh:mm:ss[.fffffff]") always quoted. `SerializeToJsonAsStringAttribute` on the field quotes numbers,
///   characters and booleans; on the field or the enumeration type it writes enumerations by name (else by
///   value).
/// - A record is "{" + the type tag when wanted + its participating fields (`JsonUtility::GetSerializableFields`,
///   a derived record's own fields first) under their alias or name + "}". The tag ("core_InstanceType": the
///   type's full name, ", ", its module) comes first when the record's type (or a base) carries
///   `EncodeInstanceTypeToJsonAttribute`, the field carries it or `GenericObjectAttribute`, or the declared type
///   of the slot is abstract or an interface (fields, list and array elements, dictionary values alike).
/// - Lists and arrays are "[...]"; dictionaries "{...}" with their keys as quoted scalars (enumerations by name),
///   or "null" with an error for a key type that is no scalar, enumeration or text. A `PropertyTree` is written
///   as its JSON; an `ICustomJsonSerialization` as the tree it returns; the general object type by what it holds.
/// - Fields marked `GenericObjectAttribute`, and null record fields of a record that is an
///   `IGenericDataProvider`, are written from that provider's generic data at the field's path.
///
/// Records nested deeper than `kMaxDepth` (a cycle of shared records, say) are cut off with an error and written
/// as "null". Never throws for bad data: what cannot be written is logged and written as "null". The value is
/// only read (a generic data provider may parse its data on first use). Any thread, as long as nobody changes the
/// value meanwhile.
class JsonSerializer {
public:
    JsonSerializer() = delete;

    static constexpr int kMaxDepth = 256;  ///< Records and containers nested deeper than this are cut off.

    /// Return the JSON text of `value`, declared as `type`, preceded by `"key":` when `key` is not empty (a key
    /// that already holds a double quote is written as it is).
    [[nodiscard]] static std::string Serialize(const Value& value, const TypeInfo& type, std::string_view key = {},
                                               const JsonSerializationArgs& args = {});
    /// Return the JSON text of a typed value (a record by reference or shared pointer, a container, a scalar).
    template <class T>
    [[nodiscard]] static std::string Serialize(const T& value, std::string_view key = {},
                                               const JsonSerializationArgs& args = {})
    {
        return Serialize(internal::ToValue(value), internal::DeclaredTypeOf<T>(), key, args);
    }
};

}  // namespace Halvern::Serialization::Json
