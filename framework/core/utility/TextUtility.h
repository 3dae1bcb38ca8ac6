#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/utility/TextCaseFormat.h"

namespace Halvern::Utility {

/// Case conversion of display text and detection of right-to-left letters, for localized texts.
///
/// Texts are UTF-8. Every `culture` parameter is a BCP-47 name ("tr-TR"; "" the invariant culture); none means
/// `CurrentCulture::Name()`. Case rules and word boundaries are ICU's. Any thread.
class TextUtility {
public:
    TextUtility() = delete;

    /// Return the text in the case format. Throws `ArgumentOutOfRangeError` ("Unsupported TextCaseFormat", parameter
    /// "format") for a value outside the enumeration.
    [[nodiscard]] static std::string ToCase(std::string_view text, TextCaseFormat format,
                                            const std::optional<std::string>& culture = std::nullopt);
    /// Return the text trimmed of outer white space, with each `delimiter`-closed sentence starting upper case and
    /// going on lower case; white space after a delimiter is kept, a sentence of white space only disappears (its
    /// delimiters stay). An empty delimiter makes the whole text one sentence.
    [[nodiscard]] static std::string ToSentenceCase(std::string_view text, std::string_view delimiter = ".",
                                                    const std::optional<std::string>& culture = std::nullopt);
    /// Return the text lower-cased by `culture`, then with the first letter of every word upper-cased by the
    /// current culture's title-casing rules.
    [[nodiscard]] static std::string ToTitleCase(std::string_view text,
                                                 const std::optional<std::string>& culture = std::nullopt);
    /// Return `ToCase(text, format, culture)`. The right-to-left flag changes nothing: the text renderer lays out
    /// bidirectional text itself.
    [[nodiscard]] static std::string GetNonWrappedVisualStringFromBdiString(
        std::string_view text, bool rightToLeft, TextCaseFormat format,
        const std::optional<std::string>& culture = std::nullopt);

    /// Return whether any code point of the text is a right-to-left letter (`IsCharacterRAndAlCat`). Ill-formed
    /// UTF-8 met before such a letter passes the validation report (message, hex dump of the UTF-16 units) to
    /// `Exceptions::Throw` as a plain `Exception`; when that returns, the result is false.
    [[nodiscard]] static bool IsAnyCharacterRightToLeft(std::string_view text);
    /// Return whether the code point starting at byte offset `position` lies in the fixed right-to-left ranges
    /// (bidirectional classes R and AL, up to U+10B7F). False for an empty text. A position that is past the end
    /// or does not start a well-formed code point takes the same report path as `IsAnyCharacterRightToLeft`.
    [[nodiscard]] static bool IsCharacterRAndAlCat(std::string_view text, std::size_t position);
};

}  // namespace Halvern::Utility
