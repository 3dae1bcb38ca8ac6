#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "device/DesktopCrashReporting.h"
#include "device/FakeAnalytics.h"
#include "device/FakeRemoteConfig.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace CoreTests {

/// Set a process up for framework starts in tests: halvern_core's and halvern_services' types (the consent service
/// meets the analytics service's required list) and the start fixtures of
/// `StartFixtures.h`, which stay inert until a configuration names them. Safe to call again.
void RegisterStartTypes();

/// The build hash the framework sees in this test binary: a registered stand-in of the generated type whose
/// value a test may change (empty by default).
void SetBuildHash(const std::string& hash);

/// A launch of the framework for one test: a fresh engine (optionally over a kept data folder, with file
/// preferences), a content root of its own holding the test's "Core/config", and the device clients replaced by
/// fakes. Its destructor restores the content root; the engine's shutdown resets the facade and the caches.
class FrameworkLaunch {
public:
    /// Start a launch whose built-in configuration is `configText`.
    explicit FrameworkLaunch(std::string_view configText, const Engine::TestEngineOptions& options = {});
    FrameworkLaunch(const FrameworkLaunch&) = delete;
    FrameworkLaunch& operator=(const FrameworkLaunch&) = delete;
    ~FrameworkLaunch();

    /// Return the engine.
    [[nodiscard]] Engine::TestEngine& Engine() { return *engine; }
    /// Return the path of a file in the persistent data folder.
    [[nodiscard]] std::filesystem::path PersistentFile(std::string_view name) const;
    /// Return the text of a file in the persistent data folder, or "<missing>".
    [[nodiscard]] std::string ReadPersistentFile(std::string_view name) const;

    std::shared_ptr<Device::FakeRemoteConfig> remoteConfig = std::make_shared<Device::FakeRemoteConfig>();
    std::shared_ptr<Device::FakeAnalytics> analytics = std::make_shared<Device::FakeAnalytics>();
    std::shared_ptr<Device::DesktopCrashReporting> crashReporting = std::make_shared<Device::DesktopCrashReporting>();

private:
    Engine::TestContent content;
    std::unique_ptr<Engine::TestEngine> engine;
};

/// Return the "servicesConfig" members that name fixture services: each `"first":"CoreTests.FirstService"` of
/// `members` becomes `"fixture_first":"CoreTests.FirstService"`.
[[nodiscard]] std::string Fixtures(const std::string& members);

/// A minimal configuration: no automatic start, the plugins handler, exceptions only logged, the given
/// "servicesConfig" members (`Fixtures`), and `extra` top-level members (comma-first: ",\"node\":{...}").
[[nodiscard]] std::string ConfigText(std::string_view servicesConfig = {}, std::string_view extra = {});

}  // namespace CoreTests
