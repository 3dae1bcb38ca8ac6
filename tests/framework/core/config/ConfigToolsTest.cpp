/*
 * Checks how a JSON patch is merged into the built-in configuration, saved, undone and applied
 * again. A merge works with a pair: the patch and a counter-patch holding the values it replaced.
 * The next patch is merged only after the old counter-patch has been applied, so patches do not
 * pile up. The pair lives in two files, while preferences hold the patch's checksum and the build
 * hash; a launch uses the save only if both still fit. The fixture keeps one data folder per test,
 * so calling Launch again acts as a restart.
 */
#include "framework/core/config/ConfigTools.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/core/config/internal/PatchFiles.h"
#include "framework/core/json/Json.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/support/TempDir.h"

namespace CoreTests {
namespace {

using Engine::LogType;
using Halvern::Config::ConfigTools;
using Halvern::Config::internal::PatchFileStep;
using Halvern::Serialization::Json::Json;

// The untouched state: a test that reads "1" at a or "4" at b sees the built-in value and not a
// patched one.
constexpr const char* kBuiltIn = R"({"a":"1","b":"4","node":{"x":"7"}})";

std::string Value(const Halvern::PropertyTree& tree, const std::string& path)
{
    const auto property = tree.GetProperty(path);
    return property ? property->Value() : "<none>";
}

std::string Pref(std::string_view key)
{
    // A missing key reads as "<unset>", a text none of the tests expects, so it cannot pass for a
    // stored value.
    return Engine::PlayerPrefs::GetString(key, "<unset>");
}

/// A launch over a data folder that survives it, so a test can launch again as after a restart.
class ConfigToolsTest : public testing::Test {
protected:
    // Set before the first Launch, because a launch compares this hash with the one saved beside
    // the patch.
    ConfigToolsTest() { SetBuildHash("build-one"); }
    ~ConfigToolsTest() override
    {
        // The fault and the build hash are global, not part of the fixture: left in place they
        // would reach the tests that run later in the same process.
        Halvern::Config::internal::PatchFiles::SetFaultForTests({});
        SetBuildHash("");
    }

    void Launch(const std::string& config = kBuiltIn)
    {
        // Ends the old launch before the new one is built. With the assignment below alone, the
        // new launch would be constructed while the old one was still alive, and the old one's
        // teardown would come after it.
        launch.reset();
        Engine::TestEngineOptions options;
        options.filePreferences = true;
        options.dataFolder = data.Path();
        launch = std::make_unique<FrameworkLaunch>(config, options);
    }
    // Asks ConfigTools each time instead of keeping the object, so a check sees what the program
    // would load at that moment.
    std::shared_ptr<Halvern::Config::Config> Loaded() { return ConfigTools::LoadConfig(); }
    void Apply(const std::string& patch) { ConfigTools::ApplyPatch(*Loaded(), patch, true); }
    std::string SavedPatch() const { return launch->ReadPersistentFile(ConfigTools::kLastPatchFilename); }
    std::string SavedCounterPatch() const { return launch->ReadPersistentFile(ConfigTools::kLastCounterPatchFilename); }
    Engine::LogCapture& Log() { return launch->Engine().Log(); }

