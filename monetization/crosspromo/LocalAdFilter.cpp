#include "monetization/crosspromo/LocalAdFilter.h"

#include "device/android/PackageManager.h"

namespace Halvern::CrossPromo {

bool LocalAdFilter::CanShowAd(const AdFilterArgs& args)
{
    try {
        return !Device::Android::PackageManager::Get()->HasLaunchIntent(args.bundleId);
    } catch (...) {
        return true;  // an ad for an app that may be installed beats no ad
    }
}

}  // namespace Halvern::CrossPromo
