#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include "framework/core/reflection/Object.h"

// Texts for the logger's own messages to the engine console.

namespace Halvern::FilteredLogger::internal {

/// Return the dotted name of an object's dynamic type: the registered full name of a record, else the C++ name
/// with "::" written as ".".
std::string TypeDisplayName(const Object* record, const std::type_info& cppType);

/// `TypeDisplayName` of any polymorphic object (a configuration, a loader).
template <class T>
std::string TypeDisplayName(const T& object)
{
    return TypeDisplayName(dynamic_cast<const Object*>(&object), typeid(object));
}

/// Return the message of a caught error (`what()`, or a note for a non-standard one).
std::string ErrorText(const std::exception_ptr& error);

}  // namespace Halvern::FilteredLogger::internal
