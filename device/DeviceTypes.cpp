#include "device/DeviceTypes.h"

#include "device/DesktopAnalytics.h"
#include "device/DesktopCrashReporting.h"
#include "device/DesktopRemoteConfig.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"

namespace Device {

void RegisterDeviceTypes()
{
    // The lambda captures nothing, so it stays valid whenever the registry runs it; each `Add`
    // pairs a concrete class with its text name and its interface.
    Halvern::Utility::ReflectionUtility::RegisterModule(kDeviceModuleName, [](Halvern::TypeRegistrar& types) {
        types.Add<DesktopAnalytics>("Device.DesktopAnalytics").Interface<Halvern::Firebase::IFirebase>();
        types.Add<DesktopRemoteConfig>("Device.DesktopRemoteConfig")
            .Interface<Halvern::Firebase::IFirebaseRemoteConfig>();
        types.Add<DesktopCrashReporting>("Device.DesktopCrashReporting")
            .Interface<Halvern::Firebase::IFirebaseCrashlytics>();
    });
}

}  // namespace Device
