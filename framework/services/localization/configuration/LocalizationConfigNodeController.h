#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/PropertyTree.h"
#include "framework/core/utility/CompositeFormat.h"
#include "framework/services/localization/ILanguage.h"
#include "framework/services/localization/configuration/LocalizationConfigNode.h"

namespace Halvern::Config {
class Config;
}

namespace Halvern::Localization::Configuration {

/// Reads the language list of the "localization" node and answers translated texts from the configuration tree.
///
/// Translations are looked up in the tree "localization/languageTranslationsCollection/<language lower-cased>"
/// at each call, from the configuration the controller shares, so a remote patch merged at run time is seen by the
/// next look-up and never leaves a dangling reference. A miss gives the key itself (or a debug text with
/// `returnDebugInfoInLocalizedStrings`), never an empty text unless the key is empty. Main thread.
class LocalizationConfigNodeController {
public:
    /// Read the node and the language list from `config` (nothing changes for a null one): the supported languages
    /// in configured order, all of them with `useUnsupportedLanguages`.
    void Load(const std::shared_ptr<Config::Config>& config, bool useUnsupportedLanguages);

    /// Return the node, or null before `Load`.
    [[nodiscard]] const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return configNode; }
    /// Return the loaded languages (the node's own objects).
    [[nodiscard]] const std::vector<std::shared_ptr<ILanguage>>& GetAllLanguages() const { return languagesCache; }
    /// Return the first configured language whose name equals `languageName` without regard to case (simple case
    /// folding, the same in every culture). A language that is not supported logs the warning "Language `X` is in
    /// config, but is unsupported." and gives null; an unknown name logs "There's no language with identifier:
    /// 'X' in the Localization Config Node." and gives null.
    [[nodiscard]] std::shared_ptr<ILanguage> GetLanguage(std::string_view languageName) const;

    /// Find the text of `key` in `language`: true with the text on a hit; false on a miss, with the key (or the
    /// debug text) in `stringValue`. A null language logs "Language passed to 'TryGetString' is null."; a miss
    /// while the application plays logs "Key '<key>' not found in localization data for '<language>'".
    bool TryGetString(std::string_view key, const ILanguage* language, std::string& stringValue) const;
    /// Return the `stringValue` of `TryGetString`.
    [[nodiscard]] std::string GetString(std::string_view key, const ILanguage* language) const;
    /// `TryGetString` whose hit is formatted with `values` (`CompositeFormat`); misses are not formatted. A hit whose
    /// text does not format still answers true, with the unformatted text in `stringValue` and the error's message
    /// in `formatError` when given.
    bool TryGetStringFormat(std::string_view key, const ILanguage* language, std::string& stringValue,
                            std::span<const std::string> values, std::string* formatError = nullptr) const;
    /// Return the formatted text of `key`, the miss text unformatted, or the format error of a hit.
    [[nodiscard]] FormatResult GetStringFormat(std::string_view key, const ILanguage* language,
                                               std::span<const std::string> values) const;
    /// Return every text of the language's sub-tree, in the tree's order; empty for a null language or no sub-tree.
    [[nodiscard]] std::vector<std::string> GetAllStrings(const ILanguage* language) const;

    /// Return whether two language names are equal without regard to case (simple case folding per code point).
    [[nodiscard]] static bool NamesEqual(std::string_view left, std::string_view right);
    /// Return `values` formatted into `format` by the one composite format of the framework.
    [[nodiscard]] static FormatResult Format(std::string_view format, std::span<const std::string> values);

private:
    bool Find(std::string_view key, const ILanguage* language, std::string& stringValue,
              std::string_view operation) const;
    [[nodiscard]] PropertyTree::TreePtr TranslationsTree() const;
    [[nodiscard]] PropertyTree::TreePtr LanguageTree(const ILanguage& language) const;

    std::shared_ptr<Config::Config> config;  // shared: translations are read from its live tree
    std::shared_ptr<LocalizationConfigNode> configNode;
    std::vector<std::shared_ptr<ILanguage>> languagesCache;
};

}  // namespace Halvern::Localization::Configuration
