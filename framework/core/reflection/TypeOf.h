/*
 * Maps a C++ type at compile time to its descriptor and to a table of functions that move values
 * in and out of raw memory. `TypeOf<T>()` goes through `Describe<T>::Get()`, which for a container
 * first asks for the descriptors of its arguments. `Slot<S>` converts between a `void*` slot and a
 * `Value`; the list and dictionary operations build on it, so an element, a key and a plain field
 * follow the same conversion rules. The slot functions cast without checking, so the caller must
 * pass the address of an object of exactly the type the table was made for. A `Store` that returns
 * false has left its target unchanged.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "framework/core/reflection/Array.h"
#include "framework/core/reflection/DictionaryRef.h"
#include "framework/core/reflection/ListRef.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOps.h"
#include "framework/core/reflection/Value.h"

// Descriptor templates: `TypeOf<T>()` for every type a field may have, and the storage operations behind
// `FieldInfo`, `ListRef` and `DictionaryRef`.
//
// Supported field types: bool; std::int8_t ... std::uint64_t; float; double; char16_t; std::string;
// Engine::DateTime; Engine::TimeSpan; enumerations; value records (by value); std::shared_ptr<T> of a record, an
// interface or PropertyTree; Halvern::Value (the general object type); and std::vector<T>, Array<T>,
// std::map<K, V>, std::optional<T> of any of these. `const char*` and std::string_view read as texts and refuse
// writes (for static constants such as a generated `HashValue`). Anything else stops the build with a message.

namespace Halvern {

// The forward declaration is enough here: the class is held only through `std::shared_ptr`, and
// the branches below that would need its full definition are discarded for it.
class PropertyTree;

namespace internal {
// Declared ahead because `TypeOf` names it; the specializations further down must be seen before
// `TypeOf` is instantiated for the types they cover.
template <class T>
struct Describe;
}  // namespace internal

/// Return the descriptor of T: records, interfaces and enumerations once registered, built-ins always, and
/// containers generated from their arguments. `TypeOf<std::shared_ptr<R>>()` is `TypeOf<R>()`, so a field's
/// declared type is what it holds. Any thread.
template <class T>
const TypeInfo& TypeOf()
{
    // Dropping top-level const and volatile gives `const int` and `int` one descriptor, which
    // comparison by address depends on. References are not stripped, so `TypeOf<int&>()` ends in
    // the static assertion of `Describe`.
    return internal::Describe<std::remove_cv_t<T>>::Get();
}

namespace internal {

// Depends on a template parameter, so a `static_assert` on it fires when the branch holding it is
// instantiated, not as soon as the template is parsed.
template <class>
inline constexpr bool kUnsupported = false;

/// Names of the built-in types: the platform's names, so type tags and generic arguments read as stored data
/// expects them.
template <class T>
struct Builtin;
template <>
struct Builtin<bool> {
    static constexpr TypeKind kKind = TypeKind::Bool;
    static constexpr const char* kName = "System.Boolean";
};
// Plain `char` is a type of its own in C++, distinct from the signed and unsigned char types, so
// it matches neither byte specialization and a `char` field does not build.
template <>
struct Builtin<std::int8_t> {
    static constexpr TypeKind kKind = TypeKind::Int8;
    static constexpr const char* kName = "System.SByte";
};
template <>
struct Builtin<std::uint8_t> {
    static constexpr TypeKind kKind = TypeKind::UInt8;
    static constexpr const char* kName = "System.Byte";
};
template <>
struct Builtin<std::int16_t> {
    static constexpr TypeKind kKind = TypeKind::Int16;
    static constexpr const char* kName = "System.Int16";
};
template <>
struct Builtin<std::uint16_t> {
    static constexpr TypeKind kKind = TypeKind::UInt16;
    static constexpr const char* kName = "System.UInt16";
};
template <>
struct Builtin<std::int32_t> {
    static constexpr TypeKind kKind = TypeKind::Int32;
    static constexpr const char* kName = "System.Int32";
};
template <>
struct Builtin<std::uint32_t> {
    static constexpr TypeKind kKind = TypeKind::UInt32;
    static constexpr const char* kName = "System.UInt32";
};
// Matches just the type that `std::int64_t` aliases. Where that is `long`, `long long` has no
// specialization, although it is equally wide, and is rejected at compile time.
template <>
struct Builtin<std::int64_t> {
    static constexpr TypeKind kKind = TypeKind::Int64;
    static constexpr const char* kName = "System.Int64";
};
template <>
struct Builtin<std::uint64_t> {
    static constexpr TypeKind kKind = TypeKind::UInt64;
    static constexpr const char* kName = "System.UInt64";
};
template <>
struct Builtin<float> {
    static constexpr TypeKind kKind = TypeKind::Float;
    static constexpr const char* kName = "System.Single";
};
template <>
struct Builtin<double> {
    static constexpr TypeKind kKind = TypeKind::Double;
    static constexpr const char* kName = "System.Double";
};
// `char16_t` is distinct from `std::uint16_t`, so the two get separate descriptors despite having
// the same width and range.
template <>
struct Builtin<char16_t> {
    static constexpr TypeKind kKind = TypeKind::Char;
    static constexpr const char* kName = "System.Char";
};
// `std::string_view` and `const char*` have no specialization; `Describe` sends both to this
// descriptor.
template <>
struct Builtin<std::string> {
    static constexpr TypeKind kKind = TypeKind::String;
    static constexpr const char* kName = "System.String";
};
// A field of this type loads as a bare tick count, so code that must tell it from an Int64 has to
// look at the descriptor, not at the loaded value.
template <>
struct Builtin<Engine::DateTime> {
    static constexpr TypeKind kKind = TypeKind::DateTime;
    static constexpr const char* kName = "System.DateTime";
};
template <>
struct Builtin<Engine::TimeSpan> {
    static constexpr TypeKind kKind = TypeKind::TimeSpan;
    static constexpr const char* kName = "System.TimeSpan";
};

// The primary `Builtin` is declared but not defined, so for a type without a specialization the
// requirement simply fails and the concept is false instead of an error.
template <class T>
concept BuiltinType = requires
{
    Builtin<T>::kKind;
};

// `Object` has to be excluded by name because `std::is_base_of_v<Object, Object>` is true. T must
// be a complete type here, or the base check does not compile.
template <class T>
inline constexpr bool kIsValueRecord = std::is_class_v<T>&& std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>;

// Declared ahead for `DefaultValueOf`; the definition is needed only once that template is
// instantiated.
template <class S>
struct Slot;

/// Return a default-constructed T as a Value (the default of a value type).
template <class T>
Value DefaultValueOf()
{
    // The braces zero a number or an enumeration and leave an optional empty. The local dies on
    // return, so this must not be used for lists or dictionaries, whose `Load` returns a handle to
    // the slot's address. An optional of a list is fine: it is empty here, so it loads as null.
    T value{};
    return Slot<T>::Load(&value, AccessContext{});
}

// Covers the types that no specialization below handles. The order of the branches matters,
// because several types satisfy more than one test and the class branch near the end would
// otherwise take them.
template <class T>
struct Describe {
    static TypeInfo& Get()
    {
        if constexpr (std::is_void_v<T>) {
            // The static is a reference, initialized once even when threads race to it, and no
            // destructor runs through it at exit. Void passes no default function because it has
            // no values.
            static TypeInfo& info = TypeInfoAccess::NewBuiltin(TypeKind::Void, "System.Void", nullptr);
            return info;
        } else if constexpr (std::is_same_v<T, PropertyTree>) {
            // Tested before the class branch, which would otherwise treat the property tree as a
            // record.
            return TypeInfoAccess::PropertyTreeType();
        } else if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Value>) {
            // Both types share one descriptor, so a `std::shared_ptr<Object>` field and a `Value`
            // field report the same declared type.
            return TypeInfoAccess::GeneralObject();
        } else if constexpr (BuiltinType<T>) {
            // Must precede the class branch: `std::string`, `Engine::DateTime` and
            // `Engine::TimeSpan` are classes too.
            static TypeInfo& info =
                TypeInfoAccess::NewBuiltin(Builtin<T>::kKind, Builtin<T>::kName, &DefaultValueOf<T>);
            return info;
        } else if constexpr (std::is_enum_v<T>) {
            // The underlying integer's descriptor is an argument of the call, so it exists before
            // the enumeration's own is made.
            static TypeInfo& info =
                TypeInfoAccess::NewEnum(typeid(T), Describe<std::underlying_type_t<T>>::Get(), &DefaultValueOf<T>);
            return info;
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view>) {
            return Describe<std::string>::Get();  // read-only texts, for constants
        } else if constexpr (std::is_class_v<T>) {
            // This branch does not check that T can be a field; `Slot` does that with its own
            // assertion once the type is stored or loaded.
            return ClassTypeInfo<T>();  // records, interfaces and static classes
        } else {
            static_assert(kUnsupported<T>, "no descriptor for this type: see the supported field types in TypeOf.h");
        }
    }
};

/// Whether T's descriptor is generated from its arguments or built in (so no module may register it).
template <class T>
inline constexpr bool kIsStructural = BuiltinType<T> || std::is_same_v<T, Value> || std::is_same_v<T, Object>;
template <class S>
inline constexpr bool kIsStructural<std::vector<S>> = true;
template <class S>
inline constexpr bool kIsStructural<Array<S>> = true;
template <class K, class V>
inline constexpr bool kIsStructural<std::map<K, V>> = true;
template <class S>
inline constexpr bool kIsStructural<std::optional<S>> = true;
// True even when S is a record: the pointer has no descriptor of its own but borrows that of S. S
// itself still gives false if it is a record, an interface or an enumeration.
template <class S>
inline constexpr bool kIsStructural<std::shared_ptr<S>> = true;

// Declared ahead because the list descriptors below refer to its table, while the definition needs
// `Slot`.
template <class S>
struct ListOpsOf;
template <class M>
struct DictionaryOpsOf;

// Arguments are described from the inside out: `std::vector<std::vector<std::int32_t>>` obtains
// Int32, then the list of Int32, then the outer list. Each distinct C++ list type has its own
// static, so an equal descriptor address means an equal C++ type, which the casts in `ListSlot`
// rely on.
template <class S>
struct Describe<std::vector<S>> {
    static TypeInfo& Get()
    {
        static TypeInfo& info = TypeInfoAccess::NewList(TypeOf<S>(), ListOpsOf<std::vector<S>>::kOps);
        return info;
    }
};

// An array and a list of the same element type have different descriptors, so a handle to one is
// refused when stored into the other.
template <class S>
struct Describe<Array<S>> {
    static TypeInfo& Get()
    {
        static TypeInfo& info = TypeInfoAccess::NewArray(TypeOf<S>(), ListOpsOf<Array<S>>::kOps);
        return info;
    }
};

// Matches maps with the default comparator and allocator; a map with its own comparator is a
// different type and is not treated as a dictionary.
template <class K, class V>
struct Describe<std::map<K, V>> {
    static TypeInfo& Get()
    {
        static TypeInfo& info =
            TypeInfoAccess::NewDictionary(TypeOf<K>(), TypeOf<V>(), DictionaryOpsOf<std::map<K, V>>::kOps);
        return info;
    }
};

// Unlike lists and dictionaries, an optional is a value type and so passes a default function,
// which yields null.
template <class S>
struct Describe<std::optional<S>> {
    static TypeInfo& Get()
    {
        static TypeInfo& info = TypeInfoAccess::NewOptional(TypeOf<S>(), &DefaultValueOf<std::optional<S>>);
        return info;
    }
};

template <class T>
struct Describe<std::shared_ptr<T>> {
    // Adds no static of its own, so the descriptor cannot tell whether a field holds a record by
    // pointer or by value; the flag in `SlotOps` does. `std::shared_ptr<const R>` also leads to R.
    static TypeInfo& Get() { return Describe<std::remove_cv_t<T>>::Get(); }
};

/* STORAGE SLOTS */

