/*
 * Checks how typed game parameters take their values from remote configuration, and how the
 * shipped records load. A manager is given records holding defaults, wakes in the next frame and
 * reads each record's key; a key that is present settles its record, while a missing one is asked
 * for again each second. Tests that need remote values start the framework and call
 * RemoteConfigManager::Init before creating the manager. GetConfig is static and serves the
 * records of the manager in the scene. The later suites call LoadRecords directly, first on the
 * shipped content and then on malformed JSON.
 */
#include "game/foundation/parameters/RemoteParameterManager.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using Game::RemoteParameterManager;
using GameTests::StudioFramework;
using Record = RemoteParameterManager::RemoteParamterConfig;
using Type = RemoteParameterManager::ConfigType;
using Values = std::map<std::string, std::string>;

// Frames of 0.125 s: whole seconds of them are exact, so no rounding decides when a retry is due.
constexpr double kFrame = 0.125;

// A record fed from the key of its own id.
Record Keyed(const std::string& id, Type type)
{
    Record record;
    record.id = record.firebaseId = id;
    record.configType = type;
    return record;
}

// Like the three builders below, sets only the value field that belongs to its type; the record's
// other value fields keep their defaults.
Record Bool(const std::string& id, bool value)
{
    Record record = Keyed(id, Type::BOOL);
    record.boolValue = value;
    return record;
}

Record Float(const std::string& id, float value)
{
    Record record = Keyed(id, Type::FLOAT);
    record.floatValue = value;
    return record;
}

Record Int(const std::string& id, int value)
{
    Record record = Keyed(id, Type::INT);
    record.intValue = value;
    return record;
}

Record Text(const std::string& id, const std::string& value)
{
    Record record = Keyed(id, Type::STRING);
    record.stringValue = value;
    return record;
}

class RemoteParameterManagerTest : public testing::Test {
protected:
    // Put a manager with these records into the scene; it wakes in the next frame.
    RemoteParameterManager& CreateManager(std::vector<Record> records)
    {
        // The records are assigned between AddComponent and Step because the manager wakes in that
        // frame and reads the remote values for what it then holds. Those first reads therefore
        // happen before any ReadsDuring count begins.
        auto& manager = framework.Engine().CreateObject("RemoteParameters").AddComponent<RemoteParameterManager>();
        manager.remoteParameters = std::move(records);
        framework.Engine().Step(kFrame);
        return manager;
    }

    // Run `seconds` of frames and return how many reads of remote values they made.
    int ReadsDuring(double seconds)
    {
        // The counter runs for the framework's whole life, so only the difference belongs to this
        // span. Three seconds are 3.0 / 0.125, or 24 frames.
        const int before = framework.RemoteValueReads();
        framework.Engine().StepFrames(static_cast<int>(seconds / kFrame), kFrame);
        return framework.RemoteValueReads() - before;
    }

    StudioFramework framework;
};

TEST_F(RemoteParameterManagerTest, TakesEveryRemoteValueAtOnceWhenRemoteConfigurationIsReady)
{
    ASSERT_TRUE(framework.StartWithRemoteValues(
        {{"useWheelSpin", "false"}, {"maxGenerosity", "0.5"}, {"minimumLevelRealisticAI", "8"}, {"motto", "x"}}));
    RemoteConfigManager::Init();
    // Each default differs from its remote value, so a record left untouched would fail its check
    // below.
    CreateManager({Bool("useWheelSpin", true), Float("maxGenerosity", 0.85f), Int("minimumLevelRealisticAI", 5),
                   Text("motto", "")});
    EXPECT_FALSE(RemoteParameterManager::GetConfig("useWheelSpin").boolValue);
    EXPECT_EQ(RemoteParameterManager::GetConfig("maxGenerosity").floatValue, 0.5f);
    EXPECT_EQ(RemoteParameterManager::GetConfig("minimumLevelRealisticAI").intValue, 8);
    EXPECT_EQ(RemoteParameterManager::GetConfig("motto").stringValue, "x");
    EXPECT_EQ(ReadsDuring(3.0), 0);  // every key was present: nothing asks again
}

TEST_F(RemoteParameterManagerTest, TakesTheRemoteValuesWhenRemoteConfigurationIsFetchedLater)
{
    // Initialization takes four frames while the manager wakes after one, so its first read comes
    // too early and the value has to arrive through a later retry.
    framework.remoteConfig->initializeDelayFrames = 4;
    framework.remoteConfig->fetchAnswer = Values{{"useWheelSpin", "false"}};
    ASSERT_TRUE(framework.Start());
    RemoteConfigManager::Init();
    CreateManager({Bool("useWheelSpin", true)});
    // Until the fetch is in, callers get the record's default.
    EXPECT_TRUE(RemoteParameterManager::GetConfig("useWheelSpin").boolValue);
    ASSERT_TRUE(framework.Engine().RunUntil([] { return !RemoteParameterManager::GetConfig("useWheelSpin").boolValue; },
                                            3.0, kFrame));
}

