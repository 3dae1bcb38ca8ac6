/*
 * Checks how the tracking addresses are read from the framework's configuration, once with the
 * node present and once without it. Each case installs the fake framework first, because the read
 * takes no argument and finds the configuration through it.
 */
#include "monetization/publisher_sdk/TrackingSettings.h"

#include <memory>

#include <gtest/gtest.h>

#include "monetization/publisher_sdk/LxSDK.h"
#include "servers/LoopbackServer.h"
#include "tests/monetization/publisher_sdk/TrackingConfig.h"
#include "tests/support/FakeSdkFramework.h"
#include "tests/support/TestEngine.h"

namespace {

using Lx::TrackingSettings;

TEST(TrackingSettingsTest, ReadsTheNodeOfTheConfigurationTheSdkReaches)
{
    Engine::TestEngine engine;
    Servers::LoopbackServer server;
    const auto framework = Lx::FakeSdkFramework::Install();
    // Assigned after the installation and before the read, which must pick up the configuration
    // now in place.
    framework->configuration = LxTests::TrackingConfig(server);
    const TrackingSettings settings = TrackingSettings::Read();
    EXPECT_EQ(settings.impressionServerUrl, server.BaseUrl() + "/");
    EXPECT_EQ(settings.connectivityProbeUrl, server.BaseUrl() + "/probe");
}

TEST(TrackingSettingsTest, WithoutTheNodeOrAConfigurationNothingIsNamed)
{
    Engine::TestEngine engine;
    const auto framework = Lx::FakeSdkFramework::Install();
    // No configuration has been assigned at this point; the read must still return, with both
    // addresses empty.
    TrackingSettings settings = TrackingSettings::Read();
    EXPECT_EQ(settings.impressionServerUrl, "");
    EXPECT_EQ(settings.connectivityProbeUrl, "");

    // A configuration exists now but lacks the node, and the result must be the same.
    framework->configuration = std::make_shared<Halvern::Config::Config>();
    settings = TrackingSettings::Read();
    EXPECT_EQ(settings.impressionServerUrl, "");
    EXPECT_EQ(settings.connectivityProbeUrl, "");
}

}  // namespace