/// Store an integer of any kind into N when it is in N's range.
template <class N>
bool StoreInteger(N& target, const Value& value)
{
    using Range = std::conditional_t<std::is_same_v<N, char16_t>, std::uint16_t, N>;  // in_range takes no char types
    // The range test comes before the cast, so nothing is ever truncated: 300 for a `std::uint8_t`
    // is refused rather than stored as 44.
    if (std::optional<std::int64_t> number = value.AsInt64(); number && std::in_range<Range>(*number)) {
        target = static_cast<N>(*number);
        return true;
    }
    // A second reading is needed for numbers from 2^63 up, which `std::int64_t` cannot hold but a
    // `std::uint64_t` target can.
    if (std::optional<std::uint64_t> number = value.AsUInt64(); number && std::in_range<Range>(*number)) {
        target = static_cast<N>(*number);
        return true;
    }
    return false;
}

/// Store a number into a float or double; a finite value beyond a float's range becomes an infinity, as the
/// platform's float parse gives.
template <class F>
bool StoreFloating(F& target, const Value& value)
{
    std::optional<double> number = value.AsDouble();
    if (!number) return false;
    if constexpr (std::is_same_v<F, float>) {
        // Compared as doubles before narrowing, because converting a double outside float's range
        // is undefined behavior in C++. 1e39 becomes infinity and -1e39 negative infinity; NaN and
        // infinities fail `isfinite` and go to the plain cast below.
        if (std::isfinite(*number) && std::fabs(*number) > static_cast<double>(std::numeric_limits<float>::max())) {
            target = std::signbit(*number) ? -std::numeric_limits<float>::infinity()
                                           : std::numeric_limits<float>::infinity();
            return true;
        }
    }
    target = static_cast<F>(*number);
    return true;
}