TEST_F(RemoteParameterManagerTest, AsksAgainEverySecondForAMissingKeyAlone)
{
    ASSERT_TRUE(framework.StartWithRemoteValues({{"useWheelSpin", "false"}}));
    RemoteConfigManager::Init();
    CreateManager({Bool("useWheelSpin", true), Bool("useDailyRewards", true), Float("cardValueFactor", 1.0f)});
    framework.Engine().Step(kFrame / 2);  // off the whole seconds, so each second below holds one retry
    EXPECT_TRUE(RemoteParameterManager::GetConfig("useDailyRewards").boolValue);
    // Four seconds hold four retries, and each reads the two missing keys: 4 times 2 is 8. The key
    // that was found adds nothing.
    EXPECT_EQ(ReadsDuring(4.0), 8);  // the two missing keys, once a second each

    // The refetch supplies one of the missing keys and also changes the one already taken, to show
    // that a settled record does not follow later changes.
    ASSERT_TRUE(framework.Refetch({{"useWheelSpin", "true"}, {"useDailyRewards", "false"}}));
    // Eight frames of 0.125 s make one second, enough for exactly one retry to pick up the new
    // key.
    framework.Engine().StepFrames(8, kFrame);
    EXPECT_FALSE(RemoteParameterManager::GetConfig("useDailyRewards").boolValue);
    EXPECT_FALSE(RemoteParameterManager::GetConfig("useWheelSpin").boolValue);  // found once: never read again
    EXPECT_EQ(ReadsDuring(4.0), 4);                                             // cardValueFactor alone
    EXPECT_EQ(RemoteParameterManager::GetConfig("cardValueFactor").floatValue, 1.0f);
}

// A present remote text that gives no usable number: the default stays, no retry follows, and a number the game
// cannot use is named in a warning.
struct UnusableCase {
    const char* name;
    Record record;
    const char* remoteText;
    const char* warning;  // nullptr: none
};

// Joins the manager fixture with the table of cases, so each row runs against its own fresh
// framework.
class RemoteParameterUnusableValue : public RemoteParameterManagerTest,
                                     public testing::WithParamInterface<UnusableCase> {};

TEST_P(RemoteParameterUnusableValue, KeepsTheDefaultAndAsksNoMore)
{
    const UnusableCase& row = GetParam();
    // The remote value is stored under the record's own key, so the key counts as present and only
    // its text is unusable.
    ASSERT_TRUE(framework.StartWithRemoteValues({{row.record.firebaseId, row.remoteText}}));
    RemoteConfigManager::Init();
    CreateManager({row.record});
    const Record& record = RemoteParameterManager::GetConfig(row.record.id);
    // Both number fields are compared whatever the record's type, so a value written into the
    // wrong field would show as well.
    EXPECT_EQ(record.intValue, row.record.intValue);
    EXPECT_EQ(record.floatValue, row.record.floatValue);
    // A retry depends on the key being absent, not on its text being usable; otherwise a bad
    // remote value would be read again each second.
    EXPECT_EQ(ReadsDuring(3.0), 0);
    const std::vector<std::string> warnings = framework.Engine().Log().Messages(Engine::LogType::Warning);
    EXPECT_EQ(warnings, row.warning != nullptr ? std::vector<std::string>{row.warning} : std::vector<std::string>{});
}

