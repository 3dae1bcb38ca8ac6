/*
 * Checks where AnalyticsManager sends an event. With the service running, events go to the
 * analytics client, and those without parameters also go to the social SDK once it is initialized.
 * Without the service the event is dropped and one error is logged.
 */
#include "game/foundation/studio/AnalyticsManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/game/foundation/StudioFramework.h"

namespace {

using DroskAnalytics::AnalyticsManager;
using GameTests::StudioFramework;

std::vector<std::string> Names(const Device::FakeAnalytics& analytics)
{
    std::vector<std::string> names;
    for (const auto& event : analytics.events)
        names.push_back(event.name);
    return names;
}

TEST(AnalyticsManager, SendsEventsWithoutParametersToTheSocialSdkOnlyOnceItIsInitialized)
{
    StudioFramework framework;
    // Keeps the social SDK uninitialized through the start, so "First_Load" must miss it and must
    // not be sent to it later.
    framework.social->readyOnInit = false;
    ASSERT_TRUE(framework.Start()) << framework.Engine().Log().Dump();
    AnalyticsManager::TrackEvent("First_Load");
    framework.social->initialized = true;
    AnalyticsManager::TrackEvent("level_completed");
    AnalyticsManager::TrackEvent("Bought_Pack_Tier_2",
                                 Halvern::Firebase::AnalyticsParameters{{"tier", std::int64_t{2}}});
    EXPECT_EQ(Names(*framework.analytics),
              (std::vector<std::string>{"First_Load", "level_completed", "Bought_Pack_Tier_2"}));
    EXPECT_EQ(framework.analytics->events.back().parameters,
              (Halvern::Firebase::AnalyticsParameters{{"tier", std::int64_t{2}}}));
    // "Bought_Pack_Tier_2" is absent although the SDK is ready by then, because it carries a
    // parameter.
    EXPECT_EQ(framework.social->events, std::vector<std::string>{"level_completed"});
}

TEST(AnalyticsManager, WithoutAServiceDropsTheEventWithOneError)
{
    StudioFramework framework;  // not started
    // With the SDK ready, the missing service is the only thing left that can stop the event.
    framework.social->initialized = true;
    AnalyticsManager::TrackEvent("First_Load");
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"AnalyticsManager: no analytics service is running; event dropped: First_Load"});
    EXPECT_TRUE(framework.social->events.empty());
}

}  // namespace