/// Scalars, enumerations, texts, date and time types, value records and the general object type.
template <class S>
struct Slot {
    static_assert(!std::is_same_v<S, Object>, "hold records in std::shared_ptr<Object>, or use Halvern::Value");

    // Reads S from the slot. Apart from the `Value` branch, the context is ignored here: the
    // results are not handles into the slot.
    static Value Load(void* slot, const AccessContext& context)
    {
        const S& value = *static_cast<const S*>(slot);
        if constexpr (std::is_same_v<S, Value>) {
            // A `Value` may itself hold a handle to a container, so the read-only state of the
            // access has to be passed on to it.
            return context.readOnly ? value.ReadOnly() : value;
        } else if constexpr (std::is_same_v<S, bool> || std::is_same_v<S, char16_t> || std::is_same_v<S, std::string> ||
                             std::is_same_v<S, std::string_view> || std::is_same_v<S, const char*>) {
            return Value(value);
        } else if constexpr (std::is_integral_v<S> || std::is_floating_point_v<S>) {
            return Value(value);
        } else if constexpr (std::is_enum_v<S>) {
            // Only the number travels; `TypeInfo::EnumName` turns it back into a name.
            return Value(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<S, Engine::DateTime> || std::is_same_v<S, Engine::TimeSpan>) {
            return Value(value.Ticks());
        } else if constexpr (kIsValueRecord<S>) {
            static_assert(std::is_copy_constructible_v<S>, "a value record must be copyable");
            // Changing the loaded record does not change the field; a caller that edits it must
            // store it back.
            return Value(std::shared_ptr<Object>(std::make_shared<S>(value)));  // a copy: value semantics
        } else {
            static_assert(kUnsupported<S>, "no storage for this type: see the supported field types in TypeOf.h");
        }
    }

    static bool Store(void* slot, const Value& value)
    {
        S& target = *static_cast<S*>(slot);
        if constexpr (std::is_same_v<S, Value>) {
            target = value.Detached();  // never keep a view into another object
            return true;
        } else if constexpr (std::is_same_v<S, bool>) {
            // Has its own branch ahead of the integral one because `bool` counts as an integral
            // type and `std::in_range` does not accept it.
            std::optional<bool> flag = value.AsBool();
            if (flag) target = *flag;
            return flag.has_value();
        } else if constexpr (std::is_same_v<S, char16_t>) {
            if (std::optional<char16_t> unit = value.AsChar()) {
                target = *unit;
                return true;
            }
            // A number serves as a code unit when it fits in 16 bits: 65 stores 'A', 70000 is
            // refused.
            return StoreInteger(target, value);
        } else if constexpr (std::is_same_v<S, std::string_view> || std::is_same_v<S, const char*>) {
            return false;  // views of constant text: never written
        } else if constexpr (std::is_same_v<S, std::string>) {
            if (const std::string* text = value.AsString()) {
                target = *text;
                return true;
            }
            if (value.IsNull()) target.clear();  // a text field has no null: it becomes empty
            return value.IsNull();
        } else if constexpr (std::is_integral_v<S>) {
            return StoreInteger(target, value);
        } else if constexpr (std::is_floating_point_v<S>) {
            return StoreFloating(target, value);
        } else if constexpr (std::is_enum_v<S>) {
            // Checks the range of the underlying type, not the registered names. With a
            // `std::uint8_t` underneath, 200 is stored even if no name has that value, while 256
            // is refused.
            std::underlying_type_t<S> number{};
            if (!StoreInteger(number, value)) return false;
            target = static_cast<S>(number);
            return true;
        } else if constexpr (std::is_same_v<S, Engine::DateTime>) {
            std::optional<std::int64_t> ticks = value.AsInt64();
            if (!ticks || *ticks < 0 || *ticks > Engine::DateTime::kMaxTicks) return false;
            // Ticks carry no kind, so the kind already in the target is kept; the target must
            // therefore hold a valid date before the call.
            target = Engine::DateTime::FromTicks(*ticks, target.Kind());
            return true;
        } else if constexpr (std::is_same_v<S, Engine::TimeSpan>) {
            std::optional<std::int64_t> ticks = value.AsInt64();
            // Any 64-bit tick count is accepted, negative ones included, unlike for dates.
            if (ticks) target = Engine::TimeSpan(*ticks);
            return ticks.has_value();
        } else if constexpr (kIsValueRecord<S>) {
            std::shared_ptr<Object> record = value.AsRecord();
            // The exact type only: copying a subtype into S would slice it.
            if (!record || &record->GetTypeInfo() != &TypeOf<S>()) return false;
            // The cast confirms the C++ type as well, so the copy below does not rest on the
            // descriptor comparison alone.
            const auto* source = dynamic_cast<const S*>(record.get());
            if (source == nullptr) return false;
            target = *source;
            return true;
        } else {
            static_assert(kUnsupported<S>, "no storage for this type: see the supported field types in TypeOf.h");
        }
    }

    // Holds the address of `TypeOf<S>`, not its result, so the table is a compile-time constant
    // and the descriptor is built only when someone calls it. The last entry marks value records.
    static constexpr SlotOps kOps{&TypeOf<S>, &Load, &Store, kIsValueRecord<S>};
};

/// Shared pointers: reference records, interfaces and property trees.
template <class T>
struct Slot<std::shared_ptr<T>> {
    // Passes the pointer rather than a copy of the record, so edits to the loaded record are seen
    // through the field. The context is not consulted.
    static Value Load(void* slot, const AccessContext&) { return Value(*static_cast<const std::shared_ptr<T>*>(slot)); }

