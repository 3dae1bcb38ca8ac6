/*
 * Turns a type name found in serialized data into a reflection type by passing two gates: the name
 * lookup, then the assignability check against the declared type. Each failure is logged with its
 * own message, but both come back as null, so a caller handles one outcome and supplies the
 * default itself.
 */
#include "framework/core/json/internal/TypeTag.h"

#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace Halvern::Serialization::Json::internal {

namespace {

constexpr std::string_view kUnknownTag = "The type tag '{0}' names no known type; using the default of {1} instead.";
constexpr std::string_view kUnrelatedTag =
    "The type tag '{0}' names a type that is not a {1}; using the default of {1} instead.";

}  // namespace

const TypeInfo* ResolveTypeTag(std::string_view tag, const TypeInfo& declared)
{
    const TypeInfo* type = nullptr;
    try {
        type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(tag);
    } catch (const TypeLoadError&) {
        type = nullptr;  // a former name whose new type is not registered: as unknown as any other name
    }
    // Covers a lookup that returned null as well as one that threw, and must come before the check
    // below, which dereferences `type`.
    if (type == nullptr) {
        HALVERN_LOG.ErrorFormat(kUnknownTag, tag, declared.FullName());
        return nullptr;
    }
    if (!type->IsAssignableTo(declared)) {
        HALVERN_LOG.ErrorFormat(kUnrelatedTag, tag, declared.FullName());
        return nullptr;
    }
    return type;
}

}  // namespace Halvern::Serialization::Json::internal
