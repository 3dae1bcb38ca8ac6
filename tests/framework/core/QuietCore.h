#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "tests/support/TempDir.h"

namespace Halvern::Test {

/// Gives the framework facade a configuration of the test's own, one that does not start the framework by default,
/// and runs the facade's set-up on it: services under test then read that configuration through `Core::Config`, and
/// slots stay as the test binds them. Make it after the `TestEngine`; the engine's shutdown resets both the
/// facade and the resources.
class QuietCore {
public:
    /// The configuration used when the test names none.
    static constexpr std::string_view kQuietConfig = R"({"servicesFacade":{"initializeCoreAutomatically":false}})";

    explicit QuietCore(std::string_view configJson = kQuietConfig)
    {
        RegisterCoreTypes();
        std::filesystem::create_directories(content.Path() / "Core");
        std::ofstream(content.Path() / "Core" / "config.json") << configJson;
        ::Engine::Resources::SetContentRoot(content.Path());
        Core::EnsureSetUp();
    }

    /// Return the folder the resources are read from.
    [[nodiscard]] const std::filesystem::path& ContentRoot() const { return content.Path(); }

private:
    ::Engine::TempDir content;
};

}  // namespace Halvern::Test
