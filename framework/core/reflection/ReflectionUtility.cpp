/*
 * Registers modules of types, resolves textual type names to descriptors, and creates or inspects
 * the types found. Name lookup goes in stages: the registry is asked for the name as written, then
 * for a canonical form of its generic arguments, and GetTypeIncludingFormerNames finally tries the
 * former-name map. That last stage is recursive, since the arguments of a generic type may have
 * been renamed too. Nothing is cached here: the state lives in the shared registry, so a result
 * depends on which modules have been registered so far.
 */
#include "framework/core/reflection/ReflectionUtility.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/reflection/internal/Registry.h"
#include "framework/core/reflection/internal/TypeNames.h"

namespace Halvern::Utility {

namespace {

using internal::TypeNames;

// Deepest "[" nesting a name may have. Real names stay far below; the limit bounds the recursion of a hostile
// name (each level of generic arguments may be resolved twice, once through former names).
constexpr int kMaxNameNesting = 12;

const TypeInfo* Find(std::string_view fullName, std::string_view module)
{
    const internal::Registry& registry = internal::Registry::Instance();
    return module.empty() ? registry.FindByFullName(fullName) : registry.FindQualified(fullName, module);
}

// Declared ahead because CanonicalName resolves arguments through these two, and ResolveFull calls
// CanonicalName in turn.
const TypeInfo* ResolveQualified(std::string_view name, int depth);
const TypeInfo* ResolveFull(std::string_view typeName, std::string_view module, int depth);

// Rewrite a type name whose generic arguments are written in another accepted form (unqualified "[X]", other
// spacing, version parts) into the registry's form; none when an argument does not resolve.
std::optional<std::string> CanonicalName(std::string_view typeName, int depth)
{
    std::string_view core = TypeNames::Trim(typeName);
    std::string suffix;
    // Array suffixes are set aside first, so that the brackets that remain are generic arguments:
    // "A`1[X][]" becomes "A`1[X]" and the suffix "[]", which is put back at the end.
    while (core.ends_with("[]")) {
        core.remove_suffix(2);
        suffix += "[]";
    }
    const std::size_t open = core.find('[');
    if (open == std::string_view::npos) return std::string(core) + suffix;
    if (!core.ends_with(']')) return std::nullopt;
    // For "A`2[B,C]" the bracket is at 3 and the length is 8, so 3 characters are kept: "B,C".
    const std::string_view arguments = core.substr(open + 1, core.size() - open - 2);
    std::vector<const TypeInfo*> resolved;
    int level = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= arguments.size(); ++i) {
        // One step past the end a comma is supplied, so the last argument is closed by the same
        // branch as the others. In "B,C" the comma at 1 yields "B" and the supplied one at 3
        // yields "C".
        const char c = i < arguments.size() ? arguments[i] : ',';
        if (c == '[') {
            ++level;
        } else if (c == ']') {
            if (--level < 0) return std::nullopt;
        } else if (c == ',' && level == 0) {
            const std::string_view argument = TypeNames::Trim(arguments.substr(start, i - start));
            // A bracketed argument may name its module; a bare one cannot, because the comma would
            // have ended the argument, so it is taken as a full name.
            const TypeInfo* type = argument.size() >= 2 && argument.front() == '[' && argument.back() == ']'
                                       ? ResolveQualified(argument.substr(1, argument.size() - 2), depth + 1)
                                       : ResolveFull(argument, {}, depth + 1);
            if (type == nullptr) return std::nullopt;
            resolved.push_back(type);
            start = i + 1;
        }
    }
    // A bracket left open keeps the supplied comma above level 0, so the last argument was never
    // read and the name is rejected.
    if (level != 0) return std::nullopt;
    return TypeNames::GenericFullName(TypeNames::Trim(core.substr(0, open)), resolved) + suffix;
}

const TypeInfo* ResolveFull(std::string_view typeName, std::string_view module, int depth)
{
    // The outermost name has depth 0, so arguments down to depth 12 are looked up and deeper ones
    // count as unresolved.
    if (depth > kMaxNameNesting) return nullptr;
    if (const TypeInfo* type = Find(typeName, module)) return type;
    if (typeName.find('[') == std::string_view::npos) return nullptr;
    std::optional<std::string> canonical = CanonicalName(typeName, depth);
    // If rewriting changed nothing, the lookup above has already failed for this exact text.
    if (!canonical || *canonical == typeName) return nullptr;
    return Find(*canonical, module);
}

// The platform's lookup of a name, from the registry: a module-qualified name matches that full name in that
// module, a generic name only an instantiation that is registered.
const TypeInfo* ResolveQualified(std::string_view name, int depth)
{
    const std::string stripped = TypeNames::Strip(name);
    const std::string_view text = TypeNames::Trim(stripped);
    const std::size_t comma = TypeNames::LastTopLevelComma(text);
    if (comma == std::string_view::npos) return ResolveFull(text, {}, depth);
    return ResolveFull(TypeNames::Trim(text.substr(0, comma)), TypeNames::Trim(text.substr(comma + 1)), depth);
}

// A type without a registered name must still be identifiable in error messages, so the C++ type
// name stands in for it.
std::string DisplayName(const TypeInfo& type)
{
    if (!type.FullName().empty()) return type.FullName();
    return type.CppType() != nullptr ? type.CppType()->name() : "<unnamed>";
}

}  // namespace

