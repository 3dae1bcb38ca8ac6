/*
 * Upgrades the stored server address only when it equals the old default byte for byte.
 */
#include "monetization/crosspromo/tovix/TovixConfigNode.h"

namespace Halvern::CrossPromo::Tovix {

bool TovixConfigNode::UpgradeVersion()
{
    if (serviceUrl != kPlainDefaultServiceUrl) return false;
    serviceUrl = std::string(kDefaultServiceUrl);
    return true;
}

}  // namespace Halvern::CrossPromo::Tovix
