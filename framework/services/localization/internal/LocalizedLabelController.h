#pragma once

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/utility/TextCaseFormat.h"
#include "framework/services/localization/ILanguageChangeObserver.h"

namespace Engine {
class Font;
}  // namespace Engine

namespace Halvern::Localization {
class ILocalizedLabel;
}  // namespace Halvern::Localization

namespace Halvern::Localization::internal {

/// The layout engine of a localized text label.
///
/// It makes the label's display text from a translation key (or a raw text) and its parameters, applies the case
/// format and right-to-left reordering, swaps the label's font for the default font when that font cannot draw the
/// active language, splits the text into words measured with the font's glyph advances, and then either shrinks
/// the text to the label's maximum size or first wraps it onto more lines (`wrapMode`).
///
/// Every change marks it dirty and updates at once; an update does nothing until the label is active, an initial
/// font is set and the framework is initialized. While the application plays and the localization service runs,
/// it observes language changes and updates on each; it unregisters when it is destroyed. Main thread.
class LocalizedLabelController final : public ILanguageChangeObserver {
public:
    /// May the text be wrapped onto more lines before it is shrunk.
    enum class WrapMode : std::int32_t { NotAllowed = 0, Allowed = 1 };

    /// One measured word, in logical order.
    struct Word {
        std::string rawLogicalString;  ///< The word's text in logical order.
        bool isNonWhitespace = false;  ///< It holds a character that is not white space.
        int advance = 0;               ///< Sum of its glyph advances, in pixels.
        bool isNewLine = false;        ///< It is the line-break marker (`NewLine`).
        int maxHeight = 0;             ///< Height of its tallest glyph, in pixels.
        bool appendSpace = false;      ///< A space follows it.

        /// Return the line-break marker.
        [[nodiscard]] static const Word& NewLine();
    };

    /// The words of a text and its measures.
    struct Paragraph {
        std::vector<Word> words;    ///< Words and line breaks in order.
        int lines = 0;              ///< Number of lines.
        int longestLineLength = 0;  ///< Length of the longest line, in pixels.
        int longestWordLength = 0;  ///< Largest advance of any word, in pixels.
    };

    /// Rich-text tags: a plain tag or its end, a colour tag with a "#" value, a size tag with a number.
    static const std::regex& RichTextRegex();

    WrapMode wrapMode = WrapMode::NotAllowed;  ///< Setting: wrap before shrinking.
    int maxWrapLines = 0;                      ///< Setting: most wrapped lines; 0 or less: no bound.
    Utility::TextCaseFormat caseFormat = Utility::TextCaseFormat::Raw;  ///< Setting: case of the final text.
    std::vector<char32_t> inclusiveWordSplitChars{U'\uFF0C', U'\u3002', U'\u3001'};  ///< Split after, kept.
    std::vector<char32_t> exclusiveWordSplitChars{U' ', U'\n', U'\r', U'\f'};        ///< Split at, dropped.
    std::vector<std::string> linesSplitStrings{"\r\n", "\n", "\r"};  ///< Line separators, tried in this order.

    LocalizedLabelController() = default;
    LocalizedLabelController(const LocalizedLabelController&) = delete;
    LocalizedLabelController& operator=(const LocalizedLabelController&) = delete;
    /// Unregister from language changes when registered and a localization service exists.
    ~LocalizedLabelController() override;

    /* HOSTING */

    /// Keep the label (not owned: it must outlive this use), take its font as the initial font, and register to
    /// language changes when not registered, the application plays and the localization service runs.
    void Initialize(ILocalizedLabel* label);
    /// Unregister from language changes under the same conditions.
    void Deinitialize();

    /* TEXT */