    static bool Store(void* slot, const Value& value)
    {
        auto& target = *static_cast<std::shared_ptr<T>*>(slot);
        // Null is handled first, so an empty tree or record further down can only mean a value of
        // the wrong kind, which is refused.
        if (value.IsNull()) {
            target.reset();
            return true;
        }
        if constexpr (std::is_same_v<T, PropertyTree>) {
            std::shared_ptr<PropertyTree> tree = value.AsTree();
            if (!tree) return false;
            target = std::move(tree);
            return true;
        } else {
            static_assert(std::is_polymorphic_v<T>, "std::shared_ptr fields hold records or interfaces");
            std::shared_ptr<Object> record = value.AsRecord();
            if (!record || !record->GetTypeInfo().IsAssignableTo(TypeOf<T>())) return false;
            // An interface need not derive from `Object`, so a static cast would not do; the
            // dynamic cast finds the T part of the complete object and shares ownership with
            // `record`.
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(record);
            if (!typed) return false;
            target = std::move(typed);
            return true;
        }
    }

    static constexpr SlotOps kOps{&TypeOf<std::shared_ptr<T>>, &Load, &Store, false};
};

/// Lists and arrays: read as in-place handles, written by copying a handle of the same type.
template <class C>
struct ListSlot {
    // The handle refers to the container in the slot, so writes through it reach the field. It is
    // usable only while the container stays at that address; `context.owner` goes along with it.
    static Value Load(void* slot, const AccessContext& context)
    {
        return Value(ListRef(TypeOf<C>(), slot, context.owner, context.readOnly));
    }

