#include "tests/e2e/ProgramLaunch.h"

#include <chrono>
#include <thread>

#include "content/hash/ConfigHash.h"
#include "device/DeviceTypes.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/services/FrameworkServicesHooks.h"
#include "framework/services/FrameworkServicesTypes.h"

namespace E2e {

void RegisterProgramTypes()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::Data::Config::ConfigHash::Register();
    Device::RegisterDeviceTypes();
}

void InstallProgramHooks()
{
    Halvern::InstallFrameworkServicesHooks();
    Halvern::Core::InstallEngineHooks();
}

Engine::TestEngineOptions KeptDataLaunch(const std::filesystem::path& data)
{
    Engine::TestEngineOptions options;
    options.filePreferences = true;
    options.dataFolder = data;
    return options;
}

bool StepUntil(Engine::TestEngine& engine, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace E2e
