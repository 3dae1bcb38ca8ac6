/*
 * Checks config patching in a program with no build-hash type registered, where the config hash is
 * an empty string. Both tests register the core types before they build an engine. The second runs
 * two engines in turn over one data folder, so a patch saved under the first must be picked up by
 * the second.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

// This program never registers the generated build-hash type.

namespace {

using Halvern::Config::ConfigTools;

Engine::TestEngineOptions Relaunchable(const std::filesystem::path& folder)
{
    Engine::TestEngineOptions options;
    options.filePreferences = true;
    options.dataFolder = folder;
    return options;
}

TEST(WithoutBuildHash, HashIsEmptyAndTheBuiltInTextNeverMatches)
{
    Halvern::RegisterCoreTypes();
    Engine::TestEngine engine;
    EXPECT_EQ(ConfigTools::GetConfigHash(), "");
    ASSERT_TRUE(ConfigTools::LoadConfigText().has_value());
    // The text did load on the line before, so the false here comes from the empty hash and not
    // from missing text.
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
}

TEST(WithoutBuildHash, SavedPatchStillMatchesTheEmptyHashOfThisBuild)
{
    Halvern::RegisterCoreTypes();
    // Declared outside the inner block so that the folder outlives the first engine and is still
    // there for the second.
    Engine::TempDir data;
    {
        Engine::TestEngine engine(Relaunchable(data.Path()));
        ConfigTools::ApplyPatch(*ConfigTools::LoadConfig(), R"({"diagnostics":{"throwExceptions":false}})", true);
        // The fallback "<unset>" tells a stored empty hash from a key that was not written at all.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(ConfigTools::kPatchedConfigHashKey, "<unset>"), "");
    }
    Engine::TestEngine engine(Relaunchable(data.Path()));
    EXPECT_EQ(ConfigTools::LoadConfig()->GetProperty("diagnostics/throwExceptions")->Value(), "false");
}

}  // namespace
