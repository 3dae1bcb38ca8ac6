#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeBuilder.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeKind.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class FieldInfo;
class PropertyTree;

namespace Utility {
class ReflectionUtility;
}

/// Registers the types of one module (library); handed to the function given to
/// `ReflectionUtility::RegisterModule`, and valid only during that call.
///
/// The order of the calls is the registry's order (`GetAllTypes`, `GetInheritingTypes`, and so the service start
/// order) and decides name collisions: the first type registered under a name keeps it. Lists, arrays,
/// dictionaries and optionals used by a registered field join the registry by themselves, right after the type
/// that first uses them; `Use<T>()` registers one that no field uses. When the function returns, the module's
/// types are entered in the name index, their former names (`FormerlyKnownAsAttribute`) are recorded, and their
/// fields are checked: a field whose record, interface or enumeration type no module has registered, or that
/// holds by value a record not marked `ValueType()`, is logged as an error. So register a module after the modules
/// whose types its fields use (a list of a later module's type still joins, under its name, once that module
/// registers).
class TypeRegistrar {
public:
    /// Construct the registrar of a module (`ReflectionUtility::RegisterModule` does this).
    explicit TypeRegistrar(std::string moduleName);
    TypeRegistrar(const TypeRegistrar&) = delete;
    TypeRegistrar& operator=(const TypeRegistrar&) = delete;
    ~TypeRegistrar();

    /// Return the module's name, which every type added here carries.
    [[nodiscard]] const std::string& ModuleName() const { return module; }

    /// Register the record, interface, enumeration, static class (a class without virtual functions, for its
    /// static fields) or property-tree type T under its full (namespace-qualified) name and return its builder.
    /// Registering the same C++ type twice logs an error and the second builder changes nothing.
    template <class T>
    TypeBuilder<T> Add(std::string fullName)
    {
        TypeInfo& described = DescriptorOf<T>();
        TypeInfo& type = Claim(described, std::move(fullName));
        if (&type == &described) SetDefaults<T>(type);
        return TypeBuilder<T>(*this, type);
    }

    /// Register T as an instantiation of a generic definition (made by `GenericDefinition`) with these
    /// arguments; its name is the definition's followed by the arguments ("Ns.Box`1[[System.Int32, mscorlib]]").
    template <class T>
    TypeBuilder<T> Add(const TypeInfo& genericDefinition, std::vector<const TypeInfo*> arguments)
    {
        TypeInfo& described = DescriptorOf<T>();
        TypeInfo& type = ClaimGeneric(described, genericDefinition, std::move(arguments));
        if (&type == &described) SetDefaults<T>(type);
        return TypeBuilder<T>(*this, type);
    }

    /// Register an open generic definition of this module ("Ns.Box`1"), the type that `InheritsOrImplements`
    /// compares instantiations against. `kind` is `Record` or `Interface`. A former name of the definition is
    /// declared with `ReflectionUtility::AddFormerTypeName(definition, "Ns.OldBox, module")`.
    const TypeInfo& GenericDefinition(std::string fullName, TypeKind kind = TypeKind::Record);

    /// Register a generated type (list, array, dictionary, optional) that no registered field uses, so that its
    /// name resolves; return its descriptor.
    template <class T>
    const TypeInfo& Use()
    {
        const TypeInfo& type = TypeOf<T>();
        Use(type);
        return type;
    }
    /// Register a generated type and the generated types inside it; other types are left alone.
    void Use(const TypeInfo& type);

private:
    friend class Utility::ReflectionUtility;
    friend void internal::NoteField(TypeRegistrar& registrar, const FieldInfo& field);

    template <class T>
    static TypeInfo& DescriptorOf()
    {
        if constexpr (std::is_same_v<T, PropertyTree>) {
            return internal::TypeInfoAccess::PropertyTreeType();
        } else {
            static_assert(std::is_enum_v<T> || std::is_class_v<T>,
                          "Add registers records, interfaces, static classes, enumerations and PropertyTree");
            static_assert(!internal::kIsStructural<T>,
                          "built-in and container types are not added: containers join by themselves or through "
                          "Use<T>()");
            return internal::Describe<T>::Get();
        }
    }

    template <class T>
    static void SetDefaults(TypeInfo& type)
    {
        if constexpr (!std::is_same_v<T, PropertyTree> && !std::is_enum_v<T>) {
            if constexpr (std::is_base_of_v<Object, T>) {
                static_assert(std::is_same_v<typename T::HalvernSelfType, T>,
                              "start the class body with HALVERN_OBJECT(ClassName)");
                internal::TypeData& data = internal::TypeInfoAccess::Data(type);
                if (data.baseType == nullptr) data.baseType = &internal::TypeInfoAccess::GeneralObject();
                if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                    data.factory = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
                }
            }
        }
    }

    TypeInfo& Claim(TypeInfo& type, std::string fullName);
    TypeInfo& ClaimGeneric(TypeInfo& type, const TypeInfo& definition, std::vector<const TypeInfo*> arguments);
    TypeInfo& Scratch();
    void NoteField(const FieldInfo& field);
    void Finish();
    void CheckFields() const;

    std::string module;
    std::vector<TypeInfo*> order;  // types in the order they were added or first used
    std::unordered_set<const TypeInfo*> enlisted;
    std::vector<const FieldInfo*> fields;
    std::vector<std::unique_ptr<TypeInfo>> scratch;  // builders of refused duplicates write here
};

}  // namespace Halvern
