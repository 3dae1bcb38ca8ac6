/*
 * Turns objects and caught exceptions into readable text for console messages.
 */
#include "framework/core/logging/internal/Diagnostics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::FilteredLogger::internal {

std::string TypeDisplayName(const Object* record, const std::type_info& cppType)
{
    if (record != nullptr && !record->GetTypeInfo().FullName().empty()) return record->GetTypeInfo().FullName();
    int status = 0;
    // The demangler allocates its result with malloc, so the holder releases it with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(cppType.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : cppType.name();
    // Halvern::FilteredLogger::Logger becomes Halvern.FilteredLogger.Logger, the same dotted form
    // that registered names use.
    for (std::size_t colons = name.find("::"); colons != std::string::npos; colons = name.find("::", colons + 1))
        name.replace(colons, 2, ".");
    return name;
}

std::string ErrorText(const std::exception_ptr& error)
{
    try {
        // The pointer must not be null here; the logger's callers pass std::current_exception()
        // from inside a catch block.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Halvern::FilteredLogger::internal
