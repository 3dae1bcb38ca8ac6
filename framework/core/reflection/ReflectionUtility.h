#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Exception.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/reflection/Value.h"

// The type registry
// =================
//
// C++ has no reflection, so the framework keeps its own descriptors: one `TypeInfo` per type, with `FieldInfo`s
// for the fields, read and written as `Value`. The JSON mapper, the typed configuration, the service discovery and
// the logger outputs all work from them, and stored text names types in these forms:
//
//   full name         "Halvern.Config.ServicesFacadeConfigNode"
//   module-qualified  "Halvern.Config.ServicesFacadeConfigNode, halvern_core" (a trailing ", Version=1.0.0.0,
//                     Culture=neutral, PublicKeyToken=null" is accepted and ignored)
//   generic           "System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib"
//   array             "Halvern.Elem[], halvern_core"
//
// Registration is explicit and ordered. Each library has one registration function (halvern_core's is
// `Halvern::RegisterCoreTypes()`, CoreTypes.h) that calls `RegisterModule` with its module name, the name of its
// library target; the program calls all of them from one start-up point, before any worker thread exists.
// Nothing registers itself from a static initialiser: the registry's order decides name collisions (the first
// registered keeps a name) and the order of `GetAllTypes` and `GetInheritingTypes`, which is the service start
// order. Afterwards the registry is read-only, and every function here may be called from any thread.
//
//     class Box : public Halvern::Object {
//         HALVERN_OBJECT(Box)
//         int32_t size = 1;
//         std::vector<std::string> labels;
//     };
//     ReflectionUtility::RegisterModule("halvern_core", [](TypeRegistrar& types) {
//         types.Add<Box>("Halvern.Box").Field("size", &Box::size).Field("labels", &Box::labels);
//     });
//
// Unlike a platform registry, ours holds only what modules register, so there is no list of ignored modules to
// keep platform and tool types out. Names resolve only to registered types: a module-qualified name needs that
// full name in that module, and a generic name resolves only to an instantiation some registered field uses (or
// `TypeRegistrar::Use<T>()` registered). The scalars carry the platform's names ("System.Int32", "System.String",
// ...; module "mscorlib"), so generic arguments in stored text resolve.

namespace Halvern::Utility {

/// The framework's type registry: registration, lookup by name (also under former names), creation by name,
/// discovery of subtypes, and the shape questions the serializer and the configuration ask.
class ReflectionUtility {
public:
    /* REGISTRATION */

    /// Register the types of one module: `registerTypes` adds them through the registrar, in order. Call once per
    /// module, on the main thread, during start-up; a second call with the same name does nothing and returns
    /// false. An error thrown by `registerTypes` reaches the caller and leaves the module partly registered.
    static bool RegisterModule(const std::string& moduleName, const std::function<void(TypeRegistrar&)>& registerTypes);
    /// Return whether a module of that name has been registered ("mscorlib", the built-ins, always is).
    [[nodiscard]] static bool IsModuleRegistered(std::string_view moduleName);

    /* LOOKUP */

    /// Return the first registered type with this full name; otherwise resolve the name as a module-qualified,
    /// generic or array name (the text may carry version, culture and key parts); null when nothing matches.
    [[nodiscard]] static const TypeInfo* GetType(std::string_view fullName);
    /// `GetType`, with a found flag.
    static bool TryGetType(std::string_view fullName, const TypeInfo*& type);
    /// Return the type named in any of the stored forms, also under former names (`FormerlyKnownAsAttribute`):
    /// plain, as an array of it and as an argument of a generic name. Null or empty text, and names that match
    /// nothing, give null. A generic name without a module that does not resolve passes "Invalid type name
    /// exception for type '{0}'. Generic types names are required to have assembly name specified" to
    /// `Exceptions::Throw` (as a `TypeLoadError`) and gives null. Raises `TypeLoadError` when a former name maps to
    /// a type that is not registered (for example an array of it that no field uses).
    [[nodiscard]] static const TypeInfo* GetTypeIncludingFormerNames(std::string_view name);
    /// Look a name up in the former-name map (`typePart` without the module; `moduleName` may be empty): an
    /// "[]" suffix and a generic part are carried over to the mapped name, whose generic arguments are mapped in
    /// turn when the mapped instantiation is not registered. Return whether a type was found.
    static bool TryGetFormerType(std::string_view typePart, std::string_view moduleName, const TypeInfo*& type);
    /// Resolve a generic name from its definition name (with module) and generic part ("`1[[X, m]]"), resolving
    /// each argument with `GetTypeIncludingFormerNames`. Logs "Invalid generic arguments format for type '{0}'.
    /// Passed arguments string was: '{1}'" for a part without arguments and "Unknown type '{0}' while resolving
    /// generic type." for an argument that does not resolve; both give null.
    [[nodiscard]] static const TypeInfo* TryMappingGenericType(std::string_view nameWithModule,
                                                               std::string_view genericPart);
    /// Split a generic part ("`2[[A, m],[B, m]]") into its argument names ("A, m", "B, m"). A closing bracket
    /// with no argument open below the outer level logs "'{0}' is not a valid generic arguments format.".
    [[nodiscard]] static std::vector<std::string> ParseGenericArguments(std::string_view genericPart);
    /// Return the name without version, culture and public-key-token parts.
    [[nodiscard]] static std::string StripAssemblyFullyQualifiedTypeName(std::string_view name);
    /// Return the name without its generic part (everything from the first backquote).
    [[nodiscard]] static std::string StripGenericSpecification(std::string_view name);
    /// Return `nameWithModule` with its generic part replaced by `genericPart`, the module kept at the end.
    [[nodiscard]] static std::string CreateGenericTypeName(std::string_view nameWithModule,
                                                           std::string_view genericPart);
    /// Add one former name for a type (start-up only, like registration).
    static void AddFormerTypeName(const TypeInfo& type, const std::string& previousName);
    /// Add one former name for the type of this (module-qualified) name (start-up only).
    static void AddFormerTypeName(std::string_view typeName, const std::string& previousName);
    /// Return the former-name map: previous name -> current module-qualified name.
    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& FormerTypeNamesMap();
    /// Return every registered type, in registration order (built-ins first).
    [[nodiscard]] static const std::vector<const TypeInfo*>& GetAllTypes();

