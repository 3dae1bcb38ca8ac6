#pragma once

#include <exception>
#include <string>

namespace Halvern {

/// Return the full text of an error as log lines show it: "<TypeName>: <message>" for the framework's errors, the
/// message for any other, followed by " ---> " and the text of each nested error (`std::throw_with_nested`).
[[nodiscard]] std::string FullErrorText(const std::exception& error);
/// Return the full text of a caught error of any kind; "Unknown error" for one that is not a `std::exception`.
[[nodiscard]] std::string FullErrorText(const std::exception_ptr& error);

}  // namespace Halvern
