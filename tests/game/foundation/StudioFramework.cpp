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

constexpr const char* kConfig =
    R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
    R"("remoteConfigHandlerTypeName":"Halvern.Initialization.FirebaseRemoteConfigHandler",)"
    R"("waitForRemoteConfig":false,"servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
    R"("diagnostics":{"throwExceptions":false},"core_firebaseRemoteConfig":{"coreDiffKey":"CORE_CONFIG_DIFF"}})";

// Generous bound in virtual seconds: a start over the fakes takes a few frames.
constexpr double kStartBoundSeconds = 10.0;

}  // namespace

StudioFramework::StudioFramework(const Engine::TestEngineOptions& options)
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    content.Write("Core/config.json", kConfig);
    engine = std::make_unique<Engine::TestEngine>(options);
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(remoteConfig);
    Halvern::Firebase::FirebaseWrapper::SetFirebase(analytics);
    Halvern::Firebase::FirebaseCrashlyticsWrapper::SetFirebaseCrashlytics(crashReporting);
    Device::SocialSdk::Set(social);
}

StudioFramework::~StudioFramework()
{
    engine.reset();
}

bool StudioFramework::Start()
{
    std::optional<bool> result;
    Halvern::Core::Initialize([&result](bool success) { result = success; });
    engine->RunUntil([&] { return result.has_value(); }, kStartBoundSeconds);
    return result.value_or(false);
}

bool StudioFramework::StartWithRemoteValues(std::map<std::string, std::string> values)
{
    remoteConfig->fetchAnswer = std::move(values);
    if (!Start()) return false;
    return engine->RunUntil(
        [] {
            const auto service = Halvern::Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>();
            return service && service->IsRemoteConfigLoaded();
        },
        kStartBoundSeconds);
}

}  // namespace GameTests
