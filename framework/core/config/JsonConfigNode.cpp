/*
 * Takes configuration keys from a type's full name, and after an in-place patch runs the node's
 * own hook before the event, so listeners see its results.
 */
#include "framework/core/config/JsonConfigNode.h"

#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::Config {

std::string JsonConfigNode::GetConfigKey(const TypeInfo& type)
{
    return GetTypeName(type);
}

std::string JsonConfigNode::GetConfigKey(std::string_view key)
{
    return std::string(key);
}

std::string JsonConfigNode::GetTypeName(const TypeInfo& type)
{
    return type.FullName();
}

void JsonConfigNode::NotifyUpdatedExternally()
{
    OnContentExternallyUpdated();
    UpdatedExternally.Raise();
}

}  // namespace Halvern::Config
