/*
 * Checks how the build's platform number is read from a text file in the content folder, how long
 * it is kept, and how a platform number maps to a name. Each file test points the engine's content
 * root at a temporary folder and writes the file there before asking for the platform.
 */
#include "framework/core/platform/Platform.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Platform;

struct FileCase {
    const char* name;
    std::optional<std::string> text;  // none: no platform file
    std::int32_t platform;
};

class PlatformTest : public testing::Test {
protected:
    PlatformTest() { Engine::Resources::SetContentRoot(content.Path()); }

    void Write(const std::string& text)
    {
        std::filesystem::create_directories(content.Path() / "Core" / "BuildDefines");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it. A second call replaces the old content.
        std::ofstream(content.Path() / "Core" / "BuildDefines" / "platformInfo.txt") << text;
    }

    Engine::TestEngine engine;
    Engine::TempDir content;
};

class PlatformFileTest : public PlatformTest, public testing::WithParamInterface<FileCase> {
protected:
    // The base constructor has already set the content root, so the file is in place before the
    // test body asks for the platform.
    PlatformFileTest()
    {
        if (GetParam().text) Write(*GetParam().text);
    }
};

TEST_P(PlatformFileTest, ReadsTheBuildsPlatformFromItsFile)
{
    EXPECT_EQ(Platform::Current(), GetParam().platform);
}

// Whitespace around the number is accepted, other text is not. 99999999999 exceeds the 32-bit
// maximum of 2147483647 and gives `Unknown` instead of a wrapped value. A missing file has its own
// result, distinct from unreadable content.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformFileTest,
    testing::Values(FileCase{"Missing", std::nullopt, Platform::MissingPlatformFile},
                    FileCase{"NotANumber", "x", Platform::Unknown}, FileCase{"Empty", "", Platform::Unknown},
                    FileCase{"NumberWithText", "3 android", Platform::Unknown},
                    FileCase{"TooLarge", "99999999999", Platform::Unknown}, FileCase{"Android", "3", Platform::Android},
                    FileCase{"WithNewline", "3\n", Platform::Android}, FileCase{"Switch", " 12 ", Platform::Switch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, AReloadReportsAChangedPlatform)
{
    Write("3");
    std::vector<std::int32_t> changes;
    const auto connection = Platform::platformChanged.Connect([&](std::int32_t now) { changes.push_back(now); });
    // This first read fixes 3 as the known value, against which the reload then detects a change.
    EXPECT_EQ(Platform::Current(), Platform::Android);
    Write("9");
    EXPECT_EQ(Platform::Current(), Platform::Android);  // kept until reloaded
    Platform::ReloadCurrentPlatformFile();
    // The file still says 9, so the second reload reports nothing and `changes` holds one entry.
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::Linux);
    EXPECT_EQ(changes, std::vector<std::int32_t>{Platform::Linux});
    // The event is static and its handler refers to the local `changes`, so it must be removed
    // before the test returns.
    Platform::platformChanged.Clear();
}

struct NameCase {
    std::int32_t platform;
    const char* name;
};

class PlatformNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PlatformNameTest, NamesEachPlatform)
{
    EXPECT_EQ(Platform::GetPlatformName(GetParam().platform), GetParam().name);
}

// 5 is named for the store player although Windows shares the value; 6 and anything unlisted are unknown.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformNameTest,
                         testing::Values(NameCase{5, "WSAPlayer"}, NameCase{6, "Unknown"}, NameCase{0, "Unknown"},
                                         NameCase{-2, "Unknown"}, NameCase{12, "Nintendo Switch"},
                                         NameCase{13, "Unknown"}, NameCase{3, "Android"}));

}  // namespace
