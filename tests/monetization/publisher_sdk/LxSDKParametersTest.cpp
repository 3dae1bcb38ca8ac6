/*
 * Checks how the facade reads its settings: the local property list, the remote configuration, and
 * the rule by which one key is answered from both. Each test but one builds an SdkWorld holding
 * the local settings and a fake framework, puts the fake remote configuration into some state,
 * then calls the static readers or starts the facade and inspects it. Order matters here: local
 * settings go in when the world is built, and the tester switch reacts to a load event only if the
 * facade was started first. The last cases replace the settings with whole documents, some of them
 * unusable.
 */
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "monetization/publisher_sdk/ConversionReporter.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PropertyList.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace {

using Engine::LogType;
using Lx::LxSDK;
using LxTests::SdkWorld;
using LxTests::Settings;

// One key read through the three readers, with the remote configuration in a given state.
struct ReadCase {
    const char* name;
    std::optional<std::string> local;   // none: the key is not in the local configuration
    std::optional<std::string> remote;  // none: the key is not in the remote configuration
    // While this is false, values already stored remotely are ignored: with "5" local and "30"
    // remote, the remote read gives "" and the combined read gives "5".
    bool remoteLoaded;
    std::string expectedLocal;
    std::string expectedRemote;
    std::string expectedParameter;
};

class LxSDKReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LxSDKReadTest, ReadsTheKeyFromTheRightPlace)
{
    const ReadCase& row = GetParam();
    Settings settings = LxTests::ShippedSettings();
    if (row.local)
        settings["BannerRefreshTime"] = *row.local;
    else
        settings.erase("BannerRefreshTime");
    // The local settings enter through the constructor, so the key has to be changed or erased
    // above this line.
    SdkWorld world(settings);
    if (row.remote) world.framework->remoteConfig->values["BannerRefreshTime"] = *row.remote;
    world.framework->remoteConfig->loaded = row.remoteLoaded;
    // No Start call comes first, because a local read starts the facade by itself.
    EXPECT_EQ(LxSDK::GetLocalParameter("BannerRefreshTime"), row.expectedLocal);
    EXPECT_EQ(LxSDK::GetRemoteParameter("BannerRefreshTime"), row.expectedRemote);
    EXPECT_EQ(LxSDK::GetParameter("BannerRefreshTime"), row.expectedParameter);
}

