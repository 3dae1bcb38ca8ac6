#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Property lists
// ==============
//
// The publisher SDK's local configuration is an XML property list whose root is a dictionary. Only what that asset
// holds is read: `<dict>` with `<key>` and the scalar values `<string>`, `<integer>`, `<real>`, `<true/>` and
// `<false/>`. Any other value (`<date>`, `<data>`, `<array>`, a nested `<dict>`) is kept as "other" and reads as
// the empty text, so one odd value never costs the other settings. A document that is not well-formed XML, whose root
// is not `<plist>` holding one `<dict>`, or that breaks the dictionary's key-value pairing gives none.

namespace Lx {

/// A value of another property-list type than the scalars: a date, data, an array or a dictionary.
struct PropertyListOther {
    [[nodiscard]] bool operator==(const PropertyListOther&) const = default;
};

/// One value of a property-list dictionary.
using PropertyListValue = std::variant<std::string, std::int64_t, double, bool, PropertyListOther>;

/// A property-list dictionary: text keys to values, sorted by key; a repeated key keeps its last value.
using PropertyListDictionary = std::map<std::string, PropertyListValue>;

/// Reads XML property lists whose root is a dictionary (see above). Any thread.
class PropertyList {
public:
    PropertyList() = delete;

    /// Return the root dictionary of `document`, or none when it does not parse or its root is not a dictionary.
    [[nodiscard]] static std::optional<PropertyListDictionary> ParseDictionary(std::string_view document);
    /// Return a value as text: strings as stored, integers in decimal, reals as the shortest text that reads back
    /// to the same number (invariant culture), booleans as "True" and "False", and every other type as "".
    [[nodiscard]] static std::string ToText(const PropertyListValue& value);
};

}  // namespace Lx
