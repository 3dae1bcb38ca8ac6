/*
 * Answers questions about type descriptors and builds them. Names, enumeration values, fields and
 * assignability are looked up in the `TypeData` that each `TypeInfo` holds. The `TypeInfoAccess`
 * functions allocate a descriptor, fill that data and, for lists, arrays, dictionaries and
 * optionals, finish with an attempt to derive a name from the parts. If a part is still unnamed,
 * the name stays empty and `TryName` has to run again once the part has one. Types are compared by
 * address, so code that makes descriptors must keep one per type.
 */
#include "framework/core/reflection/TypeInfo.h"

#include <algorithm>
#include <utility>

#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/Value.h"
#include "framework/core/reflection/internal/TypeNames.h"

namespace Halvern {

namespace {

constexpr const char* kPlatformModule = "mscorlib";

bool IsPrimitiveKind(TypeKind kind)
{
    switch (kind) {
        case TypeKind::Bool:
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::Char:
            return true;
        default:
            return false;
    }
}

// Return where the simple name starts: after the last "." before any generic or array part.
std::size_t NamespaceEnd(std::string_view fullName)
{
    // Cutting at the first backquote or bracket keeps dots inside generic arguments out of the
    // search. In "System.Collections.Generic.List`1[[System.String, mscorlib]]" the head ends
    // before the backquote and the result is 26, the dot before "List". The result is the dot's
    // own index, so callers add 1 to reach the simple name; npos means there is no namespace.
    const std::size_t limit = fullName.find_first_of("`[");
    const std::string_view head = fullName.substr(0, limit);
    return head.rfind('.');
}

// An interface counts as extending itself. The search then follows extended interfaces to any
// depth, so the interface graph must have no cycles or the recursion would not end.
bool Extends(const TypeInfo& interface, const TypeInfo& target)
{
    if (&interface == &target) return true;
    return std::any_of(interface.Interfaces().begin(), interface.Interfaces().end(),
                       [&](const TypeInfo* base) { return Extends(*base, target); });
}

// The definition is built on first call, so a list descriptor can be made at any point of start-up
// without depending on initialisation order. Lists share this one object, which makes
// `genericDefinition` comparable by address.
TypeInfo& ListDefinition()
{
    static TypeInfo& definition = internal::TypeInfoAccess::NewGenericDefinition("System.Collections.Generic.List`1",
                                                                                 kPlatformModule, TypeKind::List);
    return definition;
}

TypeInfo& DictionaryDefinition()
{
    static TypeInfo& definition = internal::TypeInfoAccess::NewGenericDefinition(
        "System.Collections.Generic.Dictionary`2", kPlatformModule, TypeKind::Dictionary);
    return definition;
}

TypeInfo& NullableDefinition()
{
    static TypeInfo& definition =
        internal::TypeInfoAccess::NewGenericDefinition("System.Nullable`1", kPlatformModule, TypeKind::Optional);
    return definition;
}

}  // namespace

TypeInfo::~TypeInfo() = default;

std::string_view TypeInfo::Name() const
{
    const std::string_view full = data.fullName;
    const std::size_t dot = NamespaceEnd(full);
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

std::string_view TypeInfo::Namespace() const
{
    const std::string_view full = data.fullName;
    const std::size_t dot = NamespaceEnd(full);
    return dot == std::string_view::npos ? std::string_view() : full.substr(0, dot);
}

// When several names share a value, the first declared wins. The pointer refers into the entry
// list, so adding enumerators later may invalidate it.
const std::string* TypeInfo::EnumName(std::int64_t value) const
{
    for (const internal::EnumEntry& entry : data.enumEntries) {
        if (entry.value == value) return &entry.name;
    }
    return nullptr;
}

// Matching is exact, including case. An empty optional means an unknown name, which keeps it
// distinct from an enumerator whose value is 0.
std::optional<std::int64_t> TypeInfo::EnumValue(std::string_view name) const
{
    for (const internal::EnumEntry& entry : data.enumEntries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

const FieldInfo* TypeInfo::GetField(std::string_view name) const
{
    // The walk starts at the type itself, so a derived field hides a base field of the same name.
    // Static fields are kept in a separate list and are not found here.
    for (const TypeInfo* type = this; type != nullptr; type = type->data.baseType) {
        for (const FieldInfo* field : type->data.fields) {
            if (field->Name() == name) return field;
        }
    }
    return nullptr;
}

// Unlike `GetField`, this looks only at the type's own fields and does not climb to the base.
const FieldInfo* TypeInfo::GetStaticField(std::string_view name) const
{
    for (const FieldInfo* field : data.staticFields) {
        if (field->Name() == name) return field;
    }
    return nullptr;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const
{
    if (target.Kind() == TypeKind::Object) return true;  // everything is an object
    // Interfaces are checked at each base level, so a type is also assignable to what its bases
    // implement. Containers made here have no base or interfaces, so they match only themselves or
    // the general object type.
    for (const TypeInfo* type = this; type != nullptr; type = type->data.baseType) {
        if (type == &target) return true;
        for (const TypeInfo* interface : type->data.interfaces) {
            if (Extends(*interface, target)) return true;
        }
    }
    return false;
}

namespace internal {

TypeData& TypeInfoAccess::Data(TypeInfo& type)
{
    return type.data;
}

const TypeData& TypeInfoAccess::Data(const TypeInfo& type)
{
    return type.data;
}

// The caller owns this descriptor, unlike the ones made by the functions below.
std::unique_ptr<TypeInfo> TypeInfoAccess::NewDetached()
{
    return std::unique_ptr<TypeInfo>(new TypeInfo());
}

// Descriptors made here live for the whole process: fields and worker threads may reach them at any time.

TypeInfo& TypeInfoAccess::NewNominal(const std::type_info& cppType, TypeKind kind, bool isAbstract)
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = kind;
    data.cppType = &cppType;
    // An interface is forced abstract whatever the caller passes. The name stays empty until
    // `SetName` is called for the type.
    data.isInterface = kind == TypeKind::Interface;
    data.isAbstract = isAbstract || data.isInterface;
    return *type;
}

TypeInfo& TypeInfoAccess::NewEnum(const std::type_info& cppType, const TypeInfo& underlying, Value (*defaultValue)())
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = TypeKind::Enum;
    data.cppType = &cppType;
    data.underlyingType = &underlying;
    data.isValueType = true;
    data.defaultValue = defaultValue;
    return *type;
}

TypeInfo& TypeInfoAccess::NewBuiltin(TypeKind kind, const char* fullName, Value (*defaultValue)())
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = kind;
    data.isPrimitive = IsPrimitiveKind(kind);
    // Dates and time spans are value types without being primitive; other non-primitive built-ins,
    // such as the general object type, count as reference types.
    data.isValueType = data.isPrimitive || kind == TypeKind::DateTime || kind == TypeKind::TimeSpan;
    data.defaultValue = defaultValue;
    SetName(*type, fullName, kPlatformModule);
    return *type;
}

TypeInfo& TypeInfoAccess::NewList(const TypeInfo& element, const ListOps& ops)
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = TypeKind::List;
    data.generated = true;
    data.elementType = &element;
    data.genericDefinition = &ListDefinition();
    data.genericArguments = {&element};
    data.listOps = &ops;
    // Naming comes last because it reads the definition and arguments set above. Failure is
    // ignored here: a list of a record that has no name yet simply stays unnamed for now.
    TryName(*type);
    return *type;
}

TypeInfo& TypeInfoAccess::NewArray(const TypeInfo& element, const ListOps& ops)
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    // Arrays have no generic definition or arguments; their name is derived from `elementType`
    // alone.
    data.kind = TypeKind::Array;
    data.generated = true;
    data.elementType = &element;
    data.listOps = &ops;
    TryName(*type);
    return *type;
}

TypeInfo& TypeInfoAccess::NewDictionary(const TypeInfo& key, const TypeInfo& mapped, const DictionaryOps& ops)
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = TypeKind::Dictionary;
    data.generated = true;
    data.keyType = &key;
    data.mappedType = &mapped;
    data.genericDefinition = &DictionaryDefinition();
    data.genericArguments = {&key, &mapped};
    // The operation tables are kept by address, so they must outlive the descriptor.
    data.dictionaryOps = &ops;
    // Stands for the dictionary's values where the serializer wants a field: no instance to read it from.
    data.dictionaryValueField =
        std::make_shared<const FieldInfo>("Value", *type, *ops.mapped, FieldInfo::Accessor(), true, false, true,
                                          std::vector<std::shared_ptr<const Attribute>>());
    TryName(*type);
    return *type;
}