// Text that does not parse keeps the default without a warning, while a number that parses but is
// negative or not finite is named in one. 6.5 is not cut down to 6 for an int, and 1,5 is taken
// neither as 1.5 nor as 15. 1e39 exceeds the largest float, about 3.4e38, and so counts as not
// finite. The warning quotes the remote text as it was written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteParameterUnusableValue,
    testing::Values(
        UnusableCase{"IntWords", Int("minimumLevelRealisticAI", 5), "abc", nullptr},
        UnusableCase{"IntWithFraction", Int("minimumLevelRealisticAI", 5), "6.5", nullptr},
        UnusableCase{"IntNegative", Int("minimumLevelRealisticAI", 5), "-2",
                     "Remote parameter minimumLevelRealisticAI keeps its value: the remote value -2 is negative."},
        UnusableCase{"FloatNegativeOne", Float("maxGenerosity", 0.85f), "-1",
                     "Remote parameter maxGenerosity keeps its value: the remote value -1 is negative."},
        UnusableCase{"FloatNegativeFraction", Float("cardValueFactor", 1.0f), "-0.5",
                     "Remote parameter cardValueFactor keeps its value: the remote value -0.5 is negative."},
        UnusableCase{"FloatNaN", Float("maxGenerosity", 0.85f), "NaN",
                     "Remote parameter maxGenerosity keeps its value: the remote value NaN is not a finite number."},
        UnusableCase{"FloatInfinity", Float("maxGenerosity", 0.85f), "-Infinity",
                     "Remote parameter maxGenerosity keeps its value: the remote value -Infinity is not a finite "
                     "number."},
        UnusableCase{"FloatBeyondRange", Float("cardValueFactor", 1.0f), "1e39",
                     "Remote parameter cardValueFactor keeps its value: the remote value 1e39 is not a finite number."},
        UnusableCase{"FloatCommaDecimal", Float("cardValueFactor", 1.0f), "1,5", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteParameterManagerTest, AnUnknownIdGivesTheNeutralRecordWithOneErrorLine)
{
    // Asked before any manager exists, this logs the first error and returns the same neutral
    // record that an unknown id gets later. Callers always receive a valid reference, so a
    // mistyped id shows only in the log.
    const Record& noManager = RemoteParameterManager::GetConfig("useWheelSpin");
    CreateManager({Text("motto", "keep"), Bool("useWheelSpin", true)});
    // Ids are case sensitive: the manager holds useWheelSpin, and the capital U makes this a
    // different, unknown id.
    const Record& unknown = RemoteParameterManager::GetConfig("UseWheelSpin");
    EXPECT_EQ(&unknown, &noManager);  // one shared record
    EXPECT_EQ(unknown.id, "");
    EXPECT_EQ(unknown.stringValue, "");
    EXPECT_FALSE(unknown.boolValue);
    EXPECT_EQ(unknown.intValue, 0);
    EXPECT_EQ(unknown.floatValue, 0.0f);
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Could not find a remote parameter with ID: useWheelSpin",
                                        "Could not find a remote parameter with ID: UseWheelSpin"}));
}

TEST_F(RemoteParameterManagerTest, RetriesStopWithTheManager)
{
    ASSERT_TRUE(framework.StartWithRemoteValues({}));
    RemoteConfigManager::Init();
    RemoteParameterManager& manager = CreateManager({Bool("useWheelSpin", true)});
    // The one missing key is read once a second, which proves that retries are running before the
    // manager is destroyed. Without this count, the zero below could also mean that they never
    // started.
    EXPECT_EQ(ReadsDuring(2.0), 2);
    Engine::Destroy(manager.gameObject());
    EXPECT_EQ(ReadsDuring(3.0), 0);
}

// The records the game ships, with their decided defaults.
struct ShippedCase {
    const char* id;
    Type type;
    float number;  // the bool (0 or 1), float or int default
};

class ShippedRemoteParameters : public testing::TestWithParam<ShippedCase> {
protected:
    // Declared before the records so that the engine is up while they load, and errors logged
    // during loading reach the check at the end of the test.
    Engine::TestEngine engine;
    std::vector<Record> records = RemoteParameterManager::LoadRecords();
};

