/*
 * Moves a node that still carries the former attribution endpoint to the current one; a node with
 * another value stays untouched.
 */
#include "framework/services/metadata/configuration/ApplicationMetadataConfigNode.h"

namespace Halvern::Metadata::Configuration {

bool ApplicationMetadataConfigNode::UpgradeVersion()
{
    if (advertisingAttributionReportEndpoint != kFormerAttributionReportEndpoint) return false;
    advertisingAttributionReportEndpoint = std::string(kAttributionReportEndpoint);
    return true;
}

}  // namespace Halvern::Metadata::Configuration
