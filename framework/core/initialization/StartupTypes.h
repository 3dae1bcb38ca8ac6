#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Initialization {

/// Register the types of the framework start into halvern_core's module: the remote-configuration handlers and
/// their nodes, the device client interfaces, the analytics, remote-configuration and crash-reporting services,
/// and the logger configurator service. Called from `Halvern::RegisterCoreTypes`, after the service model.
void RegisterStartupTypes(TypeRegistrar& types);

}  // namespace Halvern::Initialization