    static bool Store(void* slot, const Value& value)
    {
        C& target = *static_cast<C*>(slot);
        if (value.IsNull()) {
            target = C();  // a container field has no null: it becomes empty
            return true;
        }
        const ListRef* list = value.AsList();
        // The descriptors must be identical, since the address is cast to C below. A list of Int32
        // is refused for a list of Int64, with no conversion per element.
        if (list == nullptr || &list->Type() != &TypeOf<C>()) return false;
        // A handle to this very slot needs no copy. Otherwise the elements are copied one by one,
        // and those that are shared pointers go on pointing to the same records.
        if (list->Address() != slot) target = *static_cast<const C*>(list->Address());
        return true;
    }

    static constexpr SlotOps kOps{&TypeOf<C>, &Load, &Store, false};
};

// Inherits everything, including the table, from `ListSlot`, as does the array specialization that
// follows.
template <class S>
struct Slot<std::vector<S>> : ListSlot<std::vector<S>> {
};
template <class S>
struct Slot<Array<S>> : ListSlot<Array<S>> {
};

/// Dictionaries: read as in-place handles, written by copying a handle of the same type.
template <class K, class V>
struct Slot<std::map<K, V>> {
    using M = std::map<K, V>;

    static Value Load(void* slot, const AccessContext& context)
    {
        return Value(DictionaryRef(TypeOf<M>(), slot, context.owner, context.readOnly));
    }

