/*
 * Checks that starting an activity on the desktop leaves exactly one log line, which holds the
 * action's name unchanged, and needs no frame to do so.
 */
#include "device/android/DesktopCurrentActivity.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

TEST(DesktopCurrentActivity, OnlyLogsTheActivityItCannotStart)
{
    Engine::TestEngine engine;
    Device::Android::DesktopCurrentActivity().StartActivity("android.settings.WIFI_SETTINGS");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              std::vector<std::string>{"StartActivity android.settings.WIFI_SETTINGS"});
}

}  // namespace
