#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DesktopRemoteConfig.h"
#include "engine/Application.h"
#include "framework/core/Core.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/json/Json.h"
#include "framework/core/services/ICoreService.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Core;

constexpr const char* kPatch = R"({"e2e":{"marker":"patched"}})";

// One launch of the program: its types, the shipped configuration, the desktop device stand-ins.
class Launch {
public:
    explicit Launch(const std::filesystem::path& data)
    {
        E2e::RegisterProgramTypes();
        engine.emplace(E2e::KeptDataLaunch(data));
        Core::WillInitialize.Connect([this] {
            // Before any service exists: the configuration is loaded and the saved patch merged.
            const auto marker = Core::Config()->GetProperty("e2e/marker");
            markerAtStart = marker ? marker->Value() : "<none>";
            servicesAtStart = Core::GetService<Halvern::ICoreService>() != nullptr;
        });
        E2e::InstallProgramHooks();
    }

    bool RunUntil(const std::function<bool()>& done) { return engine->RunUntilWorkers(done); }

    /// Return the service type names logged by a start or a stop, in order.
    std::vector<std::string> Services(const std::string& prefix)
    {
        std::vector<std::string> names;
        for (const std::string& line : engine->Log().Messages(LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) names.push_back(line.substr(prefix.size()));
        }
        return names;
    }

    std::optional<Engine::TestEngine> engine;
    std::string markerAtStart = "<not started>";
    bool servicesAtStart = false;
};

TEST(FrameworkStart, RemotePatchIsSavedAndAppliedBeforeAnyServiceOnTheNextLaunch)
{
    Engine::TempDir data;
    {
        Launch first(data.Path());
        std::filesystem::create_directories(Engine::Application::persistentDataPath());
        std::ofstream(std::filesystem::path(Engine::Application::persistentDataPath()) / "remote_config.json")
            << R"({"CORE_CONFIG_DIFF":)"
            << Halvern::Serialization::Json::Json::Enquote(Halvern::Serialization::Json::Json::Escape(kPatch)) << "}";
        ASSERT_TRUE(first.engine->RunUntil([] { return Core::IsInitialized(); }, 10.0)) << first.engine->Log().Dump();
        EXPECT_TRUE(Halvern::Config::ConfigTools::IsConfigFileUnchanged());
        EXPECT_EQ(first.markerAtStart, "<none>");
        // The shipped handler does not hold the start: it fetches once the start has succeeded.
        ASSERT_TRUE(first.RunUntil([] { return Core::Config()->GetProperty("e2e/marker") != nullptr; }))
            << first.engine->Log().Dump();

        bool stopped = false;
        Core::Deinitialize([&stopped] { stopped = true; });
        ASSERT_TRUE(first.engine->RunUntil([&] { return stopped; }, 5.0));
        std::vector<std::string> started = first.Services("Initialize service of type ");
        std::vector<std::string> stoppedOrder = first.Services("Deinitialize service of type ");
        ASSERT_FALSE(started.empty());
        std::reverse(started.begin(), started.end());
        EXPECT_EQ(stoppedOrder, started);
    }
    Launch second(data.Path());  // a restart: caches gone, files and preferences kept
    ASSERT_TRUE(second.engine->RunUntil([] { return Core::IsInitialized(); }, 10.0)) << second.engine->Log().Dump();
    EXPECT_EQ(second.markerAtStart, "patched");
    EXPECT_FALSE(second.servicesAtStart);
    // The same patch fetched again is recognised, not saved a second time.
    EXPECT_TRUE(second.RunUntil([&] {
        return second.engine->Log().Contains(LogType::Log, "New patch is identical to currently applied one");
    }));
}

}  // namespace
