/*
 * Keeps one active language, chooses it at start and tells observers when it changes; text
 * look-ups go to the configuration controller with that language or a given one. `Start` loads
 * tables and configuration, settles a language name in a property and then calls
 * `SetActiveLanguage`, the same path later changes take. Names become language objects through
 * `GetLanguage`, and a failed look-up travels on as null for the receiving method to handle. Font
 * checks walk the controller's texts and are remembered per font and language. The observer list
 * is locked only while it is read or changed, not while observers are called.
 */
#include "framework/services/localization/LocalizationService.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/runtime/TextCase.h"
#include "engine/runtime/Utf.h"
#include "engine/text/Font.h"
#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/services/IDataService.h"
#include "framework/core/utility/FontUtility.h"
#include "framework/services/locale/SystemLocaleProvider.h"

namespace Halvern::Localization {

namespace {

// Covers both causes of a null language: a null passed in directly, and a name that `GetLanguage`
// could not resolve.
constexpr const char* kLanguageToSetIsNull =
    "Language to set is null, or the used language identifier is incorrect and the language is not defined in Config";
constexpr const char* kLanguagePropertyKey = "localeLang";
constexpr const char* kCurlyBracketsWarning = "Incorrect curly brackets sequence in phrase '{0}'";

}  // namespace

/* START AND STOP */

void LocalizationService::OnInitialize(InitializeCallback done)
{
    // This service's failure would stop the framework, and the consent service starts after it: report success
    // whatever the tables, cultures or configuration throw.
    try {
        Start();
    } catch (const std::exception& error) {
        HALVERN_LOG.ErrorFormat("Localization start failed: {0}", error.what());
    } catch (...) {
        HALVERN_LOG.Error("Localization start failed with an unknown error.");
    }
    // Called after the try block, so an exception thrown by the callback itself is not taken for a
    // failed start and the callback is not run a second time.
    done(true);
}

void LocalizationService::OnDeinitialize(DeinitializeCallback done)
{
    std::vector<ILanguageChangeObserver*> observers;
    {
        const std::lock_guard lock(observersLock);
        // The loop below needs a copy, because each unregistration erases from the member list.
        observers = languageChangeObservers;
    }
    for (ILanguageChangeObserver* observer : observers)
        UnregisterILanguageChangeObserver(observer);
    done();
}

void LocalizationService::Start()
{
    // Has its own handler so that a failure here costs only the tables; left to the outer handler,
    // it would also skip loading the configuration and choosing a language.
    try {
        rightToLeftText.LoadTables();
    } catch (const std::exception& error) {
        HALVERN_LOG.ErrorFormat("Right-to-left tables could not be prepared: {0}", error.what());
    }

    const std::shared_ptr<Config::Config> config = Core::Config();
    if (config)
        configNode = config->GetDeserializedPropertyTree<Configuration::LocalizationConfigNode>(
            Configuration::LocalizationConfigNode::kKey);
    // Must come before any `GetLanguage` call below, since those look-ups are answered by this
    // controller.
    localizationConfigNodeController.Load(config, false);
    // Without configured languages the start ends here, with no language made active and no
    // property bound by this run. Other methods therefore have to cope with a null
    // `activeLanguage` and `activeLanguageProperty`.
    if (!configNode || configNode->languages.empty()) return;

    const std::string initial = InitialLanguageIdentifier();
    HALVERN_LOG.InfoFormat("Resolved initial language identifier: '{0}'.", initial);
    // Binding comes before the fallback, which reads and rewrites the property. From here on the
    // property's value counts, not `initial`, because the two can differ when the property comes
    // from the data service.
    BindLanguageProperty(initial);
    HALVERN_LOG.InfoFormat("Language identifier after save: '{0}'.", activeLanguageProperty->Value());
    FallBackWhenNotConfigured();

    // The forced editor language replaces the property's value for this run only and is not
    // written back. It has not been through the fallback, so a name that does not resolve ends in
    // the error below.
    const std::string identifier = IsEditor() && configNode->forceEditorLanguage ? configNode->activeEditorLanguage
                                                                                 : activeLanguageProperty->Value();
    HALVERN_LOG.InfoFormat("Starting localization with language identifier '{0}'.", identifier);
    if (std::shared_ptr<ILanguage> language = GetLanguage(identifier)) {
        SetActiveLanguage(language);
    } else {
        HALVERN_LOG.Error(kLanguageToSetIsNull);
    }
}

std::string LocalizationService::InitialLanguageIdentifier() const
{
    // The device language is used only when the default is not forced and, in the editor, when
    // detection is switched on there. With a default of "English" and `forceDefaultLanguage` set,
    // the result is "English" whatever the device's locale.
    if (configNode->forceDefaultLanguage || (IsEditor() && !configNode->useSystemLanguageDetectionInEditor))
        return configNode->defaultLanguage;
    return std::string(SystemLanguageName(DeviceSystemLanguage()));
}

void LocalizationService::BindLanguageProperty(const std::string& initialIdentifier)
{
    // Both are cleared first so that a repeated start does not keep an earlier binding. The
    // container key is set again only when the data service supplied the property, so an unset key
    // means the value lives in memory alone.
    dataContainerKey.reset();
    activeLanguageProperty.reset();
    if (const auto data = Core::GetService<Data::IDataService>()) {
        const std::string container = data->DefaultLocalContainerKey();
        activeLanguageProperty = data->GetProperty<std::string>(kLanguagePropertyKey, initialIdentifier, container);
        if (activeLanguageProperty) dataContainerKey = container;
    }
    // Guarantees a property after this call, which `Start` and the fallback dereference without
    // checking; this one is not backed by the data service.
    if (!activeLanguageProperty)
        activeLanguageProperty = std::make_shared<SmartProperty<std::string>>(initialIdentifier);
}

void LocalizationService::FallBackWhenNotConfigured()
{
    // A name that still resolves is kept. Otherwise the choice goes to the configured default,
    // then to the first loaded language whose name contains "english" in any case, then to the
    // first loaded language. With an unknown default, "French" and "British English" give "British
    // English", while "French" and "German" give "French".
    if (GetLanguage(activeLanguageProperty->Value())) return;
    activeLanguageProperty->SetValue(configNode->defaultLanguage);
    if (!GetLanguage(activeLanguageProperty->Value())) {
        const std::vector<std::shared_ptr<ILanguage>>& languages = localizationConfigNodeController.GetAllLanguages();
        const auto english = std::find_if(languages.begin(), languages.end(), [](const auto& language) {
            return ::Engine::TextCase::ToLowerInvariant(language->Name()).find("english") != std::string::npos;
        });
        if (english != languages.end()) {
            activeLanguageProperty->SetValue((*english)->Name());
        } else {
            // The list can be empty even though languages are configured, because unsupported ones
            // are not loaded; `front` must not be called then.
            activeLanguageProperty->SetValue(languages.empty() ? std::string() : languages.front()->Name());
        }
    }
    HALVERN_LOG.InfoFormat("Language identifier after fallback: '{0}'.", activeLanguageProperty->Value());
}

bool LocalizationService::IsEditor() const
{
    return ::Engine::Application::isEditor();
}

SystemLanguage LocalizationService::DeviceSystemLanguage() const
{
    return SystemLanguageFromLocale(Metadata::SystemLocaleProvider::CultureInfo().Name());
}

/* LANGUAGES */

std::shared_ptr<ILanguage> LocalizationService::GetLanguage(std::string_view languageName) const
{
    return localizationConfigNodeController.GetLanguage(languageName);
}

void LocalizationService::SetActiveLanguage(const std::shared_ptr<ILanguage>& language)
{
    if (!language) {
        Exceptions::Throw(ArgumentNullError("language", kLanguageToSetIsNull));
        // `Exceptions::Throw` may return instead of throwing, so the method has to leave by itself
        // before the null pointer is used.
        return;
    }
    // Setting the same object again stops here, so nothing is saved and nobody is notified.
    if (language == activeLanguage) return;
    const std::vector<std::shared_ptr<ILanguage>>& loaded = localizationConfigNodeController.GetAllLanguages();
    // The first test compares pointers: the argument must be the very object the controller
    // loaded, and another object with the same name is refused. The second test compares names
    // with the configured rows.
    if (std::find(loaded.begin(), loaded.end(), language) == loaded.end() || !InConfiguredLanguages(*language)) {
        HALVERN_LOG.ErrorFormat("Attempting to set language '{0}' but it is not defined in Config", language->Name());
        return;
    }
    // Assigned before anyone is told, so an observer that asks for a text during its call already
    // gets the new language.
    activeLanguage = language;
    // While the editor language is forced, the property keeps its own value, so the forced choice
    // does not replace the saved one.
    const bool editorLanguageForced = IsEditor() && configNode && configNode->forceEditorLanguage;
    if (!editorLanguageForced && activeLanguageProperty) activeLanguageProperty->SetValue(language->Name());

    // Hold the language itself: an observer may change the active language again while it is told.
    const std::shared_ptr<ILanguage> changed = activeLanguage;
    NotifyObservers(*changed);
    // The check spares the look-up by name when nobody listens. Observers are told before the
    // event is raised.
    if (!languageChanged.IsEmpty()) languageChanged.Raise(GetLanguage(changed->Name()));
}

void LocalizationService::SetActiveLanguage(std::string_view languageName)
{
    // An unknown name arrives as null and takes the null-argument path of the other overload.
    SetActiveLanguage(GetLanguage(languageName));
}

void LocalizationService::SetActiveLanguage(SystemLanguage systemLanguage)
{
    SetActiveLanguage(SystemLanguageName(systemLanguage));
}

bool LocalizationService::InConfiguredLanguages(const ILanguage& language) const
{
    // Without a configuration no language passes, so `SetActiveLanguage` refuses them all; null
    // rows are skipped.
    if (!configNode) return false;
    return std::any_of(configNode->languages.begin(), configNode->languages.end(), [&](const auto& configured) {
        return configured &&
               Configuration::LocalizationConfigNodeController::NamesEqual(configured->name, language.Name());
    });
}

std::vector<std::string> LocalizationService::GetAllLanguageNames() const
{
    std::vector<std::string> names;
    for (const std::shared_ptr<ILanguage>& language : localizationConfigNodeController.GetAllLanguages())
        names.push_back(language->Name());
    return names;
}

const std::vector<std::shared_ptr<ILanguage>>& LocalizationService::GetAllLanguages() const
{
    return localizationConfigNodeController.GetAllLanguages();
}

/* TEXTS */

std::string LocalizationService::GetString(std::string_view key) const
{
    // Before a language is set this passes null, and the controller then applies its rules for a
    // missing translation.
    return localizationConfigNodeController.GetString(key, activeLanguage.get());
}

std::string LocalizationService::GetString(std::string_view key, std::string_view languageName) const
{
    // An unknown language name becomes null and gets the miss rules too; the active language is
    // not used in its place.
    return localizationConfigNodeController.GetString(key, GetLanguage(languageName).get());
}

std::string LocalizationService::GetString(std::string_view key, const ILanguage* language) const
{
    return localizationConfigNodeController.GetString(key, language);
}

FormatResult LocalizationService::GetStringFormat(std::string_view key, std::span<const std::string> values) const
{
    return localizationConfigNodeController.GetStringFormat(key, activeLanguage.get(), values);
}

bool LocalizationService::TryGetString(std::string_view key, std::string& stringValue) const
{
    return localizationConfigNodeController.TryGetString(key, activeLanguage.get(), stringValue);
}

bool LocalizationService::TryGetString(std::string_view key, const ILanguage* language, std::string& stringValue) const
{
    return localizationConfigNodeController.TryGetString(key, language, stringValue);
}

bool LocalizationService::TryGetString(std::string_view key, std::string_view languageName,
                                       std::string& stringValue) const
{
    return localizationConfigNodeController.TryGetString(key, GetLanguage(languageName).get(), stringValue);
}

bool LocalizationService::TryGetStringFormat(std::string_view key, std::string& stringValue,
                                             std::span<const std::string> values) const
{
    return localizationConfigNodeController.TryGetStringFormat(key, activeLanguage.get(), stringValue, values);
}

std::vector<std::string> LocalizationService::GetAllLocales(std::string_view languageName) const
{
    return localizationConfigNodeController.GetAllStrings(GetLanguage(languageName).get());
}

std::vector<std::string> LocalizationService::GetAllLocales() const
{
    return GetAllStrings();
}

std::vector<std::string> LocalizationService::GetAllStrings(const ILanguage* language) const
{
    return localizationConfigNodeController.GetAllStrings(language);
}

std::vector<std::string> LocalizationService::GetAllStrings() const
{
    if (!activeLanguage) return {};
    // Looks the language up again by name, so the texts belong to the object the controller holds
    // under that name now.
    return localizationConfigNodeController.GetAllStrings(GetLanguage(activeLanguage->Name()).get());
}

/* DISPLAY */

std::string LocalizationService::ApplyBiDi(std::string_view text) const
{
    return rightToLeftText.ApplyBiDi(text);
}

std::string LocalizationService::ApplyBiDi(std::string_view text, const ILanguage* language) const
{
    static_cast<void>(language);
    return rightToLeftText.ApplyBiDi(text);
}

bool LocalizationService::ValidateFont(const ::Engine::Font* font, std::string_view languageName)
{
    return FontSupportsLanguage(font, GetLanguage(languageName).get());
}

bool LocalizationService::FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language)
{
    if (language == nullptr) {
        Exceptions::Throw(ArgumentError("Language cannot be null", "language"));
        // Needed because `Exceptions::Throw` may return, and `language` is dereferenced below.
        return false;
    }
    if (font == nullptr) {
        Exceptions::Throw(ArgumentError("Font to validate cannot be null", "font"));
        return false;
    }
    const std::string& name = language->Name();
    // Configured exclusions come before the cache and are read on every call, so a listed language
    // is refused without walking its texts. The names here must match exactly, including case.
    if (configNode) {
        for (const auto& row : configNode->fontsConfiguration) {
            if (!row || !row->Matches(*font)) continue;
            const auto& unsupported = row->unsupportedLanguages;
            if (std::find(unsupported.begin(), unsupported.end(), name) != unsupported.end()) return false;
        }
    }
    FontValidationData& data = fontSupport[font->GetInstanceID()];
    const auto has = [](const std::vector<std::string>& names, const std::string& wanted) {
        return std::find(names.begin(), names.end(), wanted) != names.end();
    };
    // A name in `checkedLanguages` but not in `supportedLanguage` is a remembered refusal. Texts
    // that change after the first check are not walked again for the same font and language name.
    if (has(data.checkedLanguages, name)) return has(data.supportedLanguage, name);
    data.checkedLanguages.push_back(name);
    if (!WalkSupportsFont(*font, *language)) return false;
    data.supportedLanguage.push_back(name);
    return true;
}

