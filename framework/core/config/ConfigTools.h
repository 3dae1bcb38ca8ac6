#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"

namespace Halvern::Config {

// Loading and patching the framework configuration
// ================================================
//
// The configuration ships as one JSON text, the resource "Core/config". A remote source may deliver a patch: a
// JSON object holding only changed values, merged into the running configuration. A permanent patch is saved in
// the persistent data folder ("lastPatch.json") with its counter-patch ("lastCounterPatch.json": the values the
// patched keys had before), so the next launch applies it again before any service starts, and a newer patch can
// first undo the older one: the configuration is always the built-in one plus the latest patch, never a pile.
//
// A saved patch belongs to the build it was made against. The build carries the MD5 of its configuration text
// (the generated type "Halvern.Data.Config.ConfigHash"); the preferences keep the hash in force when the patch
// was saved ("Core_PatchedConfigHash") and the patch's own digest ("Core_LastPatchId"). Another build's patch is
// dropped at load, and so is a saved patch that is unreadable or whose digest does not match its id (a save cut
// off by a crash). Both files are saved as a pair before the preferences change, so a failed save keeps the
// previous pair and preferences.

/// Loads the built-in configuration, re-applies the saved patch, and merges and saves remote patches.
///
/// Messages go to the framework log once the logger exists, to the engine console while it is being built (the
/// logger reads its settings from this configuration). The loaded configuration is cached until
/// `ResetConfigCache` or the engine's shutdown. Main thread.
class ConfigTools {
public:
    ConfigTools() = delete;

    static constexpr std::string_view kLastPatchFilename = "lastPatch.json";  ///< The saved patch's text.
    /// The saved patch's counter-patch, as JSON written from a tree.
    static constexpr std::string_view kLastCounterPatchFilename = "lastCounterPatch.json";
    /// Preference: the build hash in force when the saved patch was made; empty when none.
    static constexpr std::string_view kPatchedConfigHashKey = "Core_PatchedConfigHash";
    /// Preference: the MD5 of the saved patch's text; empty when none.
    static constexpr std::string_view kLastPatchIdKey = "Core_LastPatchId";
    /// The built-in configuration's file name; the resource is addressed without ".json".
    static constexpr std::string_view kRelativeConfigPath = "Core/config.json";
    /// The full name of the generated build-hash type.
    static constexpr std::string_view kConfigHashTypeName = "Halvern.Data.Config.ConfigHash";

    /* LOADING */

    /// Return the cached configuration; when there is none, or `forceReload`, read the built-in text, build the
    /// configuration (`LoadConfigFromText`) and cache it. Raises `InvalidJsonFormatException` for a corrupt
    /// built-in text (after logging "Corrupted config file. Check config.json.").
    static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    /// Return a configuration built from a text, with the saved patch of this build merged in; an empty
    /// configuration for no text. Raises `InvalidJsonFormatException` for a text that does not parse.
    static std::shared_ptr<Config> LoadConfigFromText(const std::optional<std::string>& configText);
    /// Return a configuration read from the built-in text, without touching the cache.
    static std::shared_ptr<Config> LoadConfigFromFile();
    /// Forget the cached configuration.
    static void ResetConfigCache();
    /// Return the built-in configuration text: with `checkStreamingAssets`, a readable "Core/config.json" in the
    /// streaming-assets folder (no hash check); else the resource "Core/config", whose digest is checked against
    /// the build hash. None, with the warning "Local config not found", when missing or empty.
    static std::optional<std::string> LoadConfigText(bool checkStreamingAssets = false);

    /* PATCHING */

    /// Merge a patch text into `config`; with `permanent`, save it and its counter-patch first (see the top of
    /// this header). Invalid JSON is logged and changes nothing; a failed save is logged and the merge still
    /// happens; a missing counter-patch of a patch in force refuses the merge.
    static void ApplyPatch(Config& config, const std::string& patchText, bool permanent);
    /// Return the counter-patch of `source`: a new tree with exactly the keys of `source`, whose values are the
    /// property objects (shared, not copied) of `firstCheck`, else of `secondCheck`, else JSON nulls. Either check
    /// tree may be null.
    [[nodiscard]] static std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& source,
                                                                     const PropertyTree* firstCheck,
                                                                     const PropertyTree* secondCheck);

    /* BUILD HASH */

    /// Return the build hash: the static text `HashValue` of the type "Halvern.Data.Config.ConfigHash", or empty
    /// when no such type is registered.
    [[nodiscard]] static std::string GetConfigHash();
    /// Return whether the build hash equals the MD5 of the text (ordinal comparison).
    [[nodiscard]] static bool ValidateHash(std::string_view configText);
    /// Return the MD5 of the text: 32 lower-case hexadecimal digits.
    [[nodiscard]] static std::string GetChecksum(std::string_view text);
    /// Return the result of the last hash check made while reading the built-in resource.
    [[nodiscard]] static bool IsConfigFileUnchanged();
    /// Same as `IsConfigFileUnchanged`.
    [[nodiscard]] static bool IsHashValid() { return IsConfigFileUnchanged(); }

    /* LOGGER */

    /// Point the logger configurator's loader at `LoadConfig`, so the program's logger takes its filters from the
    /// framework configuration. Call from the program's start-up point before anything logs; tests that keep the
    /// built-in output do not call it. A configuration that fails to load gives the logger none.
    static void UseAsLoggerConfigSource();
};

}  // namespace Halvern::Config
