/*
 * Loads the configured language list and answers text look-ups by language and key. Load has to
 * come first: it stores the shared configuration, from which translations are read, and the
 * deserialized node, which holds the languages and the debug switch. Look-ups by key go through
 * Find, which walks from the configuration to one language's sub-tree and reads the key there.
 * Formatting is a separate step that is applied to hits alone.
 */
#include "framework/services/localization/configuration/LocalizationConfigNodeController.h"

#include <unicode/uchar.h>

#include "engine/Application.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/services/localization/configuration/LanguageTranslationsCollection.h"

namespace Halvern::Localization::Configuration {

namespace {

constexpr std::string_view kTranslationsKey = "languageTranslationsCollection";

}  // namespace

void LocalizationConfigNodeController::Load(const std::shared_ptr<Config::Config>& source, bool useUnsupportedLanguages)
{
    if (!source) return;
    config = source;
    configNode = source->GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::kKey);
    // Emptied before the node is tested, so a configuration without the node does not leave the
    // previous languages behind.
    languagesCache.clear();
    if (!configNode) return;
    for (const std::shared_ptr<Language>& language : configNode->languages) {
        if (language && (useUnsupportedLanguages || language->isSupported)) languagesCache.push_back(language);
    }
}

std::shared_ptr<ILanguage> LocalizationConfigNodeController::GetLanguage(std::string_view languageName) const
{
    // Searches the node's full list rather than languagesCache, so an unsupported language can be
    // told apart from an unknown one. The first entry with a matching name decides: if it is
    // unsupported, a later entry of the same name is not tried.
    if (configNode) {
        for (const std::shared_ptr<Language>& language : configNode->languages) {
            if (!language || !NamesEqual(language->name, languageName)) continue;
            if (language->isSupported) return language;
            HALVERN_LOG.WarningFormat("Language `{0}` is in config, but is unsupported.", languageName);
            return nullptr;
        }
    }
    HALVERN_LOG.ErrorFormat("There's no language with identifier: '{0}' in the Localization Config Node.",
                            languageName);
    return nullptr;
}

bool LocalizationConfigNodeController::TryGetString(std::string_view key, const ILanguage* language,
                                                    std::string& stringValue) const
{
    return Find(key, language, stringValue, "TryGetString");
}

std::string LocalizationConfigNodeController::GetString(std::string_view key, const ILanguage* language) const
{
    std::string value;
    TryGetString(key, language, value);
    return value;
}

bool LocalizationConfigNodeController::TryGetStringFormat(std::string_view key, const ILanguage* language,
                                                          std::string& stringValue, std::span<const std::string> values,
                                                          std::string* formatError) const
{
    if (!Find(key, language, stringValue, "TryGetStringFormat")) return false;
    // stringValue already holds the unformatted text from Find and is replaced only when
    // formatting succeeds: "Score {0}" with the value "7" becomes "Score 7".
    FormatResult formatted = Format(stringValue, values);
    if (formatted) {
        stringValue = formatted.Text();
    } else if (formatError != nullptr) {
        *formatError = formatted.Error();
    }
    return true;
}

FormatResult LocalizationConfigNodeController::GetStringFormat(std::string_view key, const ILanguage* language,
                                                               std::span<const std::string> values) const
{
    std::string value;
    // A miss is passed back as Ok because the text is then the key or a debug text, and braces in
    // it must not be read as placeholders.
    if (!Find(key, language, value, "TryGetStringFormat")) return FormatResult::Ok(std::move(value));
    return Format(value, values);
}

std::vector<std::string> LocalizationConfigNodeController::GetAllStrings(const ILanguage* language) const
{
    std::vector<std::string> strings;
    if (language == nullptr) return strings;
    const PropertyTree::TreePtr texts = LanguageTree(*language);
    if (!texts) return strings;
    for (const auto& [key, property] : texts->Properties()) {
        // Null properties are passed over, so the result can be shorter than the list of keys.
        if (property) strings.push_back(property->Value());
    }
    return strings;
}

bool LocalizationConfigNodeController::NamesEqual(std::string_view left, std::string_view right)
{
    // Decoding first lets one index address a whole code point in both names. Simple folding maps
    // one code point to one, so names of different length cannot match: "ENGLISH" equals
    // "english", but "ß" (1) and "ss" (2) differ.
    const std::u32string a = ::Engine::Utf::Utf8ToUtf32(left);
    const std::u32string b = ::Engine::Utf::Utf8ToUtf32(right);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (u_foldCase(static_cast<UChar32>(a[i]), U_FOLD_CASE_DEFAULT) !=
            u_foldCase(static_cast<UChar32>(b[i]), U_FOLD_CASE_DEFAULT))
            return false;
    }
    return true;
}

FormatResult LocalizationConfigNodeController::Format(std::string_view format, std::span<const std::string> values)
{
    std::vector<FormatArg> args;
    args.reserve(values.size());
    for (const std::string& value : values)
        args.emplace_back(value);
    return CompositeFormat(format, args);
}

// Tests the key, then the language, then the tree, and writes stringValue on each path, so callers
// can use it whatever the result. The operation only names the caller in the null-language
// warning.
bool LocalizationConfigNodeController::Find(std::string_view key, const ILanguage* language, std::string& stringValue,
                                            std::string_view operation) const
{
    const bool debugInfo = configNode && configNode->returnDebugInfoInLocalizedStrings;
    if (key.empty()) {
        stringValue = debugInfo ? "key is empty" : "";
        return false;
    }
    if (language == nullptr) {
        HALVERN_LOG.WarningFormat("Language passed to '{0}' is null.", operation);
        stringValue = debugInfo ? "language is null / " + std::string(key) : std::string(key);
        return false;
    }
    if (const PropertyTree::TreePtr texts = LanguageTree(*language)) {
        if (const PropertyTree::PropertyPtr text = texts->GetProperty(key)) {
            stringValue = text->Value();
            return true;
        }
    }
    // Outside play a miss is not logged, but the fallback text is still filled in.
    if (::Engine::Application::isPlaying()) {
        HALVERN_LOG.WarningFormat("Key '{0}' not found in localization data for '{1}'", key, language->Name());
    }
    // With debug info, the missing key "menu.play" in a language named "German" gives "key not
    // found in lang German / menu.play".
    stringValue = debugInfo ? "key not found in lang " + language->Name() + " / " + std::string(key) : std::string(key);
    return false;
}

PropertyTree::TreePtr LocalizationConfigNodeController::TranslationsTree() const
{
    if (!config) return nullptr;
    // Step by step: a path lookup would warn when "localization" is missing, which is a normal set-up.
    const PropertyTree::TreePtr localization = config->GetPropertyTree(LocalizationConfigNode::kKey);
    return localization ? localization->GetPropertyTree(kTranslationsKey) : nullptr;
}

PropertyTree::TreePtr LocalizationConfigNodeController::LanguageTree(const ILanguage& language) const
{
    const PropertyTree::TreePtr translations = TranslationsTree();
    if (!translations) return nullptr;
    // The sub-trees are matched by the converted name, which is computed once and then compared
    // exactly, without folding case.
    const std::string name = LanguageTranslationsCollection::ConvertLanguageToConfigString(language.Name());
    // One segment: a name with "/" must not reach into another language's texts.
    for (const auto& [subTreeName, tree] : translations->PropertyTrees()) {
        if (subTreeName == name) return tree;
    }
    return nullptr;
}

}  // namespace Halvern::Localization::Configuration
