#include "tests/e2e/ProgramLaunch.h"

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

}  // namespace E2e
