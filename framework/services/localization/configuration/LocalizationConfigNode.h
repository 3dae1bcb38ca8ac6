#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/services/localization/Language.h"
#include "framework/services/localization/configuration/FontConfiguration.h"
#include "framework/services/localization/configuration/LanguageTranslationsCollection.h"
#include "framework/services/localization/configuration/TranslationsGoogleSheetCache.h"

namespace Halvern::Localization::Configuration {

/// The localization settings under the configuration key "localization": the languages, the start and editor
/// languages, per-font exceptions, and the translations (stored as the tree `LanguageTranslationsCollection`
/// describes). The spreadsheet fields serve editor tooling only. Main thread.
class LocalizationConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(LocalizationConfigNode)

    /// The configuration key.
    static constexpr std::string_view kKey = "localization";
    /// The name an editor gives a new file of these settings.
    static constexpr std::string_view kDefaultNodeFileName = "Localization Config Node";

    bool useSystemLanguageDetectionInEditor = false;  ///< In the editor, start from the device language.
    std::string languagesSheetUrl;                    ///< Editor tooling: where the language list is kept.
    std::string languagesDocSheetName = "languages";  ///< Editor tooling: the language list's sheet.
    std::vector<std::shared_ptr<TranslationsGoogleSheetCache>> translationsGoogleSheetCache;  ///< Editor tooling.
    bool forceEditorLanguage = false;  ///< In the editor, always run in `activeEditorLanguage`, never store.
    std::string activeEditorLanguage = "English";      ///< The editor's language.
    bool forceDefaultLanguage = false;                 ///< Always start in `defaultLanguage`.
    std::string defaultLanguage = "English";           ///< The forced start language and the first fallback.
    bool returnDebugInfoInLocalizedStrings = false;    ///< Misses give debug texts instead of the key.
    std::vector<std::shared_ptr<Language>> languages;  ///< The configured languages, in order.
    /// The translations (written as a tree; read from the tree at each look-up).
    std::shared_ptr<LanguageTranslationsCollection> languageTranslationsCollection;
    std::vector<std::shared_ptr<FontConfiguration>> fontsConfiguration;  ///< Per-font settings.

    /// Make the node with its defaults: one English language ("en-US") and one font row ("Arial", 0.94873).
    LocalizationConfigNode();

    /// Return "localization".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
    /// Return false.
    [[nodiscard]] bool SupportsGoogleSheets() const override { return false; }
    /// Return false: patches do not update this node in place; look-ups read the tree itself.
    [[nodiscard]] bool WantsExternalUpdates() const override { return false; }
};

}  // namespace Halvern::Localization::Configuration
