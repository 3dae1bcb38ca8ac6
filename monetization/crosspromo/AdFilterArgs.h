#pragma once

#include <string>

namespace Halvern::CrossPromo {

/// What an ad filter is asked about one creative. The queues fill `bundleId` and `numericId` with the promoted
/// app's package name and `name` with its name, and leave the other two empty. A plain value.
struct AdFilterArgs {
    std::string bundleId;
    std::string numericId;
    std::string advertisingIdentifier;
    std::string idfv;
    std::string name;
};

}  // namespace Halvern::CrossPromo
