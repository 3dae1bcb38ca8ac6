#include "app/ProgramTypes.h"

#include "content/hash/ConfigHash.h"
#include "device/DeviceTypes.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/services/FrameworkServicesHooks.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"

namespace App {

void RegisterProgramTypes()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::CrossPromo::RegisterCrossPromoTypes();
    Halvern::Data::Config::ConfigHash::Register();
    Device::RegisterDeviceTypes();
}

void InstallProgramHooks()
{
    Halvern::InstallFrameworkServicesHooks();
    Halvern::Core::InstallEngineHooks();
}

}  // namespace App
