/*
 * Collects the descriptors that one module registers and hands them to the registry in a fixed
 * order. Add calls and fields put types into one ordered list, with a set beside it that stops a
 * type from being listed twice by use. Plain types get their name when claimed, while generated
 * ones wait until their arguments have names. Finish must run after the module's last call: it
 * indexes the list, retries deferred names and then checks the noted fields. A refused
 * registration gets a throwaway descriptor, so its builder can still run without touching the real
 * type.
 */
#include "framework/core/reflection/TypeRegistrar.h"

#include <utility>

#include "framework/core/Log.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/internal/Registry.h"

namespace Halvern {

namespace {

// Return a readable name of a descriptor for error messages, registered or not.
std::string DisplayName(const TypeInfo& type)
{
    // A generated type has no full name until its arguments are named, so the C++ type name, whose
    // spelling depends on the compiler, stands in.
    if (!type.FullName().empty()) return type.FullName();
    if (type.CppType() != nullptr) return type.CppType()->name();
    return "<unnamed>";
}

// Return the first record, interface or enumeration inside a field's type that no module registered, or null.
const TypeInfo* FirstUnregistered(const TypeInfo& type)
{
    if (type.IsRegistered()) return nullptr;
    const internal::TypeData& data = internal::TypeInfoAccess::Data(type);
    // A plain type has no parts to blame, so it is itself the missing one. For a list of
    // dictionaries whose mapped record is unregistered, the search goes list, dictionary, record
    // and returns the record.
    if (!data.generated) return &type;
    for (const TypeInfo* part : {data.elementType, data.keyType, data.mappedType, data.innerType}) {
        if (part == nullptr) continue;
        if (const TypeInfo* missing = FirstUnregistered(*part)) return missing;
    }
    for (const TypeInfo* argument : data.genericArguments) {
        if (const TypeInfo* missing = FirstUnregistered(*argument)) return missing;
    }
    return nullptr;
}

}  // namespace

namespace internal {

void NoteField(TypeRegistrar& registrar, const FieldInfo& field)
{
    registrar.NoteField(field);
}

}  // namespace internal

TypeRegistrar::TypeRegistrar(std::string moduleName) : module(std::move(moduleName)) {}

// Destroys the scratch descriptors too, so the builder of a refused duplicate must not outlive the
// registrar.
TypeRegistrar::~TypeRegistrar() = default;

TypeInfo& TypeRegistrar::Claim(TypeInfo& type, std::string fullName)
{
    internal::TypeData& data = internal::TypeInfoAccess::Data(type);
    if (data.claimed) {
        HALVERN_LOG.ErrorFormat(
            "Type '{0}' is registered twice (again as '{1}' in module '{2}'); the second "
            "registration is ignored.",
            DisplayName(type), fullName, module);
        return Scratch();
    }
    // Tested before the claim is set, so a nameless attempt leaves the type free for a later Add
    // with a name.
    if (fullName.empty()) {
        HALVERN_LOG.ErrorFormat(
            "Type '{0}' is registered without a name in module '{1}'; the registration is "
            "ignored.",
            DisplayName(type), module);
        return Scratch();
    }
    data.claimed = true;
    internal::TypeInfoAccess::SetName(type, std::move(fullName), module);
    order.push_back(&type);
    enlisted.insert(&type);
    return type;
}

TypeInfo& TypeRegistrar::ClaimGeneric(TypeInfo& type, const TypeInfo& definition,
                                      std::vector<const TypeInfo*> arguments)
{
    internal::TypeData& data = internal::TypeInfoAccess::Data(type);
    if (data.claimed) {
        HALVERN_LOG.ErrorFormat(
            "Type '{0}' is registered twice (again as an instantiation of '{1}' in module "
            "'{2}'); the second registration is ignored.",
            DisplayName(type), definition.FullName(), module);
        return Scratch();
    }
    data.claimed = true;
    data.generated = true;  // named from the definition and the arguments, once they all have names
    data.genericDefinition = &definition;
    data.genericArguments = std::move(arguments);
    // Container arguments enter the order ahead of the instantiation, so Finish has tried to name
    // them by the time it builds this name from theirs.
    for (const TypeInfo* argument : data.genericArguments)
        Use(*argument);
    order.push_back(&type);
    enlisted.insert(&type);
    return type;
}

const TypeInfo& TypeRegistrar::GenericDefinition(std::string fullName, TypeKind kind)
{
    TypeInfo& definition = internal::TypeInfoAccess::NewGenericDefinition(std::move(fullName), module, kind);
    internal::TypeInfoAccess::Data(definition).claimed = true;
    order.push_back(&definition);
    enlisted.insert(&definition);
    return definition;
}

void TypeRegistrar::Use(const TypeInfo& type)
{
    auto& mutableType = const_cast<TypeInfo&>(type);  // descriptors are built during registration
    const internal::TypeData& data = internal::TypeInfoAccess::Data(type);
    if (!data.generated || data.claimed) return;  // records join by Add; instantiations of ours too
    // Parts go first, innermost foremost: a list of lists of integers enlists the inner list, then
    // the outer one, which takes its name from it.
    for (const TypeInfo* part : {data.elementType, data.keyType, data.mappedType, data.innerType}) {
        if (part != nullptr) Use(*part);
    }
    // The registered test comes first, so a container indexed by an earlier module is not enlisted
    // again; a failed insert means this module already has it in the order.
    if (data.registered || !enlisted.insert(&type).second) return;
    order.push_back(&mutableType);
}

TypeInfo& TypeRegistrar::Scratch()
{
    // Growing the vector moves the pointers and not the descriptors, so references returned
    // earlier stay valid.
    scratch.push_back(internal::TypeInfoAccess::NewDetached());
    return *scratch.back();
}

void TypeRegistrar::NoteField(const FieldInfo& field)
{
    // Keeps a bare pointer that CheckFields reads later, so the field descriptor must live until
    // Finish is done.
    fields.push_back(&field);
    Use(field.FieldType());
}

void TypeRegistrar::Finish()
{
    internal::Registry& registry = internal::Registry::Instance();
    for (TypeInfo* type : order) {
        if (internal::TypeInfoAccess::Data(*type).generated && !internal::TypeInfoAccess::TryName(*type)) {
            registry.Defer(*type);  // an argument of a later module: named when that module registers
            continue;
        }
        registry.Index(*type);
    }
    // Runs after the whole order is indexed, since a type deferred here or by an earlier module
    // may need a name that this module has just supplied.
    registry.RetryDeferred();
    CheckFields();
}

void TypeRegistrar::CheckFields() const
{
    for (const FieldInfo* field : fields) {
        const TypeInfo& declaring = field->DeclaringType();
        if (!declaring.IsRegistered()) continue;  // the builder of a refused duplicate
        const TypeInfo& fieldType = field->FieldType();
        if (const TypeInfo* missing = FirstUnregistered(fieldType)) {
            HALVERN_LOG.ErrorFormat("Field '{0}' of type '{1}' uses type '{2}', which no module has registered.",
                                    field->Name(), declaring.FullName(), DisplayName(*missing));
        } else if (field->Slot().byValueRecord && !fieldType.IsValueType()) {
            // Reached when no part of the field's type is missing, so a field logs at most one
            // error.
            HALVERN_LOG.ErrorFormat(
                "Field '{0}' of type '{1}' holds '{2}' by value, but '{2}' is not registered as a value type.",
                field->Name(), declaring.FullName(), fieldType.FullName());
        }
    }
}

}  // namespace Halvern
