#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Culture-aware letter case of UTF-8 text, through ICU's full case mappings.
///
/// `culture` is a BCP-47 or ICU locale name ("en-US", "tr-TR", "tr_TR"); "" means the invariant culture (ICU's
/// root locale). Only the language matters to case: Turkish and Azerbaijani map "i" to "İ", Lithuanian and Greek
/// have their own rules, and every other language maps like the root. An unknown name maps like the root too.
/// Mappings may change the length ("ß" upper-cases to "SS"). Ill-formed UTF-8 never makes these fail: the text is
/// returned as ICU passes it through. Thread-safe.
struct TextCase {
    /// Return the text in upper case by the culture's rules.
    [[nodiscard]] static std::string ToUpper(std::string_view text, std::string_view culture);
    /// Return the text in lower case by the culture's rules.
    [[nodiscard]] static std::string ToLower(std::string_view text, std::string_view culture);
    /// Return the text with the first letter of every word (ICU word boundaries) in title case and the rest in
    /// lower case, by the culture's rules.
    [[nodiscard]] static std::string ToTitleCase(std::string_view text, std::string_view culture);
    /// Return the text in upper case by the invariant rules ("i" gives "I" whatever the device's language).
    [[nodiscard]] static std::string ToUpperInvariant(std::string_view text);
    /// Return the text in lower case by the invariant rules.
    [[nodiscard]] static std::string ToLowerInvariant(std::string_view text);
};

}  // namespace Engine
