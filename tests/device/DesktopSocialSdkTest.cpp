/*
 * Checks the desktop social SDK, which appends app events and purchases to the log file that
 * desktop analytics also writes. Starting without settings takes effect at once, while starting
 * with settings completes on the next frame through a callback. Events and purchases that come
 * before the start are dropped with a warning, so the tests read two places: EventLog for what was
 * written and the engine's log for what was refused or announced. The last test covers the shared
 * instance behind SocialSdk, whose lifetime is tied to the engine.
 */
#include "device/DesktopSocialSdk.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DesktopAnalytics.h"
#include "device/FakeSocialSdk.h"
#include "device/SocialSdk.h"
#include "engine/Application.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;

// A log that was never created reads as empty text, so a test sees a plain mismatch instead of a
// failed read.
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
    // Both write the same name to the same file. The "app_event" prefix tells the social line from
    // the analytics line, and the lines keep the order of the calls.
    analytics.LogEvent("First_Load");
    social.LogAppEvent("First_Load");
    EXPECT_EQ(EventLog(), "First_Load\napp_event First_Load\n");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"App event dropped before the social SDK was initialized: early"});
}

TEST(DesktopSocialSdk, AStartWithSettingsCompletesOnTheNextFrameAndAnswersEveryCallOnceWithoutLoggingTheId)
{
    Engine::TestEngine engine;
    Device::DesktopSocialSdk social;
    int completions = 0;
    Device::SocialInitSettings settings;
    // A distinctive text, so that searching the whole log dump for it at the end is conclusive.
    settings.appId = "1234567890secret";
    settings.onInitComplete = [&] { ++completions; };
    social.Init(settings);
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(completions, 0);  // never inside the call
    engine.Step();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completions, 1);

    social.Init(settings);  // again, once started: answered the same way
    EXPECT_EQ(completions, 1);
    // More frames than one completion needs: the count must stop at 2, so neither start is
    // answered twice.
    engine.StepFrames(3);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(engine.Log().Messages(LogType::Log),
              (std::vector<std::string>{"Social SDK: Init, locale en_US", "Social SDK: Init, locale en_US"}));
    EXPECT_EQ(engine.Log().Dump().find("1234567890secret"), std::string::npos) << engine.Log().Dump();
}

TEST(DesktopSocialSdk, AStartThatWouldCompleteAfterTheSdkIsGoneIsDropped)
{
    Engine::TestEngine engine;
    // Lives outside the inner block because the callback holds a reference to it and the frames
    // run after the SDK is destroyed.
    int completions = 0;
    {
        Device::DesktopSocialSdk social;
        Device::SocialInitSettings settings;
        settings.onInitComplete = [&] { ++completions; };
        social.Init(settings);
    }
    engine.StepFrames(2);
    EXPECT_EQ(completions, 0);
}

TEST(DesktopSocialSdk, WritesValuesParametersAndPurchasesToTheAnalyticsLog)
{
    Engine::TestEngine engine;
    Device::DesktopSocialSdk social;
    // Comes before the start, so it must show up as a warning and leave no line in the event log.
    social.LogPurchase(0.5, "USD");
    social.Init();
    // The parameters are given as network, count but written as count, network: the JSON has its
    // keys in sorted order. 0.25 is exact in binary, so the float prints without extra digits.
    social.LogAppEvent("ad_revenue", 0.25F, {{"network", std::string("X")}, {"count", std::int64_t{2}}});
    // No value and no parameters leave both fields out of the line, rather than writing 0 or {}.
    social.LogAppEvent("plain", std::nullopt, {});
    social.LogPurchase(0.002, "USD", {{"ad_format", std::string("banner")}});
    social.LogPurchase(1.5, "EUR");
    EXPECT_EQ(EventLog(),
              "app_event ad_revenue 0.25 {\"count\":2,\"network\":\"X\"}\n"
              "app_event plain\n"
              "purchase 0.002 USD {\"ad_format\":\"banner\"}\n"
              "purchase 1.5 EUR\n");
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{"Purchase dropped before the social SDK was initialized: 0.5 USD"});
}

TEST(DesktopSocialSdk, KeepsAndLogsThePrivacySwitches)
{
    Engine::TestEngine engine;
    Device::DesktopSocialSdk social;
    // Unset differs from set to nothing: the options have no value here, but hold an empty list
    // after the call with {}.
    EXPECT_FALSE(social.DataProcessingOptions().has_value());
    EXPECT_FALSE(social.AdvertiserTrackingEnabled().has_value());
    social.SetDataProcessingOptions({"LDU"});
    social.SetDataProcessingOptions({});
    social.SetAdvertiserTrackingEnabled(false);
    EXPECT_EQ(social.DataProcessingOptions(), std::vector<std::string>{});
    EXPECT_EQ(social.AdvertiserTrackingEnabled(), false);
    // The replaced options are still in the log, since each call writes its own line.
    EXPECT_EQ(engine.Log().Messages(LogType::Log),
              (std::vector<std::string>{"Social SDK: SetDataProcessingOptions [\"LDU\"]",
                                        "Social SDK: SetDataProcessingOptions []",
                                        "Social SDK: SetAdvertiserTrackingEnabled False"}));
}

TEST(SocialSdk, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    // Created outside the engine's block so that it survives the engine. A use count of 1 at the
    // end then proves that the shared holder let go of it.
    std::shared_ptr<Device::FakeSocialSdk> fake = std::make_shared<Device::FakeSocialSdk>();
    {
        Engine::TestEngine engine;
        const auto desktop = Device::SocialSdk::Get();
        EXPECT_NE(std::dynamic_pointer_cast<Device::DesktopSocialSdk>(desktop), nullptr);
        // A second request returns the same object, so state such as the start is shared between
        // callers.
        EXPECT_EQ(Device::SocialSdk::Get(), desktop);
        Device::SocialSdk::Set(fake);
        EXPECT_EQ(Device::SocialSdk::Get(), fake);
    }
    Engine::TestEngine next;
    EXPECT_NE(Device::SocialSdk::Get(), fake);
    EXPECT_EQ(fake.use_count(), 1);
}

}  // namespace
