#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Halvern {
class TypeInfo;
}

namespace Halvern::internal {

/// The process-wide type registry: every registered type in order, the name indexes and the former-name map.
///
/// Built-ins are entered when it is first touched; modules add to it only during start-up registration on the
/// main thread, after which it is read-only and read without locks.
class Registry {
public:
    /// Return the registry (built on first use, with the built-in types; never destroyed).
    static Registry& Instance();

    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Record a module name; false when it is already registered.
    bool AddModule(const std::string& module);
    /// Return whether a module of this name was registered.
    [[nodiscard]] bool HasModule(std::string_view module) const;

    /// Enter a named type in the order and the indexes (first name wins) and record its former names. Entering
    /// it again does nothing.
    void Index(TypeInfo& type);
    /// Keep a generated type whose arguments have no name yet; `RetryDeferred` enters it once they do.
    void Defer(TypeInfo& type);
    /// Enter every deferred type that can be named now.
    void RetryDeferred();
    /// Map a previous name to a current one; the first claim of a previous name keeps it (an error otherwise).
    void AddFormerName(const std::string& previousName, const std::string& currentName);

    /// Return the first registered type of that full name, or null.
    [[nodiscard]] const TypeInfo* FindByFullName(std::string_view fullName) const;
    /// Return the first registered type of that full name in that module, or null.
    [[nodiscard]] const TypeInfo* FindQualified(std::string_view fullName, std::string_view module) const;
    /// Return every registered type, in registration order.
    [[nodiscard]] const std::vector<const TypeInfo*>& AllTypes() const { return allTypes; }
    /// Return the previous-name map.
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& FormerNames() const { return formerNames; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using NameIndex = std::unordered_map<std::string, const TypeInfo*, TextHash, std::equal_to<>>;

    Registry();
    void IndexBuiltins();

    std::vector<const TypeInfo*> allTypes;
    NameIndex byFullName;
    NameIndex byQualifiedName;
    std::map<std::string, std::string, std::less<>> formerNames;
    std::unordered_set<std::string, TextHash, std::equal_to<>> modules;
    std::vector<TypeInfo*> deferred;
};

}  // namespace Halvern::internal