TEST_P(ShippedRemoteParameters, HaveExactlyOneRecordOfItsTypeFedFromTheKeyOfTheSameName)
{
    const ShippedCase& row = GetParam();
    // Collects all matches instead of stopping at the first, so a duplicated id fails too.
    std::vector<const Record*> matching;
    for (const Record& record : records) {
        if (record.id == row.id) matching.push_back(&record);
    }
    ASSERT_EQ(matching.size(), 1u);
    const Record& record = *matching.front();
    EXPECT_EQ(record.firebaseId, row.id);
    EXPECT_EQ(record.configType, row.type);
    // The type check above decides which of these three applies; number carries a bool as 0 or 1
    // and an int as a whole float.
    if (row.type == Type::BOOL) EXPECT_EQ(record.boolValue, row.number != 0);
    if (row.type == Type::FLOAT) EXPECT_EQ(record.floatValue, row.number);
    if (row.type == Type::INT) EXPECT_EQ(record.intValue, static_cast<int>(row.number));
    // The table has 24 rows with distinct ids, and each must match exactly one record, so this
    // total rules out a shipped record that the table does not list. A new record needs both a row
    // and a higher count here.
    EXPECT_EQ(records.size(), 24u);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

// The ids double as test names, which GoogleTest requires to be unique and made of letters, digits
// or underscores. They must match the shipped spelling exactly, including the lower-case letters
// in isAlternativecards and uselevelProgressionMode.
INSTANTIATE_TEST_SUITE_P(
    Content, ShippedRemoteParameters,
    testing::Values(
        ShippedCase{"useFakeMultiplayer", Type::BOOL, 1}, ShippedCase{"allowCardZooming", Type::BOOL, 1},
        ShippedCase{"isAlternativecards", Type::BOOL, 0}, ShippedCase{"uselevelProgressionMode", Type::BOOL, 0},
        ShippedCase{"useCardProgression", Type::BOOL, 1}, ShippedCase{"cardValueFactor", Type::FLOAT, 1.0f},
        ShippedCase{"useConsistentProgression", Type::BOOL, 0}, ShippedCase{"goldCardIAPOnly", Type::BOOL, 1},
        ShippedCase{"useVIPOffer", Type::BOOL, 1}, ShippedCase{"useDoubleShinyChance", Type::BOOL, 1},
        ShippedCase{"usePackOpenTryAgain", Type::BOOL, 1}, ShippedCase{"useVIPCardScratch", Type::BOOL, 0},
        ShippedCase{"useAchievements", Type::BOOL, 1}, ShippedCase{"useHarderAI", Type::BOOL, 1},
        ShippedCase{"useRealisticAI", Type::BOOL, 0}, ShippedCase{"minimumLevelRealisticAI", Type::INT, 5},
        ShippedCase{"maxGenerosity", Type::FLOAT, 0.85f}, ShippedCase{"useAlternativeEndScreen", Type::BOOL, 0},
        ShippedCase{"useTimerMultiplier", Type::BOOL, 1}, ShippedCase{"useTradingSkipButton", Type::BOOL, 1},
        ShippedCase{"useTradingValueCounter", Type::BOOL, 1}, ShippedCase{"useWheelSpin", Type::BOOL, 1},
        ShippedCase{"useCardBackShop", Type::BOOL, 1}, ShippedCase{"useDailyRewards", Type::BOOL, 1}),
    [](const auto& info) { return std::string(info.param.id); });

struct MalformedCase {
    const char* name;
    const char* text;  // nullptr: no resource at all
    // How many records must survive the load; a bad record is dropped alone, while a bad file
    // gives none.
    std::size_t records;
    const char* error;
};

class RemoteParameterRecords : public testing::TestWithParam<MalformedCase> {};

TEST_P(RemoteParameterRecords, MalformedContentIsLoggedAndLeftOut)
{
    const MalformedCase& row = GetParam();
    Engine::TestContent content;
    Engine::TestEngine engine;
    // Written before LoadRecords runs, since that call reads the resource. A row without text
    // writes nothing, which makes the resource missing.
    if (row.text != nullptr) content.Write("Game/remoteParameters.json", row.text);
    EXPECT_EQ(RemoteParameterManager::LoadRecords().size(), row.records);
    // Comparing the whole list demands exactly one error line per case, so a good record beside a
    // bad one must load without a message.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), std::vector<std::string>{row.error});
}

// Records are numbered from 0 in the messages. In NoId, record 0 is dropped and the record with id
// a remains, giving a count of 1. In ValueOfAnotherType, the first record has no intValue and
// still loads, so a missing value is allowed, while the text x in an int field drops the second. A
// single object instead of an array is refused as a whole, even though it has an id.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteParameterRecords,
    testing::Values(
        MalformedCase{"Missing", nullptr, 0, "Remote parameter records not found: Game/remoteParameters"},
        MalformedCase{"NotAnArray", R"({"id":"useWheelSpin"})", 0,
                      "Remote parameter records of Game/remoteParameters are not a JSON array."},
        MalformedCase{"NoId", R"([{"configType":"BOOL"},{"id":"a","configType":"INT","intValue":3}])", 1,
                      "Remote parameter record 0 of Game/remoteParameters skipped: it has no id."},
        MalformedCase{"UnknownType", R"([{"id":"a","configType":"DOUBLE"}])", 0,
                      "Remote parameter record 0 of Game/remoteParameters skipped: a has no configType of STRING, "
                      "FLOAT, BOOL or INT."},
        MalformedCase{"ValueOfAnotherType",
                      R"([{"id":"a","configType":"INT"},{"id":"b","configType":"INT","intValue":"x"}])", 1,
                      "Remote parameter record 1 of Game/remoteParameters skipped: b has a value that is not of its "
                      "field's type."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
