/*
 * Checks how RemoteConfigManager turns remote text into typed values and when it counts as ready.
 * A parameter read yields a value and a found flag; before Init, or without a service, it yields
 * the caller's default and not found. Readiness comes with the start of the service, either inside
 * Init or later, and raises the fetched event once. Tests therefore connect their handlers before
 * they call Init.
 */
#include "game/foundation/studio/RemoteConfigManager.h"

#include <locale>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/core/Core.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "tests/game/foundation/StudioFramework.h"

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using GameTests::StudioFramework;
using Value = std::variant<std::string, float, int, bool>;

constexpr const char* kNoService =
    "RemoteConfigManager: no remote-configuration service is running; remote values stay at their defaults.";

// Visiting the default picks the GetParameter call for its type, so one table can hold text,
// float, int and bool rows. The answer goes back into the variant, whose comparison also checks
// the type held.
Value Read(const std::string& key, const Value& defaultValue, bool& found)
{
    return std::visit(
        [&](const auto& fallback) -> Value {
            const auto answer = RemoteConfigManager::GetParameter(key, fallback);
            found = answer.found;
            return answer.value;
        },
        defaultValue);
}

struct ParseCase {
    const char* name;
    std::optional<std::string> remoteText;  // none: the key is absent
    Value defaultValue;
    bool found;
    Value value;
};

class RemoteConfigManagerParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RemoteConfigManagerParse, ReadsTheTypedValueOrTheDefault)
{
    const ParseCase& row = GetParam();
    StudioFramework framework;
    // The unrelated entry keeps the remote set from being empty in the rows where the key is
    // absent.
    std::map<std::string, std::string> values{{"other", "1"}};
    if (row.remoteText) values["key"] = *row.remoteText;
    ASSERT_TRUE(framework.StartWithRemoteValues(values)) << framework.Engine().Log().Dump();
    // Starts as true so that the check below proves the read really cleared it.
    bool found = true;
    EXPECT_EQ(Read("key", row.defaultValue, found), row.defaultValue) << "before Init";
    EXPECT_FALSE(found);

    RemoteConfigManager::Init();
    ASSERT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
    EXPECT_EQ(Read("key", row.defaultValue, found), row.value);
    EXPECT_EQ(found, row.found);
}