// An empty remote string counts as no answer, so "5" beats "" even after the load. A remote value
// needs no local counterpart ("12" alone gives "12"), and spaces survive every reader, so " 5 "
// must not be expected as "5".
INSTANTIATE_TEST_SUITE_P(
    Keys, LxSDKReadTest,
    testing::Values(ReadCase{"EmptyRemoteFallsBackToLocal", "5", "", true, "5", "", "5"},
                    ReadCase{"RemoteWins", "5", "30", true, "5", "30", "30"},
                    ReadCase{"RemoteBeforeItLoadedIsEmpty", "5", "30", false, "5", "", "5"},
                    ReadCase{"AbsentRemotelyFallsBackToLocal", "5", std::nullopt, true, "5", "", "5"},
                    ReadCase{"AbsentEverywhere", std::nullopt, std::nullopt, true, "", "", ""},
                    ReadCase{"RemoteOnly", std::nullopt, "12", true, "", "12", "12"},
                    ReadCase{"ComparedAsStoredNotTrimmed", " 5 ", std::nullopt, true, " 5 ", "", " 5 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LxSDKParameters, TheShippedConfigurationHoldsEverySettingAsText)
{
    Engine::TestEngine engine;  // reads the build's own content
    const std::optional<std::string> text = Engine::Resources::LoadText(LxSDK::kConfigurationAsset);
    ASSERT_TRUE(text.has_value());
    const std::optional<Lx::PropertyListDictionary> dictionary = Lx::PropertyList::ParseDictionary(*text);
    ASSERT_TRUE(dictionary.has_value());
    const Settings shipped = LxTests::ShippedSettings();
    // Equal sizes together with the lookup of every shipped key below mean that the asset has no
    // extra keys either.
    EXPECT_EQ(dictionary->size(), shipped.size());
    for (const auto& [key, value] : shipped) {
        // Asserted before the at() calls, which would throw on an absent key.
        ASSERT_EQ(dictionary->count(key), 1u) << key;
        // The value must be text, not a property list boolean or another type; std::get on the
        // next step would throw otherwise.
        ASSERT_TRUE(std::holds_alternative<std::string>(dictionary->at(key))) << key;
        const std::string& stored = std::get<std::string>(dictionary->at(key));
        // The keys of the SDKs are the build's settings; whatever they are, they are there.
        if (value.starts_with("fixture-")) {
            EXPECT_FALSE(stored.empty()) << key;
        } else {
            EXPECT_EQ(stored, value) << key;
        }
    }
}

TEST(LxSDKParameters, BeforeTheRemoteConfigurationLoadedEveryKeyGivesTheLocalValue)
{
    SdkWorld world;
    // The remote values are already there, but no load has been reported, so the loop of reads
    // below must not see them.
    for (const auto& [key, value] : LxTests::ShippedSettings())
        world.framework->remoteConfig->values[key] = "remote " + value;
    for (const auto& [key, value] : LxTests::ShippedSettings())
        EXPECT_EQ(LxSDK::GetParameter(key), value) << key;
    // The same values are now delivered as a load result, and from here on the remote text
    // replaces the local one.
    world.framework->remoteConfig->FireLoadSuccess(world.framework->remoteConfig->values);
    EXPECT_EQ(LxSDK::GetParameter("appId"), "remote com.drosk.Gildmoor");
}

TEST(LxSDKParameters, ReadingALocalValueStartsTheSdkOnce)
{
    SdkWorld world;
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 0);
    EXPECT_EQ(LxSDK::GetLocalParameter("appId"), "com.drosk.Gildmoor");
    // The second read finds the facade made by the first one, so the counts below stay at one.
    EXPECT_EQ(LxSDK::GetAppId(), "com.drosk.Gildmoor");
    EXPECT_EQ(SdkWorld::CountObjects("LxSDK"), 1);
    EXPECT_EQ(SdkWorld::CountObjects("InterstitialMechanism"), 1);
}

// The tester overlay's switch, "TRUE" locally, after the remote configuration's answer.
struct TesterCase {
    const char* name;
    std::optional<LxTests::Settings> fetched;  // none: the load failed
    bool requested;
};

class LxSDKTesterTest : public testing::TestWithParam<TesterCase> {};

TEST_P(LxSDKTesterTest, TheRemoteValueDecidesUnlessItIsEmpty)
{
    Settings settings = LxTests::ShippedSettings();
    settings["TESTER_GUI_ON"] = "TRUE";
    SdkWorld world(settings);
    // Started before the answer is fired, since the switch is decided when the load event reaches
    // a running facade.
    LxSDK* sdk = world.Start();
    ASSERT_NE(sdk, nullptr);
    if (GetParam().fetched) {
        world.framework->remoteConfig->FireLoadSuccess(*GetParam().fetched);
    } else {
        world.framework->remoteConfig->FireLoadFailure();
    }
    EXPECT_EQ(sdk->TesterGUIRequested(), GetParam().requested);
    // A request must also produce the overlay object, and a refusal must leave none behind.
    EXPECT_EQ(SdkWorld::CountObjects("TesterGUI"), GetParam().requested ? 1 : 0);
}

// The local value is "TRUE" in every row. A remote "true" is not empty, so it replaces the local
// value, and then fails because the comparison is exact. A failed load does not fall back to the
// local "TRUE" at all.
INSTANTIATE_TEST_SUITE_P(Answers, LxSDKTesterTest,
                         testing::Values(TesterCase{"RemoteFalseWins", Settings{{"TESTER_GUI_ON", "FALSE"}}, false},
                                         TesterCase{"EmptyRemoteKeepsTheLocalTrue", Settings{{"TESTER_GUI_ON", ""}},
                                                    true},
                                         TesterCase{"AbsentRemoteKeepsTheLocalTrue", Settings{}, true},
                                         TesterCase{"RemoteLowerCaseIsOff", Settings{{"TESTER_GUI_ON", "true"}}, false},
                                         TesterCase{"AFailedLoadSwitchesNothingOn", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LxSDKParameters, AConfigurationLoadedBeforeTheStartNeverSwitchesTheTesterOn)
{
    Settings settings = LxTests::ShippedSettings();
    settings["TESTER_GUI_ON"] = "TRUE";
    SdkWorld world(settings);
    // This load is reported while no facade exists to hear it, and the later start does not make
    // up for it.
    world.framework->remoteConfig->FireLoadSuccess({});
    LxSDK* sdk = world.Start();
    ASSERT_NE(sdk, nullptr);
    // A few frames are run so that a late switch-on would show up in the checks.
    world.engine.StepFrames(3);
    EXPECT_FALSE(sdk->TesterGUIRequested());
    EXPECT_EQ(SdkWorld::CountObjects("TesterGUI"), 0);
}

TEST(LxSDKParameters, BooleanTypedFlagsFailTheExactReadsAndPassTheUpperCasedOnes)
{
    auto world = SdkWorld::WithDocument(LxTests::Fixture("BooleanTyped.plist"));
    world->GrantAll();
    LxSDK* sdk = world->Start();
    ASSERT_NE(sdk, nullptr);
    // A boolean element is read as the text "True", which differs from "TRUE" in an exact
    // comparison but equals it once upper-cased. The rest of the test follows from this.
    EXPECT_EQ(LxSDK::GetLocalParameter("wait_for_deeplink"), "True");
    // "Lx_MidCore" is upper-cased before the comparison: on.
    EXPECT_NE(dynamic_cast<Lx::MidCoreConversionReporter*>(sdk->Reporter()), nullptr);
    // "wait_for_deeplink" is compared exactly: off, so the first launch neither waits on a timer nor for the
    // conversion answer, which never comes here.
    ASSERT_NE(world->Attribution(), nullptr);
    // Two frames are enough only because the wait is off; with it on, a first launch would still
    // be waiting.
    world->engine.StepFrames(2);
    EXPECT_TRUE(LxSDK::initializationComplete());
    // "LxSDK_SHOW_IDFA_POPUP" is upper-cased too: <false/> suppresses the prompt.
    LxSDK::SetReviewMode(true);
    EXPECT_TRUE(world->framework->consent->askings.empty());
}

// A local configuration that cannot be used: every local read is empty and the start says so once.
struct UnusableCase {
    const char* name;
    std::optional<std::string> document;  // none: no asset
};

class LxSDKUnusableConfigurationTest : public testing::TestWithParam<UnusableCase> {};

TEST_P(LxSDKUnusableConfigurationTest, LeavesNoConfigurationAndEveryLocalReadEmpty)
{
    auto world = SdkWorld::WithDocument(GetParam().document);
    world->GrantAll();
    LxSDK* sdk = world->Start();
    ASSERT_NE(sdk, nullptr);
    // The facade object itself still exists; only its configuration is absent.
    EXPECT_FALSE(sdk->Configuration().has_value());
    for (const auto& [key, value] : LxTests::ShippedSettings())
        EXPECT_EQ(LxSDK::GetLocalParameter(key), "") << key;
    // The whole list of errors is compared, so a second message, or the same one repeated, fails
    // the test.
    EXPECT_EQ(world->engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"LxSDK :: The local configuration \"Android/AndroidConfiguration\" is missing "
                                       "or cannot be read; attribution, the ads provider and the social SDK stay "
                                       "off."});
    // Frames are run with every consent granted, so it is the unusable configuration and not a
    // missing consent that keeps the providers away.
    world->engine.StepFrames(3);
    EXPECT_EQ(world->Attribution(), nullptr);
    EXPECT_EQ(world->social->initCalls, 0);
}

// The three documents fail at different points: no asset at all, text that does not parse, and a
// root that is an array instead of a dictionary. The result must be the same for each.
INSTANTIATE_TEST_SUITE_P(Documents, LxSDKUnusableConfigurationTest,
                         testing::Values(UnusableCase{"MissingAsset", std::nullopt},
                                         UnusableCase{"BrokenXml", LxTests::Fixture("Broken.plist")},
                                         UnusableCase{"ArrayRoot", LxTests::Fixture("ArrayRoot.plist")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
