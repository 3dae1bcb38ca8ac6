/*
 * Checks how the static Application sets up its folders and which URLs it passes on. Each test
 * runs inside a fixture that swaps in a recording opener and captures the log, so results are read
 * from returned paths, the disk, recorded URLs and log entries. The folder tests call Configure
 * first and then query the paths; the URL test runs once per table row and needs no folders.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Engine::Application;
using Engine::LogType;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetEcho(false);
        Application::SetUrlOpener(opener);
    }
    void TearDown() override
    {
        // Application and Debug are used through static calls, so what SetUp changed would carry
        // over into the next test. The members are destroyed only after this, so the temporary
        // folder still exists during the reset.
        Application::Reset();
        Engine::Debug::SetEcho(true);
    }

    Engine::TempDir dir;
    Engine::LogCapture log;
    // Shared with Application in SetUp; the fixture keeps its own pointer so a test can read the
    // recorded URLs afterwards.
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();
};

TEST_F(ApplicationTest, FoldersLiveUnderTheDataFolderAndExist)
{
    Engine::ApplicationSettings settings;
    // Appending an empty path adds the separator, giving "device/".
    settings.dataFolder = dir.Path() / "device" / "";  // not there yet, and with a trailing separator
    Application::Configure(settings);

    const auto data = dir.Path() / "device";
    EXPECT_EQ(Application::dataPath(), (data / "app").string());
    EXPECT_EQ(Application::persistentDataPath(), (data / "persistent").string());
    EXPECT_EQ(Application::temporaryCachePath(), (data / "cache").string());
    EXPECT_EQ(Application::streamingAssetsPath(), (data / "app" / "StreamingAssets").string());
    // The addresses can be taken because the accessors return references, not temporaries.
    for (const std::string* path : {&Application::dataPath(), &Application::persistentDataPath(),
                                    &Application::temporaryCachePath(), &Application::streamingAssetsPath()}) {
        EXPECT_TRUE(std::filesystem::is_directory(*path)) << *path;
        EXPECT_NE(path->back(), '/') << *path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(Application::streamingAssetsPath()));
    EXPECT_EQ(log.Count(LogType::Error), 0u) << log.Dump();
}

TEST_F(ApplicationTest, FolderThatCannotBeCreatedIsLogged)
{
    // The unnamed stream closes at the end of this statement, so the file is on disk before
    // Configure runs. A regular file cannot hold subfolders, so creating them must fail.
    std::ofstream(dir.Path() / "taken") << "a file where the data folder should be";
    Engine::ApplicationSettings settings;
    settings.dataFolder = dir.Path() / "taken";
    Application::Configure(settings);
    // Leaves the number of errors open; at least one is enough.
    EXPECT_NE(log.Count(LogType::Error), 0u);
    EXPECT_FALSE(std::filesystem::exists(Application::persistentDataPath()));
}

struct UrlCase {
    const char* name;
    const char* url;
    bool opened;
    const char* warning;  // logged when refused
};

// Test names already say which row failed; print just the name, not the bytes.
void PrintTo(const UrlCase& row, std::ostream* out)
{
    *out << row.name;
}

class ApplicationOpenUrlTest : public ApplicationTest, public testing::WithParamInterface<UrlCase> {};

TEST_P(ApplicationOpenUrlTest, OnlyWebAndStoreUrlsReachTheOpener)
{
    const UrlCase& row = GetParam();
    Application::OpenURL(row.url);
    if (row.opened) {
        EXPECT_EQ(opener->Urls(), std::vector<std::string>{row.url});
        EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    } else {
        EXPECT_TRUE(opener->Urls().empty());
        // Comparing the whole list also requires that there is exactly one warning.
        EXPECT_EQ(log.Messages(LogType::Warning), std::vector<std::string>{row.warning}) << log.Dump();
    }
}

// The scheme must match as a whole, in either case: "HTTPS" passes, while "http-evil" is refused
// although it begins with "http". A leading space leaves no valid scheme, so that row reports the
// same as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationOpenUrlTest,
    testing::Values(UrlCase{"Http", "http://example.test/news", true, ""},
                    UrlCase{"HttpsUpperCase", "HTTPS://Example.test/Shop?a=1&b=2", true, ""},
                    UrlCase{"Market", "market://details?id=com.drosk.Gildmoor", true, ""},
                    UrlCase{"Javascript", "javascript:alert(1)", false, "OpenURL refused: javascript"},
                    UrlCase{"File", "file:///etc/passwd", false, "OpenURL refused: file"},
                    UrlCase{"Empty", "", false, "OpenURL refused: (no scheme)"},
                    UrlCase{"NoScheme", "no-scheme", false, "OpenURL refused: (no scheme)"},
                    UrlCase{"LeadingSpace", " https://example.test", false, "OpenURL refused: (no scheme)"},
                    UrlCase{"HttpLookalike", "http-evil://example.test", false, "OpenURL refused: http-evil"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
