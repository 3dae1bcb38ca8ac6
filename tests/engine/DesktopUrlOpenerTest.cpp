#include "engine/DesktopUrlOpener.h"

#include "engine/Debug.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Engine::LogType;

// Each test puts a folder of its own on PATH, so "xdg-open" is whatever the test places there, or nothing.
class DesktopUrlOpenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetEcho(false);
        const char* path = std::getenv("PATH");
        if (path != nullptr) savedPath = path;
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        Engine::Debug::SetEcho(true);
    }

    // Install a fake xdg-open that writes its argument count and arguments, one per line, to `record`.
    void InstallRecordingXdgOpen()
    {
        const auto script = bin.Path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\n"
                              << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (bin.Path().string() + ":" + savedPath).c_str(), 1);  // the script needs mv
    }

    Engine::TempDir bin;
    Engine::TempDir work;
    std::filesystem::path record = work.Path() / "opened";
    std::string savedPath;
    Engine::LogCapture log;
    Engine::DesktopUrlOpener opener;
};

TEST_F(DesktopUrlOpenerTest, UrlReachesXdgOpenAsOneArgumentWithoutAShell)
{
    InstallRecordingXdgOpen();
    const std::string url = "https://example.test/a b?q='x'&r=\"y\";touch " + (work.Path() / "pwned").string() +
                            ";$(touch " + (work.Path() / "pwned2").string() + ")";
    opener.Open(url);

    // xdg-open runs as a separate process: wait for its record on the wall clock.
    ASSERT_TRUE(Engine::TestEngine::WaitRealtime([&] { return std::filesystem::exists(record); }));
    EXPECT_EQ(Engine::Slurp(record), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(work.Path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(work.Path() / "pwned2"));
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

TEST_F(DesktopUrlOpenerTest, MissingXdgOpenIsAWarning)
{
    setenv("PATH", bin.Path().c_str(), 1);
    opener.Open("https://example.test/");
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"OpenURL: xdg-open is not available, cannot open https://example.test/"});
}

TEST_F(DesktopUrlOpenerTest, StoreUrlsCannotOpenOnADesktop)
{
    opener.Open("market://details?id=com.drosk.Gildmoor");
    EXPECT_EQ(log.Messages(LogType::Log),
              std::vector<std::string>{"OpenURL: no store on this device: market://details?id=com.drosk.Gildmoor"});
}

}  // namespace