/* REGISTRATION */

bool ReflectionUtility::RegisterModule(const std::string& moduleName,
                                       const std::function<void(TypeRegistrar&)>& registerTypes)
{
    internal::Registry& registry = internal::Registry::Instance();
    if (moduleName.empty()) {
        HALVERN_LOG.Error("A module needs a name to register its types.");
        return false;
    }
    if (!registry.AddModule(moduleName)) return false;  // registered already: registration is idempotent
    TypeRegistrar registrar(moduleName);
    if (registerTypes) registerTypes(registrar);
    // Runs after the callback, and also when no callback was given.
    registrar.Finish();
    return true;
}

bool ReflectionUtility::IsModuleRegistered(std::string_view moduleName)
{
    return internal::Registry::Instance().HasModule(moduleName);
}

/* LOOKUP */

const TypeInfo* ReflectionUtility::LookUpType(std::string_view name, bool throwOnError)
{
    const TypeInfo* type = ResolveQualified(name, 0);
    if (type == nullptr && throwOnError) throw TypeLoadError("Could not load type '" + std::string(name) + "'.");
    return type;
}

const TypeInfo* ReflectionUtility::GetType(std::string_view fullName)
{
    if (const TypeInfo* type = internal::Registry::Instance().FindByFullName(fullName)) return type;
    return LookUpType(fullName, false);
}

bool ReflectionUtility::TryGetType(std::string_view fullName, const TypeInfo*& type)
{
    type = GetType(fullName);
    return type != nullptr;
}

// Tries current names before former ones, so a registered type wins over a former name with the
// same text. An empty, too deeply nested or unknown name gives null, but not all failures do: an
// unresolved generic name without a module is reported through Exceptions::Throw, and a
// TypeLoadError from TryGetFormerType passes through.
const TypeInfo* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view name)
{
    if (name.empty() || TypeNames::MaxBracketDepth(name) > kMaxNameNesting) return nullptr;
    const std::string stripped = TypeNames::Strip(name);
    const std::string_view text = stripped;
    std::string_view typePart = text;
    std::string_view moduleName;
    // Split at the last comma: "Old, m" gives "Old" and "m". In a name ending in "]]" that comma
    // lies inside the arguments and the split means nothing; the generic test below keeps such a
    // name away from the former names.
    if (const std::size_t comma = text.rfind(','); comma != std::string_view::npos && comma >= 1) {
        moduleName = TypeNames::Trim(text.substr(comma + 1));
        typePart = text.substr(0, comma);
    }
    const bool generic = text.ends_with("]]");  // a generic name without a module

    const TypeInfo* type = moduleName.empty() ? GetType(name) : LookUpType(name, false);
    if (type != nullptr) return type;
    if (!generic) {
        TryGetFormerType(typePart, moduleName, type);
        return type;
    }
    Exceptions::Throw(TypeLoadError("Invalid type name exception for type '" + std::string(name) +
                                    "'. Generic types names are required to have assembly name specified"));
    return nullptr;
}

