// Cold start of the framework in a headless engine: the configuration load and its MD5 check against the build
// hash, the saved remote patch merged in, and the start of every shipped service, up to `Core::IsInitialized`.

#include <filesystem>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "content/hash/ConfigHash.h"
#include "device/DeviceTypes.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

Engine::TestEngineOptions Options(const std::filesystem::path& data)
{
    Engine::TestEngineOptions options;
    options.filePreferences = true;  // the saved patch's preferences survive from launch to launch
    options.dataFolder = data;
    return options;
}

void BM_FrameworkColdStart(benchmark::State& state)
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::Data::Config::ConfigHash::Register();
    Device::RegisterDeviceTypes();
    Engine::TempDir data;
    {
        // One launch beforehand saves a patch, so every measured launch merges one.
        Engine::TestEngine engine(Options(data.Path()));
        Halvern::Config::ConfigTools::ApplyPatch(*Halvern::Config::ConfigTools::LoadConfig(),
                                                 R"({"inputConfig":{"createEventSystem":true}})", true);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Engine::TestEngine> engine(std::in_place, Options(data.Path()));
        Halvern::Core::InstallEngineHooks();
        state.ResumeTiming();
        for (int frame = 0; frame < 600 && !Halvern::Core::IsInitialized(); ++frame)
            engine->Step();
        state.PauseTiming();
        if (!Halvern::Core::IsInitialized()) state.SkipWithError("the framework did not start");
        engine.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_FrameworkColdStart)->Unit(benchmark::kMillisecond);