    static bool Store(void* slot, const Value& value)
    {
        M& target = *static_cast<M*>(slot);
        if (value.IsNull()) {
            target.clear();
            return true;
        }
        const DictionaryRef* dictionary = value.AsDictionary();
        // As with lists, key and value types must match exactly, because the cast on the next line
        // trusts this comparison.
        if (dictionary == nullptr || &dictionary->Type() != &TypeOf<M>()) return false;
        if (dictionary->Address() != slot) target = *static_cast<const M*>(dictionary->Address());
        return true;
    }

    static constexpr SlotOps kOps{&TypeOf<M>, &Load, &Store, false};
};

/// Optionals: null when empty, else the inner value.
template <class S>
struct Slot<std::optional<S>> {
    static Value Load(void* slot, const AccessContext& context)
    {
        auto& optional = *static_cast<std::optional<S>*>(slot);
        // The inner value is loaded in place, so a list inside an optional comes back as a handle
        // into the optional and dangles once the optional is reset.
        return optional ? Slot<S>::Load(&*optional, context) : Value();
    }

    static bool Store(void* slot, const Value& value)
    {
        auto& target = *static_cast<std::optional<S>*>(slot);
        if (value.IsNull()) {
            target.reset();
            return true;
        }
        // Works on a copy, so a refused value leaves the optional as it was. Starting from the
        // current content lets the inner `Store` keep what it preserves, such as a date's kind.
        S inner = target ? *target : S{};
        if (!Slot<S>::Store(&inner, value)) return false;
        target = std::move(inner);
        return true;
    }

