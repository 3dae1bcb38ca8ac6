#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Halvern {
class TypeInfo;
}

namespace Halvern::internal {

/// Text helpers for type names in their stored forms (full, module-qualified, generic, array).
class TypeNames {
public:
    /// Remove the version, culture and public-key-token parts of a module-qualified name: every match of
    /// ", ((Culture|PublicKeyToken)=\w*)|(, Version=\d+.\d+.\d+.\d+)", with a regular expression's greedy
    /// backtracking, done by hand so that long input cannot exhaust the stack.
    [[nodiscard]] static std::string Strip(std::string_view name);
    /// Return the text without leading and trailing white space.
    [[nodiscard]] static std::string_view Trim(std::string_view text);
    /// Return the position of the last "," outside square brackets, or npos.
    [[nodiscard]] static std::size_t LastTopLevelComma(std::string_view name);
    /// Return the deepest nesting of "[" in the text.
    [[nodiscard]] static int MaxBracketDepth(std::string_view name);
    /// Return the full name of a generic instantiation: the definition's name, then "[" + "[" + each argument's
    /// qualified name + "]" joined by "," + "]".
    [[nodiscard]] static std::string GenericFullName(std::string_view definition,
                                                     std::span<const TypeInfo* const> arguments);
};

}  // namespace Halvern::internal
