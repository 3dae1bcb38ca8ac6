#pragma once

#include <filesystem>

#include "tests/support/TestEngine.h"

namespace E2e {

/// Register every type the program registers at its start: the framework's, the device stand-ins' and the build
/// hash. Repeated calls do nothing.
void RegisterProgramTypes();

/// Install the engine hooks the program installs for each engine run: the framework services' (the system locale
/// before the first scene, right-to-left popup texts) and the framework's start after the first scene.
void InstallProgramHooks();

/// Return the options of an engine run that plays one launch of the program over `data`, a data folder kept
/// between launches, with the preferences in a file there as on a device.
[[nodiscard]] Engine::TestEngineOptions KeptDataLaunch(const std::filesystem::path& data);

}  // namespace E2e
