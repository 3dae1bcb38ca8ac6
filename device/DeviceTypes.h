#pragma once

namespace Device {

/// The module name of cardhaul_device's types.
inline constexpr const char* kDeviceModuleName = "cardhaul_device";

/// Register the desktop SDK stand-ins with the type registry (after halvern_core's types), so the framework's
/// client wrappers find them as the first implementations of their interfaces. The fakes are not registered:
/// tests hand them to the wrappers. Called once from the program's registration point; again does nothing.
void RegisterDeviceTypes();

}  // namespace Device
