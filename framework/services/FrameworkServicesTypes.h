#pragma once

namespace Halvern {

/// The module name of halvern_services' types.
inline constexpr const char* kFrameworkServicesModuleName = "halvern_services";

/// Register halvern_services' types with the type registry, after halvern_core's (`RegisterCoreTypes`). Called
/// once from the program's registration point on the main thread; calling it again does nothing.
void RegisterFrameworkServicesTypes();

}  // namespace Halvern
