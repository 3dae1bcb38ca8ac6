/*
 * Builds the configuration from packaged JSON text, lays the saved patch over it and applies new
 * patches while the program runs. A load goes from text to tree to `Config`, then through the
 * saved patch, and the result is cached in one process-wide state. A permanent patch is stored as
 * two files, the patch and the counter-patch that undoes it, while the preferences hold the
 * patch's checksum and the hash of the build it was made for. `ApplyPatch` writes that pair before
 * it changes the live configuration, and the next load reads the patch back.
 */
#include "framework/core/config/ConfigTools.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/internal/ConfigLog.h"
#include "framework/core/config/internal/PatchFiles.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/json/JsonProperty.h"
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/utility/CompositeFormat.h"
#include "framework/core/utility/CryptographyUtility.h"

namespace Halvern::Config {

namespace {

using internal::PatchFiles;
using Serialization::Json::InvalidJsonFormatException;

constexpr std::string_view kConfigResourcePath = "Core/config";

struct State {
    std::shared_ptr<Config> lastLoadedConfig;
    bool isConfigFileUnchanged = false;
    bool resetOnShutdown = false;  // a reset is registered with the running engine
};

State& Tools()
{
    static State state;
    return state;
}

// One engine run is one launch: the cache does not outlive it.
void ResetWithEngine()
{
    State& state = Tools();
    // Without a running engine nothing is registered, and the next `LoadConfig` that builds a
    // configuration tries again.
    if (state.resetOnShutdown || !Engine::IsRunning()) return;
    state.resetOnShutdown = true;
    // Assigning a whole new `State` also clears `resetOnShutdown`, so a later engine run registers
    // its own reset.
    Engine::OnShutdown([] { Tools() = State(); });
}

// Files and preferences go together: an emptied id can no longer match in `ApplyPatch`, so the
// same patch can be applied afresh.
void ClearSavedPatch()
{
    PatchFiles::Delete(ConfigTools::kLastPatchFilename);
    PatchFiles::Delete(ConfigTools::kLastCounterPatchFilename);
    Engine::PlayerPrefs::SetString(ConfigTools::kPatchedConfigHashKey, "");
    Engine::PlayerPrefs::SetString(ConfigTools::kLastPatchIdKey, "");
    Engine::PlayerPrefs::Save();
}

// Merge the saved patch of this build into a freshly built configuration; drop another build's patch, and one
// that cannot be trusted.
void ReapplySavedPatch(Config& config)
{
    if (!PatchFiles::Exists(ConfigTools::kLastPatchFilename)) return;
    if (ConfigTools::GetConfigHash() != Engine::PlayerPrefs::GetString(ConfigTools::kPatchedConfigHashKey)) {
        ClearSavedPatch();  // made against another build's configuration
        return;
    }
    const std::optional<std::string> text = PatchFiles::Read(ConfigTools::kLastPatchFilename);
    std::shared_ptr<PropertyTree> patch;
    bool trusted = text.has_value() &&
                   ConfigTools::GetChecksum(*text) == Engine::PlayerPrefs::GetString(ConfigTools::kLastPatchIdKey);
    // An empty text with a matching id is not parsed: `patch` stays null, the built-in values
    // stand and the saved files are kept.
    if (trusted && !text->empty()) {
        try {
            patch = Serialization::Json::Json::GetPropertyTreeFromJson(*text);
        } catch (const InvalidJsonFormatException&) {
            trusted = false;
        }
    }
    if (!trusted) {
        HALVERN_CONFIG_LOG.Error(
            "Saved config patch cannot be read or does not match its id. It was discarded and the built-in config "
            "is used.");
        ClearSavedPatch();
        return;
    }
    if (patch) config.Update(*patch);
}

// A null tree stands for a branch that does not exist, which lets `ThreeWayMerge` descend where
// only one of its check trees has the key.
std::shared_ptr<PropertyTree> ChildTree(const PropertyTree* tree, const std::string& key)
{
    return tree != nullptr ? tree->PropertyTrees().Get(key) : nullptr;
}

PropertyTree::PropertyPtr ChildValue(const PropertyTree* tree, const std::string& key)
{
    return tree != nullptr ? tree->Properties().Get(key) : nullptr;
}

// Marks, in a counter-patch, a key that neither check tree held before the patch.
PropertyTree::PropertyPtr JsonNull()
{
    return std::make_shared<Serialization::Json::JsonProperty>("null", Serialization::Json::JsonObjectType::Null);
}

// Save the patch and its counter-patch, then the preferences; on failure keep the previous pair and preferences.
void SavePatch(const PropertyTree& counterPatch, const std::string& patchText, const std::string& patchId)
{
    const std::string counterText = Serialization::Json::Json::GetJsonFromPropertyTree(counterPatch);
    if (!PatchFiles::SavePair(ConfigTools::kLastPatchFilename, patchText, ConfigTools::kLastCounterPatchFilename,
                              counterText)) {
        HALVERN_CONFIG_LOG.Error("Could not save patch on the disk because of I/O Exception");
        return;
    }
    // The id follows the files. If the program stops in between, the next load finds a checksum
    // that does not match and discards the pair instead of merging it.
    Engine::PlayerPrefs::SetString(ConfigTools::kLastPatchIdKey, patchId);
    Engine::PlayerPrefs::SetString(ConfigTools::kPatchedConfigHashKey, ConfigTools::GetConfigHash());
    Engine::PlayerPrefs::Save();
}

}  // namespace

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload)
{
    // Build the program's logger first: its loader reads the configuration through this very function, and a
    // logger built halfway through a load would load (and cache) a second configuration.
    if (Log::IsCreated()) static_cast<void>(Log::CanDisplayLog(FilteredLogger::Severity::Info));
    State& state = Tools();
    // The logger start above may already have filled the cache through a nested call, and this
    // call then returns that same object.
    if (state.lastLoadedConfig && !forceReload) return state.lastLoadedConfig;
    std::shared_ptr<Config> config = LoadConfigFromText(LoadConfigText(false));
    // Reached only when loading succeeded, so a throw leaves the earlier configuration cached.
    // After a forced reload, holders of the earlier object keep it; only later callers get the new
    // one.
    Tools().lastLoadedConfig = config;
    ResetWithEngine();
    return config;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromText(const std::optional<std::string>& configText)
{
    // With no text the result is an empty configuration, and the saved patch is not merged into
    // it.
    if (!configText) return std::make_shared<Config>();
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = Serialization::Json::Json::GetPropertyTreeFromJson(*configText);
    } catch (const InvalidJsonFormatException&) {
        HALVERN_CONFIG_LOG.Error("Corrupted config file. Check config.json.");
        throw;
    }
    // The configuration shares the tree's values and sub-trees, so the local tree itself may go
    // when this function returns.
    auto config = std::make_shared<Config>(*tree);
    ReapplySavedPatch(*config);
    return config;
}

