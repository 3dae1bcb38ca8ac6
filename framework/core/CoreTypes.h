#pragma once

namespace Halvern {

/// The module name of halvern_core's types, as type tags write it ("Halvern.PropertyTree, halvern_core").
inline constexpr const char* kCoreModuleName = "halvern_core";

/// Register halvern_core's own types with the type registry (`ReflectionUtility::RegisterModule`). Called once
/// from the program's single registration point on the main thread, before any worker thread exists and before
/// the libraries above it register theirs; calling it again does nothing.
void RegisterCoreTypes();

}  // namespace Halvern
