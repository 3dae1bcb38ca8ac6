#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "device/DesktopCrashReporting.h"
#include "device/FakeAnalytics.h"
#include "device/FakeRemoteConfig.h"
#include "device/FakeSocialSdk.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// The framework under the studio layer, for one test: a fresh engine, a configuration of its own (no automatic
/// start; the remote-configuration handler fetches once the start has succeeded, as the shipped one does), the
/// framework's real services, and the device clients (remote configuration, analytics, crash reporting, social
/// SDK) replaced by fakes the test scripts. Nothing starts until `Start`.
class StudioFramework {
public:
    /// Set up with these engine options and the framework configuration's further top-level nodes (`otherNodes`,
    /// comma-first: `,"node":{...}`).
    explicit StudioFramework(const Engine::TestEngineOptions& options = {}, std::string_view otherNodes = {});
    StudioFramework(const StudioFramework&) = delete;
    StudioFramework& operator=(const StudioFramework&) = delete;
    ~StudioFramework();

    /// Start the framework and run frames until it reports; return whether it started.
    bool Start();
    /// Start the framework with these remote values and run frames until they are fetched; return whether they were.
    /// The log then forgets the framework's start, so that it holds only what the test's code logs.
    bool StartWithRemoteValues(std::map<std::string, std::string> values);

    /// Return the engine.
    [[nodiscard]] Engine::TestEngine& Engine() { return *engine; }
    /// Fetch these remote values again (as a newer configuration would arrive) and run frames until they are in.
    bool Refetch(std::map<std::string, std::string> values);
    /// Return how often the fetched remote values have been read so far: each read of a key reads them once.
    [[nodiscard]] int RemoteValueReads() const;

    std::shared_ptr<Device::FakeRemoteConfig> remoteConfig = std::make_shared<Device::FakeRemoteConfig>();
    std::shared_ptr<Device::FakeAnalytics> analytics = std::make_shared<Device::FakeAnalytics>();
    std::shared_ptr<Device::FakeSocialSdk> social = std::make_shared<Device::FakeSocialSdk>();

private:
    class CountingRemoteConfig;

    std::shared_ptr<CountingRemoteConfig> counting;
    Engine::TestContent content;
    std::unique_ptr<Engine::TestEngine> engine;
    std::shared_ptr<Device::DesktopCrashReporting> crashReporting = std::make_shared<Device::DesktopCrashReporting>();
};

}  // namespace GameTests