// Builds a separate configuration on each call and leaves the cached one alone, but reading the
// text still refreshes the flag behind `IsConfigFileUnchanged`.
std::shared_ptr<Config> ConfigTools::LoadConfigFromFile()
{
    return LoadConfigFromText(LoadConfigText(false));
}

void ConfigTools::ResetConfigCache()
{
    // Drops only the cache's own reference: current holders keep their object, and the unchanged
    // flag and shutdown registration stay.
    Tools().lastLoadedConfig.reset();
}

std::optional<std::string> ConfigTools::LoadConfigText(bool checkStreamingAssets)
{
    if (checkStreamingAssets) {
        const std::string& folder = Engine::Application::streamingAssetsPath();
        if (!folder.empty()) {
            // A fixed name under the package folder, never outside input.
            const std::filesystem::path path = std::filesystem::path(folder) / kRelativeConfigPath;
            std::error_code error;
            // The error-code overload reports a failed lookup as false instead of throwing, so the
            // search falls through to the packaged resource.
            if (std::filesystem::is_regular_file(path, error)) {
                std::ifstream in(path, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // An empty file counts as found here, unlike an empty resource below. This return
                // also skips the hash check, so the unchanged flag keeps its earlier value.
                if (in.is_open() && !in.bad()) return text;
            }
        }
    }
    std::optional<std::string> text = Engine::Resources::LoadText(kConfigResourcePath);
    if (!text || text->empty()) {
        HALVERN_CONFIG_LOG.Warning("Local config not found");
        return std::nullopt;
    }
    // Describes the packaged text before any patch, so a patched configuration can still count as
    // unchanged.
    Tools().isConfigFileUnchanged = ValidateHash(*text);
    return text;
}

// Replaces the patch in force rather than stacking on it: what the old patch changed and the new
// one does not mention goes back to its earlier value. When `permanent` is false only the live
// configuration changes, and the saved pair stays for the next load.
void ConfigTools::ApplyPatch(Config& config, const std::string& patchText, bool permanent)
{
    const std::string patchId = GetChecksum(patchText);
    const std::string lastPatchId = Engine::PlayerPrefs::GetString(kLastPatchIdKey);
    const bool patchSaved = PatchFiles::Exists(kLastPatchFilename);
    // The file must exist as well: an id left without its patch file does not stop the patch from
    // being applied.
    if (!lastPatchId.empty() && lastPatchId == patchId && patchSaved) {
        HALVERN_CONFIG_LOG.Info("New patch is identical to currently applied one");
        return;
    }
    // Both texts are parsed before anything is saved or merged, so malformed JSON in either leaves
    // the files and the configuration as they were.
    try {
        const std::shared_ptr<PropertyTree> patch = Serialization::Json::JsonParser::ParseJsonToPropertyTree(patchText);
        if (patchSaved && Engine::PlayerPrefs::GetString(kPatchedConfigHashKey) == GetConfigHash()) {
            // A patch of this build is in force: undo it and apply the new one in one merge.
            const std::optional<std::string> counterText = PatchFiles::Read(kLastCounterPatchFilename);
            if (!counterText || counterText->empty()) {
                HALVERN_CONFIG_LOG.Error(
                    "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
                return;
            }
            // Holds the values from before the old patch. Say the built-in speed is 5 and jump is
            // 1, and the old patch set them to 7 and 4: this tree holds 5 and 1.
            const std::shared_ptr<PropertyTree> oldCounterPatch =
                Serialization::Json::JsonParser::ParseJsonToPropertyTree(*counterText);
            if (permanent) {
                // The counter-patch shares the trees' value objects: it is written out before they change.
                SavePatch(*ThreeWayMerge(*patch, oldCounterPatch.get(), &config), patchText, patchId);
            }
            // New values win over restored ones. With a new patch of speed 9, the tree of speed 5
            // and jump 1 becomes speed 9 and jump 1. One update then carries both steps, so live
            // nodes never see the intermediate undo.
            oldCounterPatch->Update(*patch);
            config.Update(*oldCounterPatch);
        } else {
            // There is no old patch to undo, so the current values are the originals and the
            // configuration serves as both check trees.
            if (permanent) SavePatch(*ThreeWayMerge(*patch, &config, &config), patchText, patchId);
            config.Update(*patch);
        }
    } catch (const InvalidJsonFormatException& error) {
        HALVERN_CONFIG_LOG.Error(
            CompositeFormatOf("Unable to apply patch. Invalid json format. Details in exception:\n{0}", error.what())
                .Text());
    }
}

// Builds a counter-patch: the keys come from `source`, the values from `firstCheck` where it has
// them, else from `secondCheck`. Either check tree may be null.
std::shared_ptr<PropertyTree> ConfigTools::ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                                         const PropertyTree* secondCheck)
{
    auto result = std::make_shared<PropertyTree>();
    for (const auto& [key, tree] : source.PropertyTrees()) {
        const std::shared_ptr<PropertyTree> first = ChildTree(firstCheck, key);
        const std::shared_ptr<PropertyTree> second = ChildTree(secondCheck, key);
        if (!first && !second) {
            // A branch new to both trees becomes one null entry, not a sub-tree of nulls.
            result->AddProperty(key, JsonNull());
        } else {
            result->AddPropertyTree(key, ThreeWayMerge(*tree, first.get(), second.get()));
        }
    }
    for (const auto& [key, value] : source.Properties()) {
        // The order matters when replacing a patch: with 5 in the old counter-patch and 7 in the
        // patched configuration, 5 is kept. The other order would record the old patch's value as
        // the original.
        PropertyTree::PropertyPtr kept = ChildValue(firstCheck, key);
        if (!kept) kept = ChildValue(secondCheck, key);
        result->AddProperty(key, kept ? kept : JsonNull());
    }
    return result;
}

// Finds the hash by type name through reflection. A type or field that is not there, or a value
// that is not a string, gives an empty string instead of an error.
std::string ConfigTools::GetConfigHash()
{
    const TypeInfo* type = Utility::ReflectionUtility::GetType(kConfigHashTypeName);
    const FieldInfo* field = type != nullptr ? type->GetStaticField("HashValue") : nullptr;
    if (field == nullptr) return {};
    const Value value = field->GetStatic();
    const std::string* text = value.AsString();
    return text != nullptr ? *text : std::string();
}

bool ConfigTools::ValidateHash(std::string_view configText)
{
    return GetConfigHash() == GetChecksum(configText);
}

// Patch ids and the build's hash are both compared with this result. Another algorithm here would
// make ids already saved mismatch, and the next load would discard those patches.
std::string ConfigTools::GetChecksum(std::string_view text)
{
    return Utility::CryptographyUtility::MD5(text);
}

// Tells about the last resource text read; false before the first read and again after the
// engine's shutdown reset.
bool ConfigTools::IsConfigFileUnchanged()
{
    return Tools().isConfigFileUnchanged;
}

void ConfigTools::UseAsLoggerConfigSource()
{
    FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::SetConfigSource([]() -> std::shared_ptr<Config> {
        try {
            // Without a forced reload the logger reads the cached configuration when there is one,
            // the same object other callers get.
            return LoadConfig(false);
        } catch (const std::exception& error) {
            // The framework start reports the broken configuration; the logger keeps its built-in output.
            Engine::Debug::LogError(std::string("The logger cannot read the framework configuration: ") + error.what());
            return nullptr;
        }
    });
}

}  // namespace Halvern::Config