    static constexpr SlotOps kOps{&TypeOf<std::optional<S>>, &Load, &Store, false};
};

template <class C>
inline constexpr bool kIsArray = false;
template <class S>
inline constexpr bool kIsArray<Array<S>> = true;

/// List and array operations; `std::vector<bool>` and `Array<bool>` elements are proxies, read and written by
/// copy.
template <class C>
struct ListOpsOf {
    using S = typename C::value_type;
    // Arrays keep their length, so `Append`, `Resize` and `Clear` choose their behavior from this
    // at compile time.
    static constexpr bool kFixed = kIsArray<C>;

    static C& Of(void* list) { return *static_cast<C*>(list); }

    static std::size_t Size(const void* list) { return static_cast<const C*>(list)->size(); }

    static Value Get(void* list, std::size_t index, const AccessContext& context)
    {
        C& items = Of(list);
        // An index past the end reads as null, the same result as a null element; compare with
        // `Size` to tell them apart.
        if (index >= items.size()) return Value();
        if constexpr (std::is_same_v<S, bool>) {
            return Value(static_cast<bool>(items[index]));
        } else {
            return Slot<S>::Load(&items[index], context);
        }
    }

    static bool Set(void* list, std::size_t index, const Value& value)
    {
        C& items = Of(list);
        if (index >= items.size()) return false;
        if constexpr (std::is_same_v<S, bool>) {
            // An element proxy has no `bool` whose address could be passed to the slot, so the
            // value goes through a local and is written back only on success.
            bool item = items[index];
            if (!Slot<bool>::Store(&item, value)) return false;
            items[index] = item;
            return true;
        } else {
            return Slot<S>::Store(&items[index], value);
        }
    }

    static bool Append(void* list, const Value& value)
    {
        if constexpr (kFixed) {
            return false;
        } else {
            // Converted before the list is touched, so a refused value does not leave a default
            // element behind.
            S item{};
            if (!Slot<S>::Store(&item, value)) return false;
            // Growing may move the elements, after which handles obtained earlier for nested
            // containers no longer point to them.
            Of(list).push_back(std::move(item));
            return true;
        }
    }

    static bool Resize(void* list, std::size_t size)
    {
        if constexpr (kFixed) {
            // An array accepts only the length it already has: for three elements, 3 gives true
            // and 4 gives false.
            return Of(list).size() == size;
        } else {
            try {
                // Growing adds default elements and shrinking drops those at the end.
                Of(list).resize(size);
            } catch (const std::length_error&) {  // a length from outside input: refuse, never abort
                return false;
            } catch (const std::bad_alloc&) {
                return false;
            }
            return true;
        }
    }

    static void Clear(void* list)
    {
        if constexpr (kFixed) {
            // An array is cleared by resetting each element, keeping its length. `auto&&` is
            // needed because the proxies of a `bool` container are temporaries that `auto&` would
            // not bind to.
            for (auto&& item : Of(list))
                item = S{};
        } else {
            Of(list).clear();
        }
    }

    // `std::make_shared` constructs with parentheses, so the length is a count: 3 for a list of
    // Int32 gives three zeros, not one element of value 3.
    static std::shared_ptr<void> Create(std::size_t length) { return std::make_shared<C>(length); }

    // No type check happens here: both addresses must belong to objects of type C.
    static void Assign(void* list, const void* source) { Of(list) = *static_cast<const C*>(source); }