// Maps a former name to the present type. The key is the name up to the backquote plus the module,
// so one entry serves different instantiations: "Old`1[[A, m]]" with module "m" is looked up as
// "Old, m", and the arguments are carried over to the new name. Without generic arguments, an
// entry that names a module but does not resolve throws TypeLoadError, while one without a module
// gives false.
bool ReflectionUtility::TryGetFormerType(std::string_view typePart, std::string_view moduleName, const TypeInfo*& type)
{
    type = nullptr;
    const bool isArray = typePart.ends_with("[]");
    if (isArray) typePart.remove_suffix(2);
    const std::string baseName = StripGenericSpecification(typePart);
    const std::string_view genericPart = typePart.substr(baseName.size());
    std::string key = baseName;
    if (!moduleName.empty()) key.append(", ").append(moduleName);

    const auto& formerNames = internal::Registry::Instance().FormerNames();
    const auto entry = formerNames.find(key);
    if (entry == formerNames.end()) {
        // The outer name has no former entry, but its arguments may have been renamed, so they are
        // mapped while the name stays.
        if (!genericPart.empty()) type = TryMappingGenericType(key, genericPart);
        return type != nullptr;
    }

    std::string mapped = entry->second;
    if (!genericPart.empty()) mapped = CreateGenericTypeName(mapped, genericPart);
    if (isArray) {
        const std::size_t comma = mapped.rfind(',');
        // The array suffix belongs to the type name, ahead of the module: "New, n" becomes "New[],
        // n".
        mapped.insert(comma == std::string::npos ? mapped.size() : comma, "[]");
    }
    const std::size_t comma = mapped.rfind(',');
    if (comma == std::string::npos || comma < 1) {
        type = GetType(mapped);
        return type != nullptr;
    }
    try {
        type = LookUpType(mapped, true);
    } catch (const TypeLoadError&) {
        // The instantiation under the new name is not registered: its arguments may carry former names too.
        if (genericPart.empty()) throw;
        type = TryMappingGenericType(entry->second, genericPart);
    }
    return type != nullptr;
}

// Resolves the arguments through GetTypeIncludingFormerNames, rebuilds the generic part from their
// qualified names and looks up the whole again. One argument that resolves to nothing fails the
// whole type, with an error logged. The rebuilt text puts each name in its own brackets, the form
// that ParseGenericArguments reads.
const TypeInfo* ReflectionUtility::TryMappingGenericType(std::string_view nameWithModule, std::string_view genericPart)
{
    const std::vector<std::string> arguments = ParseGenericArguments(genericPart);
    if (arguments.empty()) {
        HALVERN_LOG.ErrorFormat("Invalid generic arguments format for type '{0}'. Passed arguments string was: '{1}'",
                                nameWithModule, genericPart);
        return nullptr;
    }
    std::string mappedPart = "`" + std::to_string(arguments.size()) + "[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const TypeInfo* argument = GetTypeIncludingFormerNames(arguments[i]);
        if (argument == nullptr) {
            HALVERN_LOG.ErrorFormat("Unknown type '{0}' while resolving generic type.", arguments[i]);
            return nullptr;
        }
        if (i > 0) mappedPart += ',';
        mappedPart += "[" + argument->QualifiedName() + "]";
    }
    mappedPart += "]";
    const std::string name = CreateGenericTypeName(nameWithModule, mappedPart);
    // When mapping changed nothing, only the registry can answer; asking the former names again would loop.
    if (mappedPart == genericPart) return LookUpType(name, false);
    // The arguments now carry their present names, so the whole name gets another chance in the
    // registry and then in the former names.
    return GetTypeIncludingFormerNames(name);
}