    /// Show the translation of `key` (null logs a warning and reads as empty) with the given parameters.
    void SetText(const char* key);
    void SetText(const char* key, const std::vector<std::string>& values);
    void SetText(const char* key, const std::string& first);
    void SetText(const char* key, const std::string& first, const std::string& second);
    void SetText(const char* key, const std::string& first, const std::string& second, const std::string& third);
    /// Show the raw `text` (null logs a warning and reads as empty), a format string when parameters exist.
    void SetNonLocalizedText(const char* text);
    void SetNonLocalizedText(const char* text, const std::vector<std::string>& values);
    void SetNonLocalizedText(const char* text, const std::string& first);
    void SetNonLocalizedText(const char* text, const std::string& first, const std::string& second);
    void SetNonLocalizedText(const char* text, const std::string& first, const std::string& second,
                             const std::string& third);
    /// Set the parameter at `index`, appending empty ones up to it. Throws `ArgumentError` ("Index has to be
    /// greater than 0") through `Exceptions::Throw` for a negative index, which then changes nothing.
    void SetParameterValue(int index, const std::string& value);

    /// Return the translation key.
    [[nodiscard]] const std::string& localizedStringKey() const { return key; }
    /// Return the raw text.
    [[nodiscard]] const std::string& nonLocalizedText() const { return rawText; }
    /// Return whether the raw text is shown instead of a translation.
    [[nodiscard]] bool useNonLocalizedTextInput() const { return rawMode; }
    /// Return the format parameters.
    [[nodiscard]] const std::vector<std::string>& parameters() const { return values; }

    /* FONTS AND STATE */

    /// Return the font the label was designed with.
    [[nodiscard]] const std::shared_ptr<::Engine::Font>& InitialFont() const { return initialFont; }
    /// Set the font the label was designed with, then update.
    void SetInitialFont(std::shared_ptr<::Engine::Font> font);
    /// Return whether raw text gets the language's font check too.
    [[nodiscard]] bool UseLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized; }
    /// Set whether raw text gets the language's font check too; a change updates.
    void SetUseLanguageFontForNonLocalized(bool value);
    /// Return false: the label's text is reordered here, never by the label.
    [[nodiscard]] bool ApplyBiDi() const { return false; }
    /// Return whether the label shows a font other than its initial one.
    [[nodiscard]] bool UsingReplacementFont() const { return usingReplacementFont; }
    /// Return whether it is registered for language changes.
    [[nodiscard]] bool RegisteredInLocalizationService() const { return registered; }
    /// Return the width of the text at character size 1 after the last update, in the label's units.
    [[nodiscard]] float PreferredWidth() const { return preferredWidth; }
    /// Return the height of the text at character size 1 after the last update, in the label's units.
    [[nodiscard]] float PreferredHeight() const { return preferredHeight; }

    /// Mark the layout dirty and update.
    void MarkDirty();
    /// Lay the text out and show it on the label, when dirty, the label is active, an initial font is set and
    /// the framework is initialized.
    void UpdateIfDirty();

    /* LANGUAGE CHANGES */

    void OnRegisteredToLanguageChanges() override;
    void OnUnregisteredFromLanguageChanges() override;
    void OnLanguageChanged(const std::string& languageName) override;
    void OnLanguageChanged(const ILanguage& language) override;

private:
    struct Measure;  // the font, sizes and reordering one update measures with

    void SetKey(const char* newKey);
    void SetRaw(const char* newText);
    void SetParameters(const std::vector<std::string>& newValues);
    void RegisterIfRunning();
    std::string TranslatedString() const;
    Paragraph Split(const std::string& logical, const Measure& measure) const;
    Word MeasureWord(std::string text, bool appendSpace, const Measure& measure) const;
    void Bounds(const Paragraph& paragraph, const Measure& measure, float characterSize, float& width,
                float& height) const;
    float ResizeScale(const Paragraph& paragraph, const Measure& measure) const;
    Paragraph WrapTo(const Paragraph& paragraph, int target, const Measure& measure) const;
    float Wrap(Paragraph& paragraph, float scale, const Measure& measure) const;
    static std::string Build(const Paragraph& paragraph);

    bool rawMode = false;
    std::string rawText;
    bool useLanguageFontForNonLocalized = false;
    std::string key;
    std::vector<std::string> values;
    bool usingReplacementFont = false;
    bool registered = false;
    std::shared_ptr<::Engine::Font> initialFont;
    float preferredWidth = 0;
    float preferredHeight = 0;
    bool isDirty = true;
    ILocalizedLabel* label = nullptr;
};

}  // namespace Halvern::Localization::internal