    // The entries are positional and must stay in the member order of `ListOps`.
    static constexpr ListOps kOps{&Slot<S>::kOps, kFixed,  &Size,  &Get,    &Set,
                                  &Append,        &Resize, &Clear, &Create, &Assign};
};

/// Dictionary operations; keys are converted through the key type's storage rules.
template <class M>
struct DictionaryOpsOf {
    using K = typename M::key_type;
    using V = typename M::mapped_type;

    static M& Of(void* dictionary) { return *static_cast<M*>(dictionary); }

    // Returns none when the key type refuses the value, such as 300 for a `std::uint8_t` key. The
    // rules of `Slot` apply in full, so a null key for a text dictionary becomes the empty string.
    static std::optional<K> KeyOf(const Value& key)
    {
        K converted{};
        if (!Slot<K>::Store(&converted, key)) return std::nullopt;
        return converted;
    }

    static std::size_t Size(const void* dictionary) { return static_cast<const M*>(dictionary)->size(); }

    // The pairs come in the map's key order. The vector is a snapshot, but mapped containers in it
    // are still handles into the dictionary.
    static std::vector<std::pair<Value, Value>> Entries(void* dictionary, const AccessContext& context)
    {
        std::vector<std::pair<Value, Value>> entries;
        entries.reserve(Of(dictionary).size());
        // Map keys are const and `Load` takes a plain `void*`, hence the cast. Keys are loaded
        // read-only whatever the caller's context says, since changing one in place would break
        // the map's ordering.
        for (auto& [key, mapped] : Of(dictionary))
            entries.emplace_back(Slot<K>::Load(const_cast<K*>(&key), AccessContext{context.owner, true}),
                                 Slot<V>::Load(&mapped, context));
        return entries;
    }

    static Value Get(void* dictionary, const Value& key, const AccessContext& context)
    {
        std::optional<K> converted = KeyOf(key);
        if (!converted) return Value();
        auto found = Of(dictionary).find(*converted);
        // Looks up without inserting. Null can mean an unusable key, a missing key or a stored
        // null; `Contains` separates the last case from the others.
        return found == Of(dictionary).end() ? Value() : Slot<V>::Load(&found->second, context);
    }

    static bool Contains(const void* dictionary, const Value& key)
    {
        std::optional<K> converted = KeyOf(key);
        return converted && static_cast<const M*>(dictionary)->count(*converted) > 0;
    }

    static bool Set(void* dictionary, const Value& key, const Value& value)
    {
        std::optional<K> converted = KeyOf(key);
        if (!converted) return false;
        auto found = Of(dictionary).find(*converted);
        // An existing entry is overwritten in place, so a refused value leaves the old one
        // standing.
        if (found != Of(dictionary).end()) return Slot<V>::Store(&found->second, value);
        // A new value is converted before the insertion, so a failure adds no entry for the key.
        V mapped{};
        if (!Slot<V>::Store(&mapped, value)) return false;
        Of(dictionary).emplace(std::move(*converted), std::move(mapped));
        return true;
    }

    static bool Remove(void* dictionary, const Value& key)
    {
        std::optional<K> converted = KeyOf(key);
        // False covers both a key that cannot be converted and one that is absent.
        return converted && Of(dictionary).erase(*converted) > 0;
    }

    static void Clear(void* dictionary) { Of(dictionary).clear(); }

    static std::shared_ptr<void> Create() { return std::make_shared<M>(); }

    static void Assign(void* dictionary, const void* source) { Of(dictionary) = *static_cast<const M*>(source); }

    // Positional like the list table: the key slot comes before the value slot, and the functions
    // follow the member order of `DictionaryOps`.
    static constexpr DictionaryOps kOps{&Slot<K>::kOps, &Slot<V>::kOps, &Size,  &Entries, &Get,   &Contains,
                                        &Set,           &Remove,        &Clear, &Create,  &Assign};
};

}  // namespace internal
}  // namespace Halvern