    /* CREATION */

    /// Return a new instance made by the type's parameterless factory; null for a null type. Raises
    /// `InvalidOperationError` for a type without a factory (abstract types, interfaces, non-records); an error of
    /// the factory reaches the caller.
    [[nodiscard]] static std::shared_ptr<Object> CreateInstance(const TypeInfo* type);
    /// `CreateInstance` of `GetTypeIncludingFormerNames(typeName)`; null for an empty or unknown name.
    [[nodiscard]] static std::shared_ptr<Object> CreateInstance(std::string_view typeName);
    /// `CreateInstance` seen as a T; raises `InvalidCastError` when the instance is not a T.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> CreateInstance(const TypeInfo* type)
    {
        return CastInstance<T>(CreateInstance(type));
    }
    /// `CreateInstance` by name seen as a T; raises `InvalidCastError` when the instance is not a T.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> CreateInstance(std::string_view typeName)
    {
        return CastInstance<T>(CreateInstance(typeName));
    }

    /* DISCOVERY */

    /// Return the registered types that derive from or implement `baseType`, in registration order: only
    /// `moduleName`'s types when it is not empty. Abstract types need `includeAbstract`; interfaces need both
    /// flags (an interface is abstract too); `baseType` itself needs `includeBaseType`. A type that is one of, or
    /// derives from one of, `excludedBaseTypes` is left out.
    [[nodiscard]] static std::vector<const TypeInfo*> GetInheritingTypes(
        const TypeInfo& baseType, bool includeAbstract = false, bool includeInterfaces = false,
        std::string_view moduleName = {}, const std::vector<const TypeInfo*>& excludedBaseTypes = {},
        bool includeBaseType = false);
    /// Return whether `tested` is, derives from or implements `baseType`. For an open generic definition as
    /// `baseType`, walk `tested` and its base records (not the general object type, not interfaces) for an
    /// instantiation of it.
    [[nodiscard]] static bool InheritsOrImplements(const TypeInfo& tested, const TypeInfo& baseType);

    /* SHAPE */

    /// Return every instance field of the type, non-public ones included: its own in declaration order, then its
    /// base's, and so on up (the JSON field order rests on this). Empty for null.
    [[nodiscard]] static std::vector<const FieldInfo*> GetAllFieldsForType(const TypeInfo* type);
    /// Return whether the type is a list or an array (false for null).
    [[nodiscard]] static bool IsListOrArray(const TypeInfo* type);
    /// Return whether the type is a dictionary (false for null).
    [[nodiscard]] static bool IsDictionary(const TypeInfo* type);
    /// Return the element type of a list or array; raises `ArgumentError` "Give type is not an array type" for any
    /// other type.
    [[nodiscard]] static const TypeInfo& GetArrayTypeElementType(const TypeInfo* type);
    /// Return a field descriptor that stands for the values of a dictionary type (its declared type is the
    /// dictionary's value type; it reads no instance); raises `ArgumentError` "Give type is not an dictionary
    /// type" for any other type.
    [[nodiscard]] static const FieldInfo& GetDictionaryValueFieldInfo(const TypeInfo* type);
    /// Return the default value of a type: null for null, void and every reference type (texts, records,
    /// containers, the general object type); zero, false, the zero date or an empty optional for the value
    /// types; a new default value record. Raises `ArgumentError` "The supplied value type <{0}> contains generic
    /// parameters, so the default value cannot be retrieved" for an open generic value type, "The supplied value
    /// type <{0}> is not a publicly-visible type, so the default value cannot be retrieved" for a non-public,
    /// non-primitive value type, and one naming the type and carrying the inner message when construction fails.
    [[nodiscard]] static Value GetDefaultValue(const TypeInfo* type);

private:
    template <class T>
    static std::shared_ptr<T> CastInstance(const std::shared_ptr<Object>& instance)
    {
        if (!instance) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(instance);
        if (!typed) ThrowInvalidCast(*instance, TypeOf<T>());
        return typed;
    }
    [[noreturn]] static void ThrowInvalidCast(const Object& instance, const TypeInfo& target);
    static const TypeInfo* LookUpType(std::string_view name, bool throwOnError);
};

}  // namespace Halvern::Utility
