/*
 * Runs the studio framework over fake services inside a test engine. The constructor registers the
 * types, writes the configuration, creates the engine and installs the fakes; Start then
 * initializes the core and steps the engine until it answers. Remote values pass from the fake
 * client through a counting wrapper, so a test can stage answers, fetch again and see how often
 * the values were read. Waits are bounded in virtual time and report failure as false.
 */
#include "tests/game/foundation/StudioFramework.h"

#include <optional>
#include <utility>

#include "device/SocialSdk.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/firebase/FirebaseCrashlyticsWrapper.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/core/firebase/FirebaseWrapper.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/services/FrameworkServicesTypes.h"

namespace GameTests {

namespace {

// Without its closing brace, so that a test's own nodes can follow.
constexpr const char* kConfig =
    R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
    R"("remoteConfigHandlerTypeName":"Halvern.Initialization.FirebaseRemoteConfigHandler",)"
    R"("waitForRemoteConfig":false,"servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
    R"("diagnostics":{"throwExceptions":false},"core_firebaseRemoteConfig":{"coreDiffKey":"CORE_CONFIG_DIFF"})";

// Generous bound in virtual seconds: a start over the fakes takes a few frames.
constexpr double kStartBoundSeconds = 10.0;

// Asks for the service on every poll, because it may not be registered yet; a missing service
// counts as not loaded.
bool ValuesLoaded()
{
    const auto service = Halvern::Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>();
    return service && service->IsRemoteConfigLoaded();
}

}  // namespace

// The fake client as the framework sees it, counting the reads of the fetched values.
class StudioFramework::CountingRemoteConfig final : public Halvern::Firebase::IFirebaseRemoteConfig {
public:
    // Shares the client with the fixture, so answers staged there reach the framework. The events
    // handed out below are the client's own, and a handler connected through either object hears
    // the same signal.
    explicit CountingRemoteConfig(std::shared_ptr<Device::FakeRemoteConfig> client) : client(std::move(client)) {}

    [[nodiscard]] Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override
    {
        return client->FirebaseRemoteConfigInitializedSuccessful();
    }
    [[nodiscard]] Engine::Event<const Parameters&>& RemoteConfigLoadingSucceeded() override
    {
        return client->RemoteConfigLoadingSucceeded();
    }
    [[nodiscard]] Engine::Event<>& RemoteConfigLoadingFailed() override { return client->RemoteConfigLoadingFailed(); }
    void Initialize() override { client->Initialize(); }
    void Deinitialize() override { client->Deinitialize(); }
    void FetchRemoteConfig() override { client->FetchRemoteConfig(); }
    [[nodiscard]] bool IsRemoteConfigInitialized() const override { return client->IsRemoteConfigInitialized(); }
    [[nodiscard]] bool IsRemoteConfigLoaded() const override { return client->IsRemoteConfigLoaded(); }
    [[nodiscard]] bool IsInitialized() const override { return client->IsInitialized(); }
    [[nodiscard]] const Parameters& RemoteConfig() const override
    {
        // Counts calls, not keys: a caller that looks up several values through one returned
        // reference adds 1. The counter is mutable because this accessor is const.
        ++reads;
        return client->RemoteConfig();
    }

    mutable int reads = 0;

private:
    std::shared_ptr<Device::FakeRemoteConfig> client;
};

StudioFramework::StudioFramework(const Engine::TestEngineOptions& options, std::string_view otherNodes)
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    // The base text lacks its closing brace, so extra nodes must begin with a comma: `,"shop":{}`
    // ends up inside the root object, and an empty argument leaves just the brace to add.
    content.Write("Core/config.json", std::string(kConfig) + std::string(otherNodes) + "}");
    engine = std::make_unique<Engine::TestEngine>(options);
    // The configuration cache is static, so it is reset to make the file just written count rather
    // than one read for an earlier fixture.
    Halvern::Config::ConfigTools::ResetConfigCache();
    counting = std::make_shared<CountingRemoteConfig>(remoteConfig);
    Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(counting);
    Halvern::Firebase::FirebaseWrapper::SetFirebase(analytics);
    Halvern::Firebase::FirebaseCrashlyticsWrapper::SetFirebaseCrashlytics(crashReporting);
    Device::SocialSdk::Set(social);
}

StudioFramework::~StudioFramework()
{
    // The engine goes first, while the fakes and the content it may still use are alive, whatever
    // the order of the members.
    engine.reset();
}

bool StudioFramework::Start()
{
    // The optional keeps "no answer yet" apart from "answered false". The wait ends at either
    // answer, and running out of time also returns false.
    std::optional<bool> result;
    Halvern::Core::Initialize([&result](bool success) { result = success; });
    engine->RunUntil([&] { return result.has_value(); }, kStartBoundSeconds);
    return result.value_or(false);
}

bool StudioFramework::StartWithRemoteValues(std::map<std::string, std::string> values)
{
    // Staged before the start, since the fetch may happen during it. A successful start does not
    // mean that the values are there, because the configuration sets waitForRemoteConfig to false;
    // hence the second wait with its own bound.
    remoteConfig->fetchAnswer = std::move(values);
    if (!Start()) return false;
    const bool loaded = engine->RunUntil(ValuesLoaded, kStartBoundSeconds);
    if (loaded) engine->Log().Clear();  // the framework's own start lines; the test asserts the game's
    return loaded;
}

bool StudioFramework::Refetch(std::map<std::string, std::string> values)
{
    remoteConfig->fetchAnswer = std::move(values);
    bool loaded = false;
    // Connected before the fetch, so that an immediate answer is not missed. ValuesLoaded would
    // not do here, as it can still be true from the first load. The scoped connection ends with
    // the method, and so does the flag it writes to.
    const Engine::ScopedConnection arrived = remoteConfig->RemoteConfigLoadingSucceeded().Connect(
        [&loaded](const Halvern::Firebase::IFirebaseRemoteConfig::Parameters&) { loaded = true; });
    counting->FetchRemoteConfig();
    return engine->RunUntil([&loaded] { return loaded; }, kStartBoundSeconds);
}

int StudioFramework::RemoteValueReads() const
{
    // A running total since construction; to measure one action, take the difference of two
    // readings.
    return counting->reads;
}

}  // namespace GameTests
