#include "device/DesktopSocialSdk.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "device/DesktopAnalytics.h"
#include "device/FakeSocialSdk.h"
#include "device/SocialSdk.h"
#include "engine/Application.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

std::string EventLog()
{
    const auto path =
        std::filesystem::path(Engine::Application::persistentDataPath()) / Device::DesktopAnalytics::kLogFileName;
    return std::filesystem::exists(path) ? Engine::Slurp(path) : std::string();
}

TEST(DesktopSocialSdk, AppendsAppEventsToTheAnalyticsLogOnceInitialized)
{
    Engine::TestEngine engine;
    Device::DesktopAnalytics analytics;
    Device::DesktopSocialSdk social;
    social.LogAppEvent("early");
    EXPECT_FALSE(social.IsInitialized());
    social.Init();
    EXPECT_TRUE(social.IsInitialized());
    analytics.LogEvent("First_Load");
    social.LogAppEvent("First_Load");
    EXPECT_EQ(EventLog(), "First_Load\napp_event First_Load\n");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"App event dropped before the social SDK was initialized: early"});
}

TEST(SocialSdk, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    std::shared_ptr<Device::FakeSocialSdk> fake = std::make_shared<Device::FakeSocialSdk>();
    {
        Engine::TestEngine engine;
        const auto desktop = Device::SocialSdk::Get();
        EXPECT_NE(std::dynamic_pointer_cast<Device::DesktopSocialSdk>(desktop), nullptr);
        EXPECT_EQ(Device::SocialSdk::Get(), desktop);
        Device::SocialSdk::Set(fake);
        EXPECT_EQ(Device::SocialSdk::Get(), fake);
    }
    Engine::TestEngine next;
    EXPECT_NE(Device::SocialSdk::Get(), fake);
    EXPECT_EQ(fake.use_count(), 1);
}

}  // namespace
