#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/utility/CompositeFormat.h"
#include "framework/services/localization/ILanguage.h"
#include "framework/services/localization/ILanguageChangeObserver.h"
#include "framework/services/localization/SystemLanguage.h"

namespace Engine {
class Font;
}

namespace Halvern::Localization {

/// The framework's localization service: the active language, translated texts by key, right-to-left display
/// order, font checks, and news of language changes. Identifying and configurable (its implementation's name is
/// read from "servicesFacade/servicesConfig/localizationServiceType"), and its failure fails the framework start.
/// Reached through `Core::GetService`.
///
/// Language names are matched without regard to case. A key that has no translation gives the key itself (see
/// `LocalizationConfigNodeController`), so look-ups never fail their caller. Main thread.
class ILocalizationService : public virtual ICoreService {
public:
    /* LANGUAGES */

    /// Return the active language; null before one was set.
    [[nodiscard]] virtual std::shared_ptr<ILanguage> ActiveLanguage() const = 0;
    /// Return the configured, supported language of that name; null (with the reason logged) otherwise.
    [[nodiscard]] virtual std::shared_ptr<ILanguage> GetLanguage(std::string_view languageName) const = 0;
    /// Make `language` active and tell the observers and `LanguageChanged`. A null language raises
    /// `ArgumentNullError` (parameter "language") through `Exceptions::Throw`; the active language again does
    /// nothing; a language that is not configured logs an error and changes nothing.
    virtual void SetActiveLanguage(const std::shared_ptr<ILanguage>& language) = 0;
    /// `SetActiveLanguage` with the language `GetLanguage` finds for the name.
    virtual void SetActiveLanguage(std::string_view languageName) = 0;
    /// `SetActiveLanguage` by the system language's name ("English", "ChineseSimplified").
    virtual void SetActiveLanguage(SystemLanguage systemLanguage) = 0;
    /// Return the names of the loaded languages.
    [[nodiscard]] virtual std::vector<std::string> GetAllLanguageNames() const = 0;
    /// Return the loaded languages (supported ones only).
    [[nodiscard]] virtual const std::vector<std::shared_ptr<ILanguage>>& GetAllLanguages() const = 0;

    /* TEXTS */

    /// Return the translation of `key` in the active language (the key on a miss).
    [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
    /// Return the translation of `key` in the named language.
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view languageName) const = 0;
    /// Return the translation of `key` in `language` (null: the miss rules).
    [[nodiscard]] virtual std::string GetString(std::string_view key, const ILanguage* language) const = 0;
    /// Return the translation of `key` in the active language formatted with `values`; a translation whose
    /// placeholders do not fit `values` gives the format error instead, which the caller handles.
    [[nodiscard]] virtual FormatResult GetStringFormat(std::string_view key,
                                                       std::span<const std::string> values) const = 0;
    /// Find `key` in the active language: true with its text, false with the miss text.
    virtual bool TryGetString(std::string_view key, std::string& stringValue) const = 0;
    /// Find `key` in `language`.
    virtual bool TryGetString(std::string_view key, const ILanguage* language, std::string& stringValue) const = 0;
    /// Find `key` in the named language.
    virtual bool TryGetString(std::string_view key, std::string_view languageName, std::string& stringValue) const = 0;
    /// Find `key` in the active language and format its text with `values` (left unformatted when it does not
    /// format).
    virtual bool TryGetStringFormat(std::string_view key, std::string& stringValue,
                                    std::span<const std::string> values) const = 0;
    /// Return every text of the named language.
    [[nodiscard]] virtual std::vector<std::string> GetAllLocales(std::string_view languageName) const = 0;
    /// Return every text of the active language.
    [[nodiscard]] virtual std::vector<std::string> GetAllLocales() const = 0;
    /// Return every text of `language` (empty for null).
    [[nodiscard]] virtual std::vector<std::string> GetAllStrings(const ILanguage* language) const = 0;
    /// Return every text of the active language, looked up again by its name.
    [[nodiscard]] virtual std::vector<std::string> GetAllStrings() const = 0;

    /* DISPLAY */

    /// Return the text in visual order for the engine's left-to-right drawing, with U+200F in front when it starts
    /// with a right-to-left letter.
    [[nodiscard]] virtual std::string ApplyBiDi(std::string_view text) const = 0;
    /// Same as `ApplyBiDi(text)`: the language is not consulted.
    [[nodiscard]] virtual std::string ApplyBiDi(std::string_view text, const ILanguage* language) const = 0;
    /// `FontSupportsLanguage` with the language `GetLanguage` finds for the name.
    virtual bool ValidateFont(const ::Engine::Font* font, std::string_view languageName) = 0;
    /// Return whether the font has a glyph for every character of the language's texts (placeholders and brace
    /// escapes aside). Checked once per font and language, then answered from a cache. A null argument raises
    /// `ArgumentError` through `Exceptions::Throw` and, when that returns, answers false.
    virtual bool FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language) = 0;
    /// Return `sourceFont` when it supports the active language, else the default font (`FontUtility`).
    [[nodiscard]] virtual std::shared_ptr<::Engine::Font> ValidateFontForCurrentLanguage(
        const std::shared_ptr<::Engine::Font>& sourceFont) = 0;

    /* OBSERVERS */

    /// Add the observer (once; insertion order kept), then call its `OnRegisteredToLanguageChanges`. The observer
    /// must unregister before it is destroyed.
    virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
    /// Remove the observer, then call its `OnUnregisteredFromLanguageChanges`, also when it was not registered.
    virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
    /// Return the event raised after every change of the active language, with that language looked up again by
    /// its name (null when it no longer resolves).
    [[nodiscard]] virtual ::Engine::Event<const std::shared_ptr<ILanguage>&>& LanguageChanged() = 0;
};

}  // namespace Halvern::Localization