TypeInfo& TypeInfoAccess::NewOptional(const TypeInfo& inner, Value (*defaultValue)())
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = TypeKind::Optional;
    data.generated = true;
    data.isValueType = true;
    data.innerType = &inner;
    data.genericDefinition = &NullableDefinition();
    data.genericArguments = {&inner};
    data.defaultValue = defaultValue;
    TryName(*type);
    return *type;
}

TypeInfo& TypeInfoAccess::NewGenericDefinition(std::string fullName, std::string module, TypeKind kind)
{
    auto* type = new TypeInfo();
    TypeData& data = type->data;
    data.kind = kind;
    data.isGenericDefinition = true;
    // A definition points to itself, so comparing `genericDefinition` gives the same answer for
    // the open type and for its instantiations.
    data.genericDefinition = type;
    data.isInterface = kind == TypeKind::Interface;
    data.isAbstract = data.isInterface;
    data.isValueType = kind == TypeKind::Optional;
    SetName(*type, std::move(fullName), std::move(module));
    return *type;
}

TypeInfo& TypeInfoAccess::GeneralObject()
{
    static TypeInfo& type = NewBuiltin(TypeKind::Object, "System.Object", nullptr);
    return type;
}

TypeInfo& TypeInfoAccess::PropertyTreeType()
{
    // This descriptor starts without a name and is not marked `generated`, so `TryName` cannot
    // supply one. Containers of it stay unnamed until `SetName` has been called on it.
    static TypeInfo& type = []() -> TypeInfo& {
        auto* tree = new TypeInfo();
        tree->data.kind = TypeKind::PropertyTree;
        return *tree;
    }();
    return type;
}