// Found means that the key exists, not that its text could be parsed: "2147483648" is one too
// large for a 32-bit int, so the row expects found with the default 7. Likewise "1e39" lies beyond
// the float range of about 3.4e38 and gives 1.0. Defaults for unreadable text differ from what a
// lenient parser would return: "no" has the default true and "1" the default false.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigManagerParse,
    testing::Values(
        ParseCase{"BoolFalse", "false", true, true, false}, ParseCase{"BoolUpper", "TRUE", false, true, true},
        ParseCase{"BoolTrimmed", " False\t", true, true, false}, ParseCase{"BoolNo", "no", true, true, true},
        ParseCase{"BoolOne", "1", false, true, false}, ParseCase{"BoolAbsent", std::nullopt, true, false, true},
        ParseCase{"IntPlain", "42", 7, true, 42}, ParseCase{"IntSignedTrimmed", " +12\r\n", 7, true, 12},
        ParseCase{"IntNegative", "-3", 7, true, -3}, ParseCase{"IntWithFraction", "5.0", 7, true, 7},
        ParseCase{"IntBeyond32Bits", "2147483648", 7, true, 7}, ParseCase{"IntWords", "abc", 7, true, 7},
        ParseCase{"FloatFraction", "0.85", 1.0f, true, 0.85f}, ParseCase{"FloatExponent", "-2.5e1", 1.0f, true, -25.0f},
        ParseCase{"FloatCommaDecimal", "0,85", 1.0f, true, 1.0f}, ParseCase{"FloatNaN", "NaN", 1.0f, true, 1.0f},
        ParseCase{"FloatInfinity", "Infinity", 1.0f, true, 1.0f},
        ParseCase{"FloatBeyondRange", "1e39", 1.0f, true, 1.0f},
        ParseCase{"TextPresent", "1.2.3", std::string("none"), true, std::string("1.2.3")},
        ParseCase{"TextEmpty", "", std::string("none"), true, std::string("none")},
        ParseCase{"TextAbsent", std::nullopt, std::string("none"), false, std::string("none")}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns the C++ global locale into one that writes and reads "," as the decimal separator.
class CommaDecimalLocale {
public:
    // Installing the new locale returns the old one, which is kept for the destructor. The locale
    // object owns the facet and deletes it.
    CommaDecimalLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    // A copy would restore the old locale a second time, possibly too early, so copying is ruled
    // out.
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
    // Restoring here covers every way out of a test, including an early return from a failed
    // assertion.
    ~CommaDecimalLocale() { std::locale::global(previous); }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous;
};

TEST(RemoteConfigManager, ReadsFloatsInTheInvariantCultureWhateverTheLocale)
{
    StudioFramework framework;
    ASSERT_TRUE(framework.StartWithRemoteValues({{"maxGenerosity", "0.85"}}));
    RemoteConfigManager::Init();
    // Made after Init, so the parameter read itself runs under the comma locale. A parser that
    // followed the locale would not read "0.85" as a full number.
    CommaDecimalLocale comma;
    const auto answer = RemoteConfigManager::GetParameter("maxGenerosity", 1.0f);
    EXPECT_TRUE(answer.found);
    EXPECT_EQ(answer.value, 0.85f);
}

TEST(RemoteConfigManager, BecomesReadyOnTheServiceStartAndRaisesTheFetchedEventOnce)
{
    StudioFramework framework;
    // The delay makes Init run before the service has started, which is the late path this test is
    // about.
    framework.remoteConfig->initializeDelayFrames = 5;
    framework.remoteConfig->fetchAnswer = std::map<std::string, std::string>{{"video_active", "false"}};
    ASSERT_TRUE(framework.Start());
    const auto service = Halvern::Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>();
    // Guards the premise: had the service already started, the test would only repeat the
    // immediate case.
    ASSERT_FALSE(service->IsRemoteConfigInitialized());
    int fetched = 0;
    bool readyInHandler = false;
    // Connected before Init, since the event can be raised inside it. The handler notes the state
    // at that moment, because listeners may read parameters straight away.
    RemoteConfigManager::onRemoteConfigFetched().Connect([&] {
        ++fetched;
        readyInHandler = RemoteConfigManager::IsRemoteConfigReady();
    });
    RemoteConfigManager::Init();
    EXPECT_FALSE(RemoteConfigManager::IsRemoteConfigReady());
    // The remote entry is not available yet, so the read answers with the default and not found.
    EXPECT_FALSE(RemoteConfigManager::GetParameter("video_active", true).found);

    ASSERT_TRUE(framework.Engine().RunUntil([&] { return fetched > 0; }, 1.0));
    EXPECT_TRUE(readyInHandler);
    framework.remoteConfig->Initialize();  // the client reports its start again
    RemoteConfigManager::Init();
    framework.Engine().RunUntil([&] { return service->IsRemoteConfigLoaded(); }, 1.0);
    // Extra frames give a wrongly repeated event time to arrive before the count is checked.
    framework.Engine().StepFrames(10);
    EXPECT_EQ(fetched, 1);
    const auto videoActive = RemoteConfigManager::GetParameter("video_active", true);
    EXPECT_TRUE(videoActive.found);
    // The default passed was true, so false can only come from the fetched text.
    EXPECT_FALSE(videoActive.value);
}

TEST(RemoteConfigManager, ReadyAtInitWhenTheServiceHasStarted)
{
    StudioFramework framework;
    // An empty set of values is enough: readiness depends on the service having started, not on
    // there being entries.
    ASSERT_TRUE(framework.StartWithRemoteValues({}));
    int fetched = 0;
    RemoteConfigManager::onRemoteConfigFetched().Connect([&fetched] { ++fetched; });
    RemoteConfigManager::Init();
    // No frame is stepped after Init, so the event must have been raised during that call.
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
}

TEST(RemoteConfigManager, WithoutAServiceIsNeverReadyAndAnswersDefaults)
{
    StudioFramework framework;  // not started: no service runs
    RemoteConfigManager::Init();
    // Checked right after Init, which must log this error once.
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Error), std::vector<std::string>{kNoService});
    EXPECT_FALSE(RemoteConfigManager::IsRemoteConfigReady());
    const auto review = RemoteConfigManager::GetParameter("REVIEW_MODE", "");
    EXPECT_FALSE(review.found);
    EXPECT_EQ(review.value, "");
    // Reads still work without a service and give back the caller's number.
    EXPECT_EQ(RemoteConfigManager::GetParameter("INTERSTITIAL_AD_TIME_INTERVAL", 60).value, 60);
}

}  // namespace