// Collects the text inside the brackets at depth 2, without those brackets. For "`1[[A, m]]" the
// first bracket raises the depth to 1, the second opens an argument, and the result is "A, m".
// Deeper brackets are copied into the argument, so nested generics stay whole for the recursive
// lookup. Arguments without brackets of their own, as in "`1[A]", are not collected, and the empty
// result makes TryMappingGenericType fail.
std::vector<std::string> ReflectionUtility::ParseGenericArguments(std::string_view genericPart)
{
    std::vector<std::string> arguments;
    std::optional<std::string> open;  // the argument being read
    int depth = 0;
    for (const char c : genericPart) {
        if (c == '[') {
            ++depth;
            if (depth >= 2) {
                if (open) {
                    *open += c;
                } else {
                    open.emplace();
                }
            }
        } else if (c == ']') {
            if (!open) {
                if (depth > 1) HALVERN_LOG.ErrorFormat("'{0}' is not a valid generic arguments format.", genericPart);
            } else if (depth == 2) {
                arguments.push_back(std::move(*open));
                open.reset();
            } else {
                *open += c;
            }
            --depth;
        } else if (open) {
            *open += c;  // outside an argument (the count after the backquote, the separators) nothing is kept
        }
    }
    return arguments;
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view name)
{
    return TypeNames::Strip(name);
}

std::string ReflectionUtility::StripGenericSpecification(std::string_view name)
{
    return std::string(name.substr(0, name.find('`')));
}

// Replaces the generic part and keeps the module last: "New, n" with "`1[[A, m]]" gives "New`1[[A,
// m]], n". A generic part already in the name is dropped first.
std::string ReflectionUtility::CreateGenericTypeName(std::string_view nameWithModule, std::string_view genericPart)
{
    const std::size_t comma = nameWithModule.rfind(',');
    if (comma == std::string_view::npos || comma < 1) {
        return StripGenericSpecification(nameWithModule) + std::string(genericPart);
    }
    return StripGenericSpecification(nameWithModule.substr(0, comma)) + std::string(genericPart) + ", " +
           std::string(TypeNames::Trim(nameWithModule.substr(comma + 1)));
}

void ReflectionUtility::AddFormerTypeName(const TypeInfo& type, const std::string& previousName)
{
    internal::Registry::Instance().AddFormerName(previousName, type.QualifiedName());
}

// Takes the current name as text and does not look the type up here, so a name that does not
// resolve shows only when the former name is used.
void ReflectionUtility::AddFormerTypeName(std::string_view typeName, const std::string& previousName)
{
    internal::Registry::Instance().AddFormerName(previousName, TypeNames::Strip(typeName));
}

const std::map<std::string, std::string, std::less<>>& ReflectionUtility::FormerTypeNamesMap()
{
    return internal::Registry::Instance().FormerNames();
}

const std::vector<const TypeInfo*>& ReflectionUtility::GetAllTypes()
{
    return internal::Registry::Instance().AllTypes();
}

/* CREATION */

std::shared_ptr<Object> ReflectionUtility::CreateInstance(const TypeInfo* type)
{
    // A null type, such as the result of a failed name lookup, passes through as null; a known
    // type without a factory is an error.
    if (type == nullptr) return nullptr;
    const auto& factory = internal::TypeInfoAccess::Data(*type).factory;
    if (!factory) {
        throw InvalidOperationError("Cannot create an instance of type '" + DisplayName(*type) +
                                    "': it has no parameterless factory.");
    }
    return factory();
}

std::shared_ptr<Object> ReflectionUtility::CreateInstance(std::string_view typeName)
{
    return CreateInstance(GetTypeIncludingFormerNames(typeName));
}

void ReflectionUtility::ThrowInvalidCast(const Object& instance, const TypeInfo& target)
{
    throw InvalidCastError("Unable to cast object of type '" + DisplayName(instance.GetTypeInfo()) + "' to type '" +
                           DisplayName(target) + "'.");
}

/* DISCOVERY */