bool TypeInfoAccess::TryName(TypeInfo& type)
{
    TypeData& data = type.data;
    // An existing name is never replaced here, so repeated calls are harmless.
    if (!data.fullName.empty()) return true;
    if (!data.generated) return false;  // records, interfaces and enumerations are named by their module
    if (data.kind == TypeKind::Array) {
        auto& element = const_cast<TypeInfo&>(*data.elementType);
        if (!TryName(element)) return false;
        // An array belongs to its element's module: "Halvern.Elem" in "halvern_core" gives
        // "Halvern.Elem[]" in "halvern_core".
        SetName(type, element.FullName() + "[]", element.Module());
        return true;
    }
    // Arguments are named first, recursively, because the full name is built from them. If a later
    // argument fails, earlier ones keep the names they gained and this type stays unnamed.
    for (const TypeInfo* argument : data.genericArguments) {
        if (!TryName(const_cast<TypeInfo&>(*argument))) return false;
    }
    const TypeInfo& definition = *data.genericDefinition;
    // The module comes from the definition, not the arguments, so a list of a "halvern_core"
    // record still belongs to "mscorlib".
    SetName(type, TypeNames::GenericFullName(definition.FullName(), data.genericArguments), definition.Module());
    return true;
}

void TypeInfoAccess::SetName(TypeInfo& type, std::string fullName, std::string module)
{
    TypeData& data = type.data;
    data.fullName = std::move(fullName);
    data.module = std::move(module);
    // The qualified name is a stored copy, so the three strings must change together. It is joined
    // from the members because the parameters have already been moved from.
    data.qualifiedName = data.fullName + ", " + data.module;
}

void TypeInfoAccess::AddField(TypeInfo& type, std::shared_ptr<const FieldInfo> field)
{
    TypeData& data = type.data;
    (field->IsStatic() ? data.staticFields : data.fields).push_back(field.get());
    // Ownership moves last, since `field` is empty afterwards and the lookup lists need its raw
    // pointer first. Those lists stay valid because `ownedFields` keeps the objects alive.
    data.ownedFields.push_back(std::move(field));
}

}  // namespace internal
}  // namespace Halvern
