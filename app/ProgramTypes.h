#pragma once

namespace App {

/// Register every type the program registers at its start, in order: the framework core's, the framework services',
/// the build hash of "Core/config" and the device stand-ins'. Repeated calls do nothing.
void RegisterProgramTypes();

/// Install the engine hooks the program installs for each engine run, after `Engine::Start`: the framework
/// services' (the system locale before the first scene, right-to-left popup texts) and the framework's start after
/// the first scene; and bind the publisher SDK to its facade, so the game's ads go to the SDK for this run.
void InstallProgramHooks();

}  // namespace App
