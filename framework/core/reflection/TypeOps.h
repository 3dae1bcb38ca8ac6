#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeKind.h"

// Building blocks behind the descriptor templates (TypeOf.h, TypeBuilder.h). Nothing here is for direct use:
// go through TypeInfo, FieldInfo, Value and ReflectionUtility.

namespace Halvern {

class Attribute;
class FieldInfo;
class Object;
class TypeInfo;
class Value;

namespace internal {

/// What a value read from a storage slot may do: containers read in place keep `owner` alive (empty when the
/// slot lives in an object the caller holds) and refuse changes when `readOnly`.
struct AccessContext {
    std::shared_ptr<void> owner;
    bool readOnly = false;
};

/// How to read and write one C++ storage slot (a field, a list element, a dictionary entry) as a `Value`.
/// `store` either succeeds completely or leaves the slot as it was.
struct SlotOps {
    const TypeInfo& (*type)();                                ///< The declared type of the slot.
    Value (*load)(void* slot, const AccessContext& context);  ///< Read the slot.
    bool (*store)(void* slot, const Value& value);            ///< Write the slot; false when the value does not fit.
    bool byValueRecord;                                       ///< The slot holds a record by value.
};

/// Operations on one list or array container type.
struct ListOps {
    const SlotOps* element;
    bool fixedSize;  ///< An array: its length never changes.
    std::size_t (*size)(const void* list);
    Value (*get)(void* list, std::size_t index, const AccessContext& context);
    bool (*set)(void* list, std::size_t index, const Value& value);
    bool (*append)(void* list, const Value& value);
    bool (*resize)(void* list, std::size_t size);
    void (*clear)(void* list);
    std::shared_ptr<void> (*create)(std::size_t length);
    void (*assign)(void* list, const void* source);
};

/// Operations on one dictionary container type.
struct DictionaryOps {
    const SlotOps* key;
    const SlotOps* mapped;
    std::size_t (*size)(const void* dictionary);
    std::vector<std::pair<Value, Value>> (*entries)(void* dictionary, const AccessContext& context);
    Value (*get)(void* dictionary, const Value& key, const AccessContext& context);
    bool (*contains)(const void* dictionary, const Value& key);
    bool (*set)(void* dictionary, const Value& key, const Value& value);
    bool (*remove)(void* dictionary, const Value& key);
    void (*clear)(void* dictionary);
    std::shared_ptr<void> (*create)();
    void (*assign)(void* dictionary, const void* source);
};

/// One named value of an enumeration.
struct EnumEntry {
    std::string name;
    std::int64_t value = 0;
};

/// Everything a descriptor holds. Filled by the descriptor templates and the type builder during registration,
/// read-only afterwards.
struct TypeData {
    TypeKind kind = TypeKind::Object;
    std::string fullName;
    std::string module;
    std::string qualifiedName;
    const std::type_info* cppType = nullptr;
    bool registered = false;  // entered in the registry's name index
    bool claimed = false;     // added by a module (a second `Add` of the same type is refused)
    bool generated = false;   // made by a template (list, array, dictionary, optional): named from its arguments

    bool isAbstract = false;
    bool isInterface = false;
    bool isValueType = false;
    bool isObsolete = false;
    bool isPublic = true;
    bool isPrimitive = false;
    bool isGenericDefinition = false;

    const TypeInfo* baseType = nullptr;
    std::vector<const TypeInfo*> interfaces;
    const TypeInfo* elementType = nullptr;     // list, array
    const TypeInfo* keyType = nullptr;         // dictionary
    const TypeInfo* mappedType = nullptr;      // dictionary
    const TypeInfo* innerType = nullptr;       // optional
    const TypeInfo* underlyingType = nullptr;  // enumeration
    const TypeInfo* genericDefinition = nullptr;
    std::vector<const TypeInfo*> genericArguments;
    std::vector<EnumEntry> enumEntries;

    std::vector<std::shared_ptr<const FieldInfo>> ownedFields;
    std::vector<const FieldInfo*> fields;
    std::vector<const FieldInfo*> staticFields;
    std::shared_ptr<const FieldInfo> dictionaryValueField;
    std::vector<std::shared_ptr<const Attribute>> attributes;

    std::function<std::shared_ptr<Object>()> factory;
    Value (*defaultValue)() = nullptr;  // value types: a default-constructed value
    const ListOps* listOps = nullptr;
    const DictionaryOps* dictionaryOps = nullptr;
};

/// The one door to a descriptor's data, for the templates and the registry.
struct TypeInfoAccess {
    static TypeData& Data(TypeInfo& type);
    static const TypeData& Data(const TypeInfo& type);

    /// Create a record, interface or PropertyTree descriptor, unnamed until registered. Never destroyed.
    static TypeInfo& NewNominal(const std::type_info& cppType, TypeKind kind, bool isAbstract);
    /// Create an enumeration descriptor over its underlying integer type.
    static TypeInfo& NewEnum(const std::type_info& cppType, const TypeInfo& underlying, Value (*defaultValue)());
    /// Create a named built-in descriptor of the platform module ("mscorlib").
    static TypeInfo& NewBuiltin(TypeKind kind, const char* fullName, Value (*defaultValue)());
    /// Create the descriptor of `std::vector<element>`.
    static TypeInfo& NewList(const TypeInfo& element, const ListOps& ops);
    /// Create the descriptor of `Array<element>`.
    static TypeInfo& NewArray(const TypeInfo& element, const ListOps& ops);
    /// Create the descriptor of `std::map<key, mapped>`.
    static TypeInfo& NewDictionary(const TypeInfo& key, const TypeInfo& mapped, const DictionaryOps& ops);
    /// Create the descriptor of `std::optional<inner>`.
    static TypeInfo& NewOptional(const TypeInfo& inner, Value (*defaultValue)());
    /// Create an open generic type ("Ns.Name`2"), registered by the caller.
    static TypeInfo& NewGenericDefinition(std::string fullName, std::string module, TypeKind kind);
    /// Return the general object descriptor ("System.Object").
    static TypeInfo& GeneralObject();
    /// Return the descriptor of PropertyTree.
    static TypeInfo& PropertyTreeType();

    /// Create a descriptor outside every registry (where the builder of a refused duplicate writes).
    static std::unique_ptr<TypeInfo> NewDetached();
    /// Name a generated descriptor from its arguments; false while an argument has no name yet.
    static bool TryName(TypeInfo& type);
    /// Set a descriptor's names.
    static void SetName(TypeInfo& type, std::string fullName, std::string module);
    /// Add a field descriptor (instance or static) to its declaring type.
    static void AddField(TypeInfo& type, std::shared_ptr<const FieldInfo> field);
};

}  // namespace internal
}  // namespace Halvern
