#include "monetization/publisher_sdk/WhitelistMechanism.h"

#include <exception>

#include "device/android/PackageManager.h"

namespace Lx {

bool WhitelistMechanism::IsFbInstalled() const
{
    for (const char* package : kSocialApps) {
        if (HasApp(package)) return true;
    }
    return false;
}

bool WhitelistMechanism::HasApp(const std::string& package) const
{
    try {
        return Device::Android::PackageManager::Get()->HasLaunchIntent(package);
    } catch (const std::exception&) {
        return false;  // the runtime could not answer: counts as not installed
    }
}

}  // namespace Lx