std::vector<const TypeInfo*> ReflectionUtility::GetInheritingTypes(
    const TypeInfo& baseType, bool includeAbstract, bool includeInterfaces, std::string_view moduleName,
    const std::vector<const TypeInfo*>& excludedBaseTypes, bool includeBaseType)
{
    std::vector<const TypeInfo*> found;
    for (const TypeInfo* type : GetAllTypes()) {
        if (!moduleName.empty() && type->Module() != moduleName) continue;
        if (type->IsAbstract() && !includeAbstract) continue;
        // This filter and the one above are independent: an interface that is also abstract needs
        // both flags set.
        if (type->IsInterface() && !includeInterfaces) continue;
        if (type == &baseType && !includeBaseType) continue;
        if (!InheritsOrImplements(*type, baseType)) continue;
        // An excluded base removes itself as well as its descendants; null entries are ignored.
        const bool excluded =
            std::any_of(excludedBaseTypes.begin(), excludedBaseTypes.end(), [&](const TypeInfo* base) {
                return base != nullptr && (type == base || InheritsOrImplements(*type, *base));
            });
        if (!excluded) found.push_back(type);
    }
    return found;
}

bool ReflectionUtility::InheritsOrImplements(const TypeInfo& tested, const TypeInfo& baseType)
{
    // A generic definition is matched by descriptor identity against the definition behind the
    // tested type and its bases. Only BaseType() links are followed, and the walk ends before the
    // general object type.
    if (!baseType.IsGenericTypeDefinition()) return tested.IsAssignableTo(baseType);
    const TypeInfo& root = TypeOf<Object>();
    for (const TypeInfo* type = &tested; type != nullptr && type != &root; type = type->BaseType()) {
        if (type->GenericDefinition() == &baseType) return true;
    }
    return false;
}

/* SHAPE */

std::vector<const FieldInfo*> ReflectionUtility::GetAllFieldsForType(const TypeInfo* type)
{
    // Fields of the most derived type come first, and a base field with the same name is kept too,
    // so the order decides which one a search by name meets first.
    std::vector<const FieldInfo*> fields;
    for (; type != nullptr; type = type->BaseType())
        fields.insert(fields.end(), type->Fields().begin(), type->Fields().end());
    return fields;
}

bool ReflectionUtility::IsListOrArray(const TypeInfo* type)
{
    return type != nullptr && (type->Kind() == TypeKind::List || type->Kind() == TypeKind::Array);
}

bool ReflectionUtility::IsDictionary(const TypeInfo* type)
{
    return type != nullptr && type->Kind() == TypeKind::Dictionary;
}

const TypeInfo& ReflectionUtility::GetArrayTypeElementType(const TypeInfo* type)
{
    // Null fails this test too, and lists pass it as well as arrays.
    if (!IsListOrArray(type)) throw ArgumentError("Give type is not an array type");
    return *type->ElementType();
}

const FieldInfo& ReflectionUtility::GetDictionaryValueFieldInfo(const TypeInfo* type)
{
    if (!IsDictionary(type)) throw ArgumentError("Give type is not an dictionary type");
    return *internal::TypeInfoAccess::Data(*type).dictionaryValueField;
}

Value ReflectionUtility::GetDefaultValue(const TypeInfo* type)
{
    // Types that are not value types have null as their default, so the checks and errors below
    // concern value types only.
    if (type == nullptr || type->Kind() == TypeKind::Void || !type->IsValueType()) return Value();
    const std::string name = DisplayName(*type);
    if (type->IsGenericTypeDefinition()) {
        throw ArgumentError("The supplied value type <" + name +
                            "> contains generic parameters, so the default value cannot be retrieved");
    }
    if (!type->IsPrimitive() && !type->IsPublic()) {
        throw ArgumentError("The supplied value type <" + name +
                            "> is not a publicly-visible type, so the default value cannot be retrieved");
    }
    Value (*makeDefault)() = internal::TypeInfoAccess::Data(*type).defaultValue;
    if (makeDefault == nullptr) {
        throw ArgumentError("Unable to create the default value of type <" + name +
                            ">: it has no parameterless constructor.");
    }
    // A standard exception from making the value reaches the caller as an ArgumentError naming the
    // type, like the failures above.
    try {
        return makeDefault();
    } catch (const std::exception& error) {
        throw ArgumentError("Unable to create the default value of type <" + name + ">: " + error.what());
    }
}

}  // namespace Halvern::Utility
