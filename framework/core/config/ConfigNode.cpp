/*
 * Base-class defaults for nodes: the subclass's own hook runs before outside listeners of
 * `UpdatedExternally`.
 */
#include "framework/core/config/ConfigNode.h"

namespace Halvern::Config {

void ConfigNode::OnDeserialization(const Object* sender)
{
    static_cast<void>(sender);
}

void ConfigNode::NotifyUpdatedExternally()
{
    OnContentExternallyUpdated();
    UpdatedExternally.Raise();
}

}  // namespace Halvern::Config
