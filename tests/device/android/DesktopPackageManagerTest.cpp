/*
 * Checks how the desktop decides whether a package counts as installed. The answer comes from a
 * preference that lists package names separated by commas, written directly by the table test and
 * through SetInstalledPackages in another. PackageManager hands out the desktop version until a
 * fake is set, and the last test shows that the fake ends with the engine.
 */
#include "device/android/DesktopPackageManager.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "device/android/FakePackageManager.h"
#include "device/android/PackageManager.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopPackageManager;
using Device::Android::PackageManager;

struct InstalledCase {
    const char* name;
    const char* setting;  // the preference's text
    const char* asked;
    bool installed;
};

class DesktopPackageManagerTest : public testing::TestWithParam<InstalledCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(DesktopPackageManagerTest, AnswersFromTheListedPackages)
{
    Engine::PlayerPrefs::SetString(DesktopPackageManager::kInstalledPackagesPreference, GetParam().setting);
    EXPECT_EQ(DesktopPackageManager().HasLaunchIntent(GetParam().asked), GetParam().installed);
}

// Names are compared whole and with case, after blanks around them are removed. " com.drosk.a ,
// com.drosk.b " gives two clean names, while "com.drosk.abc" must not answer for "com.drosk.a", as
// a plain text search would. The trailing commas in "com.drosk.a,," leave empty entries, and an
// empty question must not match them.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopPackageManagerTest,
                         testing::Values(InstalledCase{"NothingInstalled", "", "com.drosk.a", false},
                                         InstalledCase{"Listed", "com.drosk.a,com.drosk.b", "com.drosk.b", true},
                                         InstalledCase{"SpacesAroundNames", " com.drosk.a , com.drosk.b ",
                                                       "com.drosk.b", true},
                                         InstalledCase{"LongerNameListed", "com.drosk.abc", "com.drosk.a", false},
                                         InstalledCase{"ShorterNameListed", "com.drosk.a", "com.drosk.a.b", false},
                                         InstalledCase{"OtherCase", "com.Drosk.a", "com.drosk.a", false},
                                         InstalledCase{"EmptyNameAsked", "com.drosk.a,,", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackageManagerTest, SetListIsWhatTheDesktopAnswersFrom)
{
    Engine::TestEngine engine;
    // Nothing is listed yet. The static setter below then changes what the shared manager answers,
    // without a new engine or manager.
    EXPECT_FALSE(PackageManager::Get()->HasLaunchIntent("com.drosk.a"));
    DesktopPackageManager::SetInstalledPackages({"com.drosk.a", "com.drosk.b"});
    EXPECT_TRUE(PackageManager::Get()->HasLaunchIntent("com.drosk.a"));
    EXPECT_TRUE(PackageManager::Get()->HasLaunchIntent("com.drosk.b"));
    EXPECT_FALSE(PackageManager::Get()->HasLaunchIntent("com.drosk"));
}

TEST(PackageManagerTest, InstalledManagerLastsOneEngineRun)
{
    std::optional<Engine::TestEngine> engine(std::in_place);
    auto fake = std::make_shared<Device::Android::FakePackageManager>();
    fake->Install("com.drosk.a");
    PackageManager::Set(fake);
    EXPECT_TRUE(PackageManager::Get()->HasLaunchIntent("com.drosk.a"));
    // The fake notes the names it was asked for, which proves that the question went through the
    // installed object.
    EXPECT_EQ(fake->Queries(), std::vector<std::string>{"com.drosk.a"});

    // The old engine ends before the next one starts, and the installed fake is dropped with it.
    engine.reset();
    engine.emplace();
    EXPECT_NE(std::dynamic_pointer_cast<DesktopPackageManager>(PackageManager::Get()), nullptr);  // the fake is gone
}

}  // namespace
