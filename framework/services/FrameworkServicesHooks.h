#pragma once

namespace Halvern {

/// Install what the framework services need of each engine run; call it after `Engine::Start` and before the first
/// frame, beside `Core::InstallEngineHooks`. The system locale is read before the first scene, ahead of any service,
/// and the desktop privacy popup lays out right-to-left texts through the running localization service, as a
/// native dialog would.
void InstallFrameworkServicesHooks();

}  // namespace Halvern
