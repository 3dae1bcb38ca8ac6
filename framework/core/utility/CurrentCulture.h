#pragma once

#include <string>

namespace Halvern::Utility {

/// The process-wide current culture that culture-aware text operations use when the caller names none.
///
/// It is the invariant culture (ICU's root locale, the name "") until the localization service sets the player's
/// language. Names are BCP-47 tags ("en-US", "tr-TR"); unknown names case-map like the root. Any thread may read
/// or set it; a reader sees either the old or the new name, never a torn one.
class CurrentCulture {
public:
    CurrentCulture() = delete;

    /// Return the current culture's name; "" is the invariant culture.
    [[nodiscard]] static std::string Name();
    /// Make `name` the current culture; "" goes back to the invariant culture.
    static void Set(std::string name);
};

}  // namespace Halvern::Utility
