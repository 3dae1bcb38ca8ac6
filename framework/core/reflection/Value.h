#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "framework/core/reflection/DictionaryRef.h"
#include "framework/core/reflection/ListRef.h"
#include "framework/core/reflection/Object.h"

namespace Halvern {

class PropertyTree;
class TypeInfo;

/// One value read from or written to a field, a list element or a dictionary entry.
///
/// It holds one of: null, bool, a signed or unsigned 64-bit integer, a double, a `char16_t` (one UTF-16 unit), a
/// UTF-8 text, a record (`std::shared_ptr<Object>`, whose `GetTypeInfo()` is its dynamic type), a list or
/// dictionary handle, or a property tree. The declared type of the slot gives the meaning: every integer width
/// travels as Int64 or UInt64, float as Double, an enumeration as Int64 (its value), a date-time and a time span
/// as Int64 ticks. Storing converts back and refuses what does not fit (out of range, another kind, an unrelated
/// record).
///
/// Copying a Value copies scalars and texts and shares records and containers (a copied handle refers to the
/// same container). As a field type (`Halvern::Value` member) it is the general object type: it holds anything.
class Value {
public:
    /// What the value holds.
    enum class Kind : std::uint8_t { Null, Bool, Int64, UInt64, Double, Char, String, Record, List, Dictionary, Tree };

    /// Construct null.
    Value() = default;
    /// Construct null.
    Value(std::nullptr_t) {}  // NOLINT: implicit, so null passes as it is
    /// Construct a boolean.
    Value(bool value) : data(value) {}  // NOLINT
    /// Construct an integer: signed types give Int64, unsigned types UInt64.
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
             !std::is_same_v<I, char16_t> && !std::is_same_v<I, char8_t> && !std::is_same_v<I, char32_t> &&
             !std::is_same_v<I, wchar_t>) Value(I value)  // NOLINT
        : data(ToStored(value))
    {
    }
    /// Construct a floating-point number.
    Value(double value) : data(value) {}  // NOLINT
    /// Construct a floating-point number (held as double).
    Value(float value) : data(static_cast<double>(value)) {}  // NOLINT
    /// Construct one UTF-16 code unit.
    Value(char16_t value) : data(value) {}  // NOLINT
    /// Construct a text.
    Value(std::string value) : data(std::move(value)) {}  // NOLINT
    /// Construct a text.
    Value(std::string_view value) : data(std::string(value)) {}  // NOLINT
    /// Construct a text (null gives null).
    Value(const char* value)  // NOLINT
    {
        if (value != nullptr) data = std::string(value);
    }
    /// Refuse raw pointers, which would otherwise become a boolean; hold records in `std::shared_ptr`.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) Value(T*)
    = delete;
    /// Construct a record (null gives null).
    Value(std::shared_ptr<Object> record)  // NOLINT
    {
        if (record) data = std::move(record);
    }
    /// Construct a record from a typed pointer; an interface pointer reaches its `Object` by `dynamic_cast` (an
    /// object that is not an `Object` gives null).
    template <class T>
    requires(!std::is_same_v<T, Object> && !std::is_same_v<T, PropertyTree> && std::is_polymorphic_v<T> &&
             !std::is_base_of_v<PropertyTree, T>) Value(std::shared_ptr<T> record)  // NOLINT
        : Value(ToObject(std::move(record)))
    {
    }
    /// Construct a list or array handle.
    Value(ListRef list) : data(std::move(list)) {}  // NOLINT
    /// Construct a dictionary handle.
    Value(DictionaryRef dictionary) : data(std::move(dictionary)) {}  // NOLINT
    /// Construct a property tree (null gives null).
    Value(std::shared_ptr<PropertyTree> tree)  // NOLINT
    {
        if (tree) data = std::move(tree);
    }

    /// Return a new owned list or array of the type `listType` with `length` default elements; null when the
    /// type is not a list or array type.
    [[nodiscard]] static Value NewList(const TypeInfo& listType, std::size_t length = 0);
    /// Return a new owned empty dictionary of the type `dictionaryType`; null when it is not a dictionary type.
    [[nodiscard]] static Value NewDictionary(const TypeInfo& dictionaryType);

    /// Return what the value holds.
    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(data.index()); }
    /// Return whether the value is null.
    [[nodiscard]] bool IsNull() const { return data.index() == 0; }

    /// Return the boolean, or none for another kind.
    [[nodiscard]] std::optional<bool> AsBool() const;
    /// Return the number as a signed integer: Int64, UInt64 up to INT64_MAX, or Char; none otherwise.
    [[nodiscard]] std::optional<std::int64_t> AsInt64() const;
    /// Return the number as an unsigned integer: UInt64, a non-negative Int64, or Char; none otherwise.
    [[nodiscard]] std::optional<std::uint64_t> AsUInt64() const;
    /// Return the number as a double: Double, Int64 or UInt64; none otherwise.
    [[nodiscard]] std::optional<double> AsDouble() const;
    /// Return the UTF-16 unit, or none for another kind.
    [[nodiscard]] std::optional<char16_t> AsChar() const;
    /// Return the text, or null for another kind.
    [[nodiscard]] const std::string* AsString() const { return std::get_if<std::string>(&data); }
    /// Return the record, or null for another kind.
    [[nodiscard]] std::shared_ptr<Object> AsRecord() const;
    /// Return the record as a T (`dynamic_pointer_cast`), or null when it is none or not a T.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> AsRecord() const
    {
        return std::dynamic_pointer_cast<T>(AsRecord());
    }
    /// Return the list or array handle, or null for another kind.
    [[nodiscard]] const ListRef* AsList() const { return std::get_if<ListRef>(&data); }
    /// Return the dictionary handle, or null for another kind.
    [[nodiscard]] const DictionaryRef* AsDictionary() const { return std::get_if<DictionaryRef>(&data); }
    /// Return the property tree, or null for another kind.
    [[nodiscard]] std::shared_ptr<PropertyTree> AsTree() const;

    /// Return the value with its container handles turned into owned copies when they are in-place views (what a
    /// general-object field stores, so it never points into another object).
    [[nodiscard]] Value Detached() const;
    /// Return the value with its container handles made read-only.
    [[nodiscard]] Value ReadOnly() const;

    /// Compare: scalars and texts by value (Int64 and UInt64 by number), records and property trees by identity,
    /// containers by the container they refer to.
    friend bool operator==(const Value& a, const Value& b);

private:
    template <class I>
    static auto ToStored(I value)
    {
        if constexpr (std::is_signed_v<I>) {
            return static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    }
    template <class T>
    static std::shared_ptr<Object> ToObject(std::shared_ptr<T> record)
    {
        if constexpr (std::is_base_of_v<Object, T>) {
            return std::static_pointer_cast<Object>(std::move(record));
        } else {
            return std::dynamic_pointer_cast<Object>(std::move(record));
        }
    }

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, char16_t, std::string,
                 std::shared_ptr<Object>, ListRef, DictionaryRef, std::shared_ptr<PropertyTree>>
        data;
};

}  // namespace Halvern
