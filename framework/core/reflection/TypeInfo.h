#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/reflection/Attribute.h"
#include "framework/core/reflection/TypeKind.h"
#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class FieldInfo;

/// The descriptor of one type: its names, shape, fields, attributes and factory.
///
/// There is exactly one descriptor per C++ type (`TypeOf<T>()`), compared by address. Records, interfaces and
/// enumerations get their names when a module registers them (`TypeRegistrar::Add`); the scalars, `std::string`,
/// the date and time types and the general object type are built in; lists, arrays, dictionaries and optionals
/// are generated from their arguments and named after them ("System.Collections.Generic.List`1[[X, m]]").
/// A descriptor that no module registered reports `IsRegistered()` false; its names may be empty.
///
/// Descriptors are built on the main thread during start-up and never change afterwards, so every reader, on any
/// thread, needs no lock. They are never destroyed.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    ~TypeInfo();

    /* NAMES */

    /// Return the namespace-qualified name ("Halvern.Config.ServicesFacadeConfigNode").
    [[nodiscard]] const std::string& FullName() const { return data.fullName; }
    /// Return the name of the library that declares the type ("halvern_core"; "mscorlib" for built-ins).
    [[nodiscard]] const std::string& Module() const { return data.module; }
    /// Return the name as type tags write it: full name, ", ", module.
    [[nodiscard]] const std::string& QualifiedName() const { return data.qualifiedName; }
    /// Return the name without its namespace ("ServicesFacadeConfigNode", "List`1[[System.String, mscorlib]]").
    [[nodiscard]] std::string_view Name() const;
    /// Return the namespace ("Halvern.Config"), or empty for a type without one.
    [[nodiscard]] std::string_view Namespace() const;
    /// Return what the type is.
    [[nodiscard]] TypeKind Kind() const { return data.kind; }
    /// Return whether a module registered the type (only registered types are found by name).
    [[nodiscard]] bool IsRegistered() const { return data.registered; }
    /// Return the C++ type of a record, interface or enumeration (for diagnostics), or null.
    [[nodiscard]] const std::type_info* CppType() const { return data.cppType; }

    /* SHAPE */

    /// Return the base record, or null (interfaces, scalars, containers; the general object type itself).
    [[nodiscard]] const TypeInfo* BaseType() const { return data.baseType; }
    /// Return the interfaces the type declares itself, in registration order (see `IsAssignableTo` for all).
    [[nodiscard]] std::span<const TypeInfo* const> Interfaces() const { return data.interfaces; }
    /// Return whether no instance of exactly this type can exist (abstract records and interfaces).
    [[nodiscard]] bool IsAbstract() const { return data.isAbstract; }
    /// Return whether the type is an interface (interfaces also count as abstract).
    [[nodiscard]] bool IsInterface() const { return data.isInterface; }
    /// Return whether values of the type are copied, not shared: scalars, enumerations, date and time types,
    /// optionals and value records.
    [[nodiscard]] bool IsValueType() const { return data.isValueType; }
    /// Return whether the type is an enumeration.
    [[nodiscard]] bool IsEnum() const { return data.kind == TypeKind::Enum; }
    /// Return whether the type is marked obsolete (service matching treats obsolete types loosely).
    [[nodiscard]] bool IsObsolete() const { return data.isObsolete; }
    /// Return whether the type is publicly visible.
    [[nodiscard]] bool IsPublic() const { return data.isPublic; }
    /// Return whether the type is a primitive: bool, the integers, float, double, char.
    [[nodiscard]] bool IsPrimitive() const { return data.isPrimitive; }
    /// Return whether the type is generic: an instantiation or an open definition.
    [[nodiscard]] bool IsGenericType() const { return data.genericDefinition != nullptr; }
    /// Return whether the type is an open generic definition ("System.Nullable`1"): it has parameters, no values.
    [[nodiscard]] bool IsGenericTypeDefinition() const { return data.isGenericDefinition; }
    /// Return the generic definition of an instantiation (the definition itself for a definition), or null.
    [[nodiscard]] const TypeInfo* GenericDefinition() const { return data.genericDefinition; }
    /// Return the generic arguments of an instantiation, in order (empty otherwise).
    [[nodiscard]] std::span<const TypeInfo* const> GenericArguments() const { return data.genericArguments; }
    /// Return the element type of a list or array, or null.
    [[nodiscard]] const TypeInfo* ElementType() const { return data.elementType; }
    /// Return the key type of a dictionary, or null.
    [[nodiscard]] const TypeInfo* KeyType() const { return data.keyType; }
    /// Return the value type of a dictionary (what a key maps to), or null.
    [[nodiscard]] const TypeInfo* MappedType() const { return data.mappedType; }
    /// Return the type an optional holds, or null.
    [[nodiscard]] const TypeInfo* InnerType() const { return data.innerType; }
    /// Return the integer type under an enumeration, or null.
    [[nodiscard]] const TypeInfo* EnumUnderlyingType() const { return data.underlyingType; }

    /* ENUMERATIONS */

    /// Return the named values of an enumeration in registration order (empty for other types).
    [[nodiscard]] std::span<const internal::EnumEntry> EnumEntries() const { return data.enumEntries; }
    /// Return the first name registered for a value, or null when the value has none.
    [[nodiscard]] const std::string* EnumName(std::int64_t value) const;
    /// Return the value of a name (exact, case-sensitive), or none.
    [[nodiscard]] std::optional<std::int64_t> EnumValue(std::string_view name) const;

    /* MEMBERS */

    /// Return the instance fields the type declares itself, in declaration order (the base's are not included:
    /// `ReflectionUtility::GetAllFieldsForType` lists those too).
    [[nodiscard]] std::span<const FieldInfo* const> Fields() const { return data.fields; }
    /// Return the instance field of that name, looking at the type's own fields first and then up the base
    /// chain; null when none has it.
    [[nodiscard]] const FieldInfo* GetField(std::string_view name) const;
    /// Return the static fields the type declares, in declaration order.
    [[nodiscard]] std::span<const FieldInfo* const> StaticFields() const { return data.staticFields; }
    /// Return the static field of that name, or null.
    [[nodiscard]] const FieldInfo* GetStaticField(std::string_view name) const;

    /* ATTRIBUTES */

    /// Return every attribute on the type, in registration order.
    [[nodiscard]] std::span<const std::shared_ptr<const Attribute>> Attributes() const { return data.attributes; }
    /// Return the first attribute of type A (or derived from A), or null; `inherit` also searches the base chain.
    template <class A>
    [[nodiscard]] const A* GetAttribute(bool inherit = false) const
    {
        for (const TypeInfo* type = this; type != nullptr; type = inherit ? type->BaseType() : nullptr) {
            for (const auto& attribute : type->data.attributes) {
                if (const auto* match = dynamic_cast<const A*>(attribute.get())) return match;
            }
        }
        return nullptr;
    }
    /// Return every attribute of type A (or derived from A); `inherit` appends those of the base chain.
    template <class A>
    [[nodiscard]] std::vector<const A*> GetAttributes(bool inherit = false) const
    {
        std::vector<const A*> found;
        for (const TypeInfo* type = this; type != nullptr; type = inherit ? type->BaseType() : nullptr) {
            for (const auto& attribute : type->data.attributes) {
                if (const auto* match = dynamic_cast<const A*>(attribute.get())) found.push_back(match);
            }
        }
        return found;
    }
    /// Return whether the type carries an attribute of type A; `inherit` also searches the base chain.
    template <class A>
    [[nodiscard]] bool HasAttribute(bool inherit = false) const
    {
        return GetAttribute<A>(inherit) != nullptr;
    }

    /* RELATIONS AND CREATION */

    /// Return whether a value of this type may be stored where `target` is declared: the same type, a base
    /// record, an interface implemented here or by a base (transitively), or the general object type.
    [[nodiscard]] bool IsAssignableTo(const TypeInfo& target) const;
    /// Return whether `ReflectionUtility::CreateInstance` can make an instance (records with a parameterless
    /// factory; never abstract types or interfaces).
    [[nodiscard]] bool HasFactory() const { return static_cast<bool>(data.factory); }

private:
    friend struct internal::TypeInfoAccess;
    TypeInfo() = default;

    internal::TypeData data;
};

}  // namespace Halvern
