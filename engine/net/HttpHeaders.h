#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// HTTP header fields in the order they were added, looked up without regard to ASCII case ("content-type" finds
/// "Content-Type"), as HTTP defines field names. A name may occur more than once. A plain value, copied freely.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;  ///< Name as written, value.

    /// Append a field, keeping any earlier field of the same name.
    void Add(std::string name, std::string value);
    /// Replace every field of this name by one field (appended when there was none).
    void Set(std::string name, std::string value);
    /// Remove every field of this name; return whether there was one.
    bool Remove(std::string_view name);
    /// Remove every field.
    void Clear() { fields.clear(); }

    /// Return the value of the first field of this name, or none.
    [[nodiscard]] std::optional<std::string> Get(std::string_view name) const;
    /// Return the values of every field of this name, in order.
    [[nodiscard]] std::vector<std::string> GetAll(std::string_view name) const;
    /// Return whether a field of this name is present.
    [[nodiscard]] bool Contains(std::string_view name) const;

    /// Return the number of fields.
    [[nodiscard]] std::size_t Size() const { return fields.size(); }
    /// Return whether there is no field.
    [[nodiscard]] bool Empty() const { return fields.empty(); }
    /// Return the fields in order.
    [[nodiscard]] const std::vector<Field>& Fields() const { return fields; }
    [[nodiscard]] std::vector<Field>::const_iterator begin() const { return fields.begin(); }
    [[nodiscard]] std::vector<Field>::const_iterator end() const { return fields.end(); }

    /// Return whether two names are equal without regard to ASCII case.
    [[nodiscard]] static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields;
};

}  // namespace Engine
