#pragma once

namespace Halvern::CrossPromo {

/// The module name of cardhaul_crosspromo's types.
inline constexpr const char* kCrossPromoModuleName = "cardhaul_crosspromo";

/// Register cardhaul_crosspromo's types with the type registry, after halvern_services'
/// (`RegisterFrameworkServicesTypes`): the interfaces of the pluggable parts, the configuration and the service. Called
/// once from the program's registration point on the main thread; calling it again does nothing.
void RegisterCrossPromoTypes();

}  // namespace Halvern::CrossPromo