    // Declared before launch and so destroyed after it: the folder is still there while the last
    // launch shuts down.
    Engine::TempDir data;
    std::unique_ptr<FrameworkLaunch> launch;
};

// Patch one turns a from "1" to "2" and saves {"a":"1"} to undo it. Patch two first puts a back to
// "1", then turns b from "4" to "5", and its own pair replaces both files.
TEST_F(ConfigToolsTest, NewerPatchUndoesTheOlderOneAndOnlyTheLatestPairIsSaved)
{
    Launch();
    Apply(R"({"a":"2"})");
    EXPECT_EQ(Value(*Loaded(), "a"), "2");
    EXPECT_EQ(SavedPatch(), R"({"a":"2"})");
    EXPECT_EQ(SavedCounterPatch(), R"({"a":"1"})");
    EXPECT_EQ(Pref(ConfigTools::kLastPatchIdKey), ConfigTools::GetChecksum(R"({"a":"2"})"));
    EXPECT_EQ(Pref(ConfigTools::kPatchedConfigHashKey), "build-one");

    Apply(R"({"b":"5"})");
    EXPECT_EQ(Value(*Loaded(), "a"), "1");
    EXPECT_EQ(Value(*Loaded(), "b"), "5");
    EXPECT_EQ(SavedPatch(), R"({"b":"5"})");
    EXPECT_EQ(SavedCounterPatch(), R"({"b":"4"})");
}

// The built-in text has no c, so there is no old value to record and the counter-patch names the
// key with null. Applying that is what turns "x" into "null".
TEST_F(ConfigToolsTest, KeyTheConfigurationLacksIsUndoneToNull)
{
    Launch();
    Apply(R"({"c":"x"})");
    EXPECT_EQ(SavedCounterPatch(), R"({"c":null})");
    Apply(R"({"a":"3"})");
    EXPECT_EQ(Value(*Loaded(), "c"), "null");  // a patch never deletes: undoing leaves the text "null"
}

// The saved counter-patch is written JSON: it must name the keys the patch put in, even when the patch's text held
// ill-formed UTF-8, or the old patch could never be undone.
TEST_F(ConfigToolsTest, APatchWithAnIllFormedKeyIsUndoneByTheNextOne)
{
    const std::string repairedKey = "k\xEF\xBF\xBD";  // "k" and U+FFFD
    Launch();
    // The byte 0x80 cannot begin a UTF-8 sequence, so the key is stored with U+FFFD in its place.
    // The counter-patch has to name that repaired key, not the bytes of the patch.
    Apply("{\"k\x80\":\"v\"}");
    EXPECT_EQ(Value(*Loaded(), repairedKey), "v");
    EXPECT_EQ(SavedCounterPatch(), R"({"k\ufffd":null})");

    Apply(R"({"a":"2"})");
    EXPECT_EQ(Value(*Loaded(), repairedKey), "null");  // undone: a patch never deletes, it leaves the text "null"
    EXPECT_EQ(Loaded()->PropertyKeys(), (std::vector<std::string>{"a", "b", repairedKey}));

    Launch();  // a restart: the built-in configuration and the newer patch only
    EXPECT_EQ(Value(*Loaded(), repairedKey), "<none>");
    EXPECT_EQ(Value(*Loaded(), "a"), "2");
}

TEST_F(ConfigToolsTest, SavedPatchIsAppliedAgainOnRelaunchAndSamePatchIsNotSavedTwice)
{
    Launch();
    Apply(R"({"node":{"x":"8"}})");
    Launch();  // a restart: empty cache, files and preferences kept
    EXPECT_EQ(Value(*Loaded(), "node/x"), "8");
    // The write time shows whether the second Apply saved again. That Apply runs after the
    // restart, so the patch must be recognised from what was kept on disk, not from the memory of
    // the first launch.
    const auto written = std::filesystem::last_write_time(launch->PersistentFile(ConfigTools::kLastPatchFilename));
    Apply(R"({"node":{"x":"8"}})");
    EXPECT_TRUE(Log().Contains(LogType::Log, "New patch is identical to currently applied one"));
    EXPECT_EQ(std::filesystem::last_write_time(launch->PersistentFile(ConfigTools::kLastPatchFilename)), written);
}

// The patch was saved under "build-one". Once the hash differs, its counter-patch may no longer
// fit the built-in values, so the files and both preferences are cleared together.
TEST_F(ConfigToolsTest, NewBuildDiscardsTheSavedPatch)
{
    Launch();
    Apply(R"({"a":"2"})");
    SetBuildHash("build-two");
    Launch();
    EXPECT_EQ(Value(*Loaded(), "a"), "1");
    EXPECT_FALSE(std::filesystem::exists(launch->PersistentFile(ConfigTools::kLastPatchFilename)));
    EXPECT_FALSE(std::filesystem::exists(launch->PersistentFile(ConfigTools::kLastCounterPatchFilename)));
    EXPECT_EQ(Pref(ConfigTools::kLastPatchIdKey), "");
    EXPECT_EQ(Pref(ConfigTools::kPatchedConfigHashKey), "");
}

TEST_F(ConfigToolsTest, MissingCounterPatchRefusesTheMerge)
{
    Launch();
    Apply(R"({"a":"2"})");
    // Without the counter-patch nobody knows that a was "1", so the first patch cannot be undone.
    // The second is refused as a whole: neither b nor the saved patch changes.
    std::filesystem::remove(launch->PersistentFile(ConfigTools::kLastCounterPatchFilename));
    Apply(R"({"b":"5"})");
    EXPECT_TRUE(Log().Contains(
        LogType::Error, "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"));
    EXPECT_EQ(Value(*Loaded(), "b"), "4");
    EXPECT_EQ(SavedPatch(), R"({"a":"2"})");
}

TEST_F(ConfigToolsTest, InvalidPatchChangesNothing)
{
    Launch();
    Apply(R"({"a":"2"})");
    Apply(R"({"b":)");
    // rfind with position 0 gives 0 only if the message starts with this text; the exception
    // details after the line break are left unchecked.
    EXPECT_EQ(Log()
                  .Messages(LogType::Error)
                  .back()
                  .rfind("Unable to apply patch. Invalid json format. Details in exception:\n", 0),
              0u);
    EXPECT_EQ(Value(*Loaded(), "b"), "4");
    EXPECT_EQ(SavedPatch(), R"({"a":"2"})");
}

struct BadSaveCase {
    const char* name;
    std::string patchText;  // written to "lastPatch.json"
    bool matchingId;        // whether "Core_LastPatchId" is the text's digest
};

class SavedPatchDiscarded : public ConfigToolsTest, public testing::WithParamInterface<BadSaveCase> {};

TEST_P(SavedPatchDiscarded, BuiltInConfigurationIsUsedAndTheSaveIsCleared)
{
    Launch();
    Apply(R"({"a":"2"})");
    // Replaces the saved patch behind the back of ConfigTools. The temporary stream closes at the
    // end of the statement, so the text is on disk before the next Launch, and binary mode keeps
    // its bytes equal to those the checksum is taken from.
    std::ofstream(launch->PersistentFile(ConfigTools::kLastPatchFilename), std::ios::binary) << GetParam().patchText;
    // A matching id lets the text pass the checksum, so "Corrupt" fails at parsing. Otherwise the
    // id is still that of {"a":"2"}, and "IdMismatch" is dropped although its JSON is valid; if it
    // were used, a would read "3".
    if (GetParam().matchingId) {
        Engine::PlayerPrefs::SetString(ConfigTools::kLastPatchIdKey, ConfigTools::GetChecksum(GetParam().patchText));
        Engine::PlayerPrefs::Save();
    }
    Launch();
    EXPECT_EQ(Value(*Loaded(), "a"), "1");
    EXPECT_EQ(Log().Count(LogType::Error), 1u) << Log().Dump();
    EXPECT_FALSE(std::filesystem::exists(launch->PersistentFile(ConfigTools::kLastPatchFilename)));
    EXPECT_FALSE(std::filesystem::exists(launch->PersistentFile(ConfigTools::kLastCounterPatchFilename)));
    EXPECT_EQ(Pref(ConfigTools::kLastPatchIdKey), "");
    EXPECT_EQ(Pref(ConfigTools::kPatchedConfigHashKey), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SavedPatchDiscarded,
                         testing::Values(BadSaveCase{"Corrupt", R"({"a":"3",)", true},
                                         // a save cut off between its two renames
                                         BadSaveCase{"IdMismatch", R"({"a":"3"})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class FailedSave : public ConfigToolsTest, public testing::WithParamInterface<PatchFileStep> {};

TEST_P(FailedSave, KeepsThePreviousPairAndPreferencesButStillMerges)
{
    Launch();
    Apply(R"({"a":"2"})");
    const std::string previousId = Pref(ConfigTools::kLastPatchIdKey);
    const PatchFileStep failing = GetParam();
    // The step is captured by value because the hook stays installed until the fixture's
    // destructor, when the locals of this test are gone.
    Halvern::Config::internal::PatchFiles::SetFaultForTests([failing](PatchFileStep step) { return step == failing; });

    Apply(R"({"b":"5"})");
    EXPECT_TRUE(Log().Contains(LogType::Error, "Could not save patch on the disk because of I/O Exception"));
    EXPECT_EQ(Value(*Loaded(), "b"), "5");
    // The merge in memory goes through in spite of the failed save, and that includes undoing the
    // first patch.
    EXPECT_EQ(Value(*Loaded(), "a"), "1");
    // Whichever step fails, both files must still belong together. The new patch {"b":"5"} beside
    // the old counter-patch {"a":"1"} would leave b at "5" when the next patch arrives.
    EXPECT_EQ(SavedPatch(), R"({"a":"2"})");
    EXPECT_EQ(SavedCounterPatch(), R"({"a":"1"})");
    EXPECT_EQ(Pref(ConfigTools::kLastPatchIdKey), previousId);
    for (const char* leftover : {"lastPatch.json.tmp", "lastCounterPatch.json.tmp", "lastPatch.json.old"})
        EXPECT_FALSE(std::filesystem::exists(launch->PersistentFile(leftover))) << leftover;
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailedSave,
                         testing::Values(PatchFileStep::WritePatch, PatchFileStep::WriteCounterPatch,
                                         PatchFileStep::RenamePatch, PatchFileStep::RenameCounterPatch));

// The source decides which keys appear and the check trees supply the values, the first before the
// second. So a is "1" and not "2", b comes from the second tree, c and u are in neither and become
// null, and z is dropped because the source lacks it.
TEST(ThreeWayMerge, TakesTheShapeOfTheSourceAndSharesValues)
{
    const auto source = Json::GetPropertyTreeFromJson(R"({"a":"p","b":"p","c":"p","t":{"x":"p"},"u":{"y":"p"}})");
    const auto first = Json::GetPropertyTreeFromJson(R"({"a":"1","t":{"x":"1"}})");
    const auto second = Json::GetPropertyTreeFromJson(R"({"a":"2","b":"2","z":"2"})");
    const auto merged = ConfigTools::ThreeWayMerge(*source, first.get(), second.get());
    // Sub-trees are walked first, so a sub-tree found in neither check tree is the first value written.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*merged), R"({"u":null,"a":"1","b":"2","c":null,"t":{"x":"1"}})");
    EXPECT_EQ(merged->GetProperty("a"), first->GetProperty("a"));  // the same object, not a copy
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*ConfigTools::ThreeWayMerge(*source, nullptr, nullptr)),
              R"({"t":null,"u":null,"a":null,"b":null,"c":null})");
}

}  // namespace
}  // namespace CoreTests
