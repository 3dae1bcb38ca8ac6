#include "app/ProgramTypes.h"

#include "content/hash/ConfigHash.h"
#include "device/DeviceTypes.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/services/FrameworkServicesHooks.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PublisherSdk.h"

#include <memory>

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
    // The game's calls to the publisher SDK reach the SDK itself from now on, for this engine run.
    Lx::LxSDK::Bind(std::make_shared<Lx::PublisherSdk>());
}

}  // namespace App
