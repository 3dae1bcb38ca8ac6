#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Halvern::FilteredLogger {

/// Where a log call was made: the namespace, type and method of the calling code, read from the caller's
/// `__PRETTY_FUNCTION__` text (`HALVERN_LOG` passes it), and the categories that category filters match.
///
/// The text is clang's: "void Halvern::Assets::Cache::Load(int)", "int Halvern::Assets::Cache::Size() const",
/// "static U Halvern::Pool<int>::Get() [U = double]", "bool Halvern::Money::operator<(const Halvern::Money &)
/// const", "auto Halvern::Assets::Cache::Load(int)::(anonymous class)::operator()() const". The text does not say
/// which qualifiers are namespaces and which are classes, so the last one before the method is taken as the type
/// and the ones before it as the namespace; for categories, which are the dotted prefixes, only a type without
/// any qualifier before it differs. Template arguments are dropped ("Pool"), anonymous namespaces are skipped,
/// and code inside a lambda or a local class counts as its enclosing function's. Constructors and destructors keep
/// their C++ names ("Cache", "~Cache").
struct CallSite {
    std::string namespaceName;  ///< Dotted namespace ("Halvern.Assets"), or empty for a type outside any.
    std::string typeName;       ///< The type's name without template arguments ("Cache").
    std::string methodName;     ///< The method's name ("Load", "operator<", "~Cache").

    /// Return the call site of a `__PRETTY_FUNCTION__` text, or none for a function outside any type or
    /// namespace (main, a free function) and for text that names no function.
    [[nodiscard]] static std::optional<CallSite> Parse(std::string_view prettyFunction);

    /// Return the type's dotted full name ("Halvern.Assets.Cache").
    [[nodiscard]] std::string TypeFullName() const;
    /// Return the categories of a call from here: with a namespace, every dotted prefix of "Ns.Type.Method" and
    /// the whole name ("Halvern", "Halvern.Assets", "Halvern.Assets.Cache", "Halvern.Assets.Cache.Load"); without
    /// one, only the type's name.
    [[nodiscard]] std::vector<std::string> Categories() const;
};

}  // namespace Halvern::FilteredLogger
