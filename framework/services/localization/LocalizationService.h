#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SmartProperty.h"
#include "framework/core/services/AsyncCoreService.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/localization/RightToLeftText.h"
#include "framework/services/localization/configuration/LocalizationConfigNode.h"
#include "framework/services/localization/configuration/LocalizationConfigNodeController.h"

namespace Halvern::Localization {

/// The framework's localization service (`ILocalizationService`), started asynchronously by the framework.
///
/// Its start loads the right-to-left tables, reads the "localization" node and picks the start language: the
/// configured default when forced (or in the editor without device detection), else the device's system language
/// (`SystemLanguageFromLocale` of the device culture), falling back to the default, then to the first language
/// whose name contains "english", then to the first language. The start always reports success: whatever the
/// tables, cultures or configuration throw is caught and logged, because this service's failure would stop the
/// framework. Without a data service the language is resolved afresh at every start.
///
/// Observers are kept in insertion order without duplicates and are told of a change over a snapshot, each only
/// while it is still registered, so an observer may register or unregister anyone (itself included) from inside
/// `OnLanguageChanged`. Main thread; the observer set is also guarded by a lock.
class LocalizationService : public AsyncCoreService, public virtual ILocalizationService {
    HALVERN_OBJECT(LocalizationService)

    /// Which languages passed the check of one font.
    struct FontValidationData {
        std::vector<std::string> supportedLanguage;  ///< Language names that passed; grows only.
        std::vector<std::string> checkedLanguages;   ///< Language names already checked; grows only.
    };

    LocalizationService() = default;
    ~LocalizationService() override = default;

    /// Return the "localization" node read at start; null before.
    [[nodiscard]] const std::shared_ptr<Configuration::LocalizationConfigNode>& ConfigNode() const
    {
        return configNode;
    }
    /// Return the right-to-left component whose tables the start loaded.
    [[nodiscard]] const RightToLeftText& RightToLeft() const { return rightToLeftText; }

    [[nodiscard]] std::shared_ptr<ILanguage> ActiveLanguage() const override { return activeLanguage; }
    [[nodiscard]] std::shared_ptr<ILanguage> GetLanguage(std::string_view languageName) const override;
    void SetActiveLanguage(const std::shared_ptr<ILanguage>& language) override;
    void SetActiveLanguage(std::string_view languageName) override;
    void SetActiveLanguage(SystemLanguage systemLanguage) override;
    [[nodiscard]] std::vector<std::string> GetAllLanguageNames() const override;
    [[nodiscard]] const std::vector<std::shared_ptr<ILanguage>>& GetAllLanguages() const override;

    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view languageName) const override;
    [[nodiscard]] std::string GetString(std::string_view key, const ILanguage* language) const override;
    [[nodiscard]] FormatResult GetStringFormat(std::string_view key,
                                               std::span<const std::string> values) const override;
    bool TryGetString(std::string_view key, std::string& stringValue) const override;
    bool TryGetString(std::string_view key, const ILanguage* language, std::string& stringValue) const override;
    bool TryGetString(std::string_view key, std::string_view languageName, std::string& stringValue) const override;
    bool TryGetStringFormat(std::string_view key, std::string& stringValue,
                            std::span<const std::string> values) const override;
    [[nodiscard]] std::vector<std::string> GetAllLocales(std::string_view languageName) const override;
    [[nodiscard]] std::vector<std::string> GetAllLocales() const override;
    [[nodiscard]] std::vector<std::string> GetAllStrings(const ILanguage* language) const override;
    [[nodiscard]] std::vector<std::string> GetAllStrings() const override;

    [[nodiscard]] std::string ApplyBiDi(std::string_view text) const override;
    [[nodiscard]] std::string ApplyBiDi(std::string_view text, const ILanguage* language) const override;
    bool ValidateFont(const ::Engine::Font* font, std::string_view languageName) override;
    bool FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language) override;
    [[nodiscard]] std::shared_ptr<::Engine::Font> ValidateFontForCurrentLanguage(
        const std::shared_ptr<::Engine::Font>& sourceFont) override;

    void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
    void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
    [[nodiscard]] ::Engine::Event<const std::shared_ptr<ILanguage>&>& LanguageChanged() override
    {
        return languageChanged;
    }

    /// Return whether `observer` is registered.
    [[nodiscard]] bool IsObserverRegistered(const ILanguageChangeObserver* observer) const;
    /// Return the identifier property the start bound (persisted through a data service when one runs); null
    /// before the start.
    [[nodiscard]] const std::shared_ptr<SmartProperty<std::string>>& ActiveLanguageProperty() const
    {
        return activeLanguageProperty;
    }

protected:
    /// Run the start steps and call `done(true)`.
    void OnInitialize(InitializeCallback done) override;
    /// Unregister every observer (each is told), then call `done`.
    void OnDeinitialize(DeinitializeCallback done) override;

    /// Return whether the program runs inside the development editor (never, in this program).
    [[nodiscard]] virtual bool IsEditor() const;
    /// Return the device's system language: the device culture read at load (`SystemLocaleProvider`) through
    /// `SystemLanguageFromLocale`.
    [[nodiscard]] virtual SystemLanguage DeviceSystemLanguage() const;

private:
    void Start();
    [[nodiscard]] std::string InitialLanguageIdentifier() const;
    void BindLanguageProperty(const std::string& initialIdentifier);
    void FallBackWhenNotConfigured();
    [[nodiscard]] bool InConfiguredLanguages(const ILanguage& language) const;
    void NotifyObservers(const ILanguage& language);
    [[nodiscard]] bool WalkSupportsFont(const ::Engine::Font& font, const ILanguage& language) const;

    std::map<std::int64_t, FontValidationData> fontSupport;         // by the font's stable id, never a reusable pointer
    std::vector<ILanguageChangeObserver*> languageChangeObservers;  // insertion order, no duplicates
    Configuration::LocalizationConfigNodeController localizationConfigNodeController;
    std::shared_ptr<Configuration::LocalizationConfigNode> configNode;
    std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty;
    std::optional<std::string> dataContainerKey;
    mutable std::mutex observersLock;  // guards languageChangeObservers
    std::shared_ptr<ILanguage> activeLanguage;
    ::Engine::Event<const std::shared_ptr<ILanguage>&> languageChanged;
    RightToLeftText rightToLeftText;
};

}  // namespace Halvern::Localization
