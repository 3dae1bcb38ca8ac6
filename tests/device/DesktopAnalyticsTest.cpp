/*
 * Checks the desktop analytics and crash-reporting classes. Analytics events end up in a log file
 * under the persistent data path, which the tests read back whole, while crash keys are read from
 * the object itself. Both tests turn a switch off midway and expect what follows to leave no
 * trace.
 */
#include "device/DesktopAnalytics.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "device/DesktopCrashReporting.h"
#include "engine/Application.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

std::string EventLog()
{
    return Engine::Slurp(std::filesystem::path(Engine::Application::persistentDataPath()) /
                         Device::DesktopAnalytics::kLogFileName);
}

TEST(DesktopAnalytics, AppendsEachEventAsOneLineUntilConsentIsWithdrawn)
{
    Engine::TestEngine engine;
    Device::DesktopAnalytics analytics;
    analytics.Initialize();
    analytics.LogEvent("First_Load");
    analytics.LogEvent("ad_fail", {{"placement", std::string("shop \"main\"")}, {"tries", std::int64_t{2}}});
    analytics.SetConsent(false);
    analytics.LogEvent("dropped");
    // An event without parameters is just its name. Quotes inside a text value come back escaped,
    // and the integer 2 stays unquoted.
    EXPECT_EQ(EventLog(), "First_Load\nad_fail {\"placement\":\"shop \\\"main\\\"\",\"tries\":2}\n");
}

TEST(DesktopCrashReporting, KeepsReportDataWhileCollectionIsOn)
{
    Device::DesktopCrashReporting crash;
    crash.SetCustomKey("level", std::int64_t{3});
    crash.SetCustomKey("vip", true);
    crash.SetCrashlyticsCollectionEnabled(false);
    crash.SetCustomKey("ignored", std::string("x"));
    // Values are kept as text whatever their type, so the integer 3 reads back as "3".
    EXPECT_EQ(crash.CustomKeys(), (std::map<std::string, std::string>{{"level", "3"}, {"vip", "true"}}));
}

}  // namespace
