#pragma once

#include <string_view>

namespace Halvern {
class TypeInfo;
}

namespace Halvern::Serialization::Json::internal {

/// Return the type a type tag names when it may stand where `declared` is declared: a known type (also under a
/// former name) that is assignable to `declared`. Otherwise log the error and return null. Tags come from outside
/// (server replies, cache sidecars), so an unknown or unrelated name is refused, never trusted: storing an
/// unrelated object in a typed slot would break the type system.
[[nodiscard]] const TypeInfo* ResolveTypeTag(std::string_view tag, const TypeInfo& declared);

}  // namespace Halvern::Serialization::Json::internal
