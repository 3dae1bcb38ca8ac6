/*
 * Checks which package names the component looks up, in what order and when it stops looking. Each
 * test sets up a fake package manager, calls the component and then compares the queries the fake
 * has logged.
 */
#include "monetization/publisher_sdk/WhitelistMechanism.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakePackageManager.h"
#include "device/android/PackageManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Lx::WhitelistMechanism;
using Strings = std::vector<std::string>;

class WhitelistMechanismTest : public testing::Test {
protected:
    // Members with initialisers are built before this body runs, so `packages` already points to
    // the fake when it is installed.
    WhitelistMechanismTest() { Device::Android::PackageManager::Set(packages); }

    Engine::TestEngine engine;
    std::shared_ptr<Device::Android::FakePackageManager> packages =
        std::make_shared<Device::Android::FakePackageManager>();
    WhitelistMechanism& whitelist = engine.CreateObject("WhitelistMechanism").AddComponent<WhitelistMechanism>();
};

TEST_F(WhitelistMechanismTest, WithoutTheSocialAppsAsksForEachInOrder)
{
    packages->Install("com.example.other");
    EXPECT_FALSE(whitelist.IsFbInstalled());
    EXPECT_EQ(packages->Queries(),
              (Strings{"com.facebook.orca", "com.facebook.mlite", "com.facebook.lite", "com.facebook.katana"}));
}

TEST_F(WhitelistMechanismTest, StopsAtTheFirstSocialAppInstalled)
{
    packages->Install("com.facebook.lite");
    packages->Install("com.facebook.katana");
    EXPECT_TRUE(whitelist.IsFbInstalled());
    EXPECT_EQ(packages->Queries(), (Strings{"com.facebook.orca", "com.facebook.mlite", "com.facebook.lite"}));
}

TEST_F(WhitelistMechanismTest, APackageManagerErrorCountsAsNotInstalled)
{
    packages->Install("com.facebook.orca");
    packages->SetFailing(true);
    EXPECT_FALSE(whitelist.HasApp("com.facebook.orca"));
    EXPECT_FALSE(whitelist.IsFbInstalled());
    // HasApp makes one query and IsFbInstalled four, so a failing lookup does not end the search
    // early.
    EXPECT_EQ(packages->Queries().size(), 5u);
}

}  // namespace
