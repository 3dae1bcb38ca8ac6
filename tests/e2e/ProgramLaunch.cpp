/*
 * Forwards type registration and hook installation to the program's own functions, and builds
 * engine options that keep files and preferences between launches.
 */
#include "tests/e2e/ProgramLaunch.h"

#include "app/ProgramTypes.h"

namespace E2e {

void RegisterProgramTypes()
{
    App::RegisterProgramTypes();
}

void InstallProgramHooks()
{
    App::InstallProgramHooks();
}

Engine::TestEngineOptions KeptDataLaunch(const std::filesystem::path& data)
{
    Engine::TestEngineOptions options;
    options.filePreferences = true;
    options.dataFolder = data;
    return options;
}

}  // namespace E2e