bool LocalizationService::WalkSupportsFont(const ::Engine::Font& font, const ILanguage& language) const
{
    // A language without texts passes with any font, since no character can be missing.
    for (const std::string& text : localizationConfigNodeController.GetAllStrings(&language)) {
        // By code point: an emoji is one character, not two halves no font has.
        const std::u32string characters = ::Engine::Utf::Utf8ToUtf32(text);
        // Tracks whether the walk is between single braces, where characters are replaced by a
        // value and need no glyph. For "Hi {0}!" it tests 'H', 'i', the space and '!', and skips
        // "{0}".
        bool insidePlaceholder = false;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t character = characters[i];
            const char32_t next = i + 1 < characters.size() ? characters[i + 1] : U'\0';
            const bool hasNext = i + 1 < characters.size();
            bool test = false;
            if (character == U'}' || character == U'{') {
                const bool doubled = hasNext && next == character;
                if (doubled) {
                    ++i;  // the pair is one token
                    if (insidePlaceholder) {
                        HALVERN_LOG.WarningFormat(kCurlyBracketsWarning, text);
                    } else {
                        // An escaped pair outside a placeholder is shown as one brace, so "{{"
                        // tests '{' once.
                        test = true;
                    }
                } else if (character == U'}') {
                    if (!insidePlaceholder) HALVERN_LOG.WarningFormat(kCurlyBracketsWarning, text);
                    insidePlaceholder = false;
                } else if (insidePlaceholder) {
                    HALVERN_LOG.WarningFormat(kCurlyBracketsWarning, text);
                } else {
                    insidePlaceholder = true;
                }
            } else {
                test = !insidePlaceholder;
            }
            // The first missing glyph settles the answer, so the log names one character per walk
            // and not the full set.
            if (test && !Utility::FontUtility::FontHasCharacter(&font, character)) {
                std::string shown;
                ::Engine::Utf::AppendUtf8(shown, character);
                HALVERN_LOG.WarningFormat("Unsupported character '{0}' ({1}) in text \"{2}\"", shown,
                                          static_cast<std::uint32_t>(character), text);
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<::Engine::Font> LocalizationService::ValidateFontForCurrentLanguage(
    const std::shared_ptr<::Engine::Font>& sourceFont)
{
    // When the font or the active language is null and `Exceptions::Throw` returns, the check
    // answers false and the default font is used.
    return FontSupportsLanguage(sourceFont.get(), activeLanguage.get()) ? sourceFont
                                                                        : Utility::FontUtility::DefaultFont();
}

/* OBSERVERS */

void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer)
{
    if (observer == nullptr) return;
    {
        const std::lock_guard lock(observersLock);
        if (std::find(languageChangeObservers.begin(), languageChangeObservers.end(), observer) ==
            languageChangeObservers.end())
            languageChangeObservers.push_back(observer);
    }
    // Runs after the lock is released, so the observer may register or unregister from inside the
    // call. It also runs when the observer was already in the list.
    observer->OnRegisteredToLanguageChanges();
}

void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer)
{
    if (observer == nullptr) return;
    {
        const std::lock_guard lock(observersLock);
        // Erasing an observer that is not in the list does nothing, and the call below is still
        // made.
        std::erase(languageChangeObservers, observer);
    }
    observer->OnUnregisteredFromLanguageChanges();
}

bool LocalizationService::IsObserverRegistered(const ILanguageChangeObserver* observer) const
{
    const std::lock_guard lock(observersLock);
    return std::find(languageChangeObservers.begin(), languageChangeObservers.end(), observer) !=
           languageChangeObservers.end();
}

void LocalizationService::NotifyObservers(const ILanguage& language)
{
    // A snapshot, and no lock held during a call: an observer destroyed by the change unregisters itself, and
    // one removed by an earlier observer is skipped.
    std::vector<ILanguageChangeObserver*> snapshot;
    {
        const std::lock_guard lock(observersLock);
        snapshot = languageChangeObservers;
    }
    for (ILanguageChangeObserver* observer : snapshot) {
        // Asks the live list again before each call. With A, B and C registered, if A removes B
        // then B is skipped and C is still told; an observer added by A is not in the snapshot and
        // does not hear of this change.
        if (!IsObserverRegistered(observer)) continue;
        observer->OnLanguageChanged(language);
    }
}

}  // namespace Halvern::Localization
