#pragma once

#include <cstdint>

namespace Halvern {

/// What a type is, as the serializer and the configuration code branch on it. Integer widths are the
/// platform's: `Int8` is "System.SByte", `UInt8` "System.Byte", and so on.
enum class TypeKind : std::uint8_t {
    Void,          ///< "System.Void": no value.
    Bool,          ///< bool.
    Int8,          ///< std::int8_t.
    UInt8,         ///< std::uint8_t.
    Int16,         ///< std::int16_t.
    UInt16,        ///< std::uint16_t.
    Int32,         ///< std::int32_t.
    UInt32,        ///< std::uint32_t.
    Int64,         ///< std::int64_t.
    UInt64,        ///< std::uint64_t.
    Float,         ///< float ("System.Single").
    Double,        ///< double.
    Char,          ///< char16_t: one UTF-16 code unit.
    String,        ///< std::string (UTF-8).
    DateTime,      ///< Engine::DateTime; travels as ticks.
    TimeSpan,      ///< Engine::TimeSpan; travels as ticks.
    Enum,          ///< An enumeration; travels as its integer value.
    Record,        ///< A class or struct deriving from `Halvern::Object` (reference or value record).
    Interface,     ///< A polymorphic interface class that records implement.
    List,          ///< std::vector<T>.
    Array,         ///< Halvern::Array<T>: fixed length once created.
    Dictionary,    ///< std::map<K, V>.
    Optional,      ///< std::optional<T> ("System.Nullable`1").
    PropertyTree,  ///< std::shared_ptr<PropertyTree>.
    Object,        ///< The general object type ("System.Object"): a `Halvern::Value` field holds anything.
};

}  // namespace Halvern
