/*
 * Builds what a framework start needs in a test: registered types, a configuration file in a
 * content root, an engine and replaced device clients. FrameworkLaunch sets these up in a fixed
 * order, and Fixtures and ConfigText compose the configuration text it is given.
 */
#include "tests/framework/core/CoreTestSupport.h"

#include <regex>

#include "engine/Application.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/firebase/FirebaseCrashlyticsWrapper.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/core/firebase/FirebaseWrapper.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "tests/framework/core/initialization/StartFixtures.h"
#include "tests/support/Files.h"

namespace CoreTests {

namespace {

// Stands in for the generated build-hash type; its value is the test's to set.
class TestConfigHash {
public:
    static inline std::string HashValue;
};

}  // namespace

void RegisterStartTypes()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::Utility::ReflectionUtility::RegisterModule("core_test_hash", [](Halvern::TypeRegistrar& types) {
        // Registered under the generated type's name, so a lookup by that name reads the value
        // SetBuildHash writes.
        types.Add<TestConfigHash>("Halvern.Data.Config.ConfigHash")
            .StaticField("HashValue", &TestConfigHash::HashValue);
    });
    RegisterStartFixtures();
}

void SetBuildHash(const std::string& hash)
{
    RegisterStartTypes();
    TestConfigHash::HashValue = hash;
}

FrameworkLaunch::FrameworkLaunch(std::string_view configText, const Engine::TestEngineOptions& options)
{
    RegisterStartTypes();
    // Written before the engine exists, so the file is in place for whatever reads it first.
    content.Write("Core/config.json", configText);
    engine = std::make_unique<Engine::TestEngine>(options);
    // Drops a configuration cached by an earlier launch in the same process.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(remoteConfig);
    Halvern::Firebase::FirebaseWrapper::SetFirebase(analytics);
    Halvern::Firebase::FirebaseCrashlyticsWrapper::SetFirebaseCrashlytics(crashReporting);
    ResetFixtureJournal();
}

FrameworkLaunch::~FrameworkLaunch()
{
    // Ends the engine while the content root and the clients still exist.
    engine.reset();
}

std::filesystem::path FrameworkLaunch::PersistentFile(std::string_view name) const
{
    return std::filesystem::path(Engine::Application::persistentDataPath()) / name;
}

std::string FrameworkLaunch::ReadPersistentFile(std::string_view name) const
{
    return Engine::Slurp(PersistentFile(name));
}

std::string Fixtures(const std::string& members)
{
    // The match stops after "CoreTests", so the type name behind it stays as it is. Members whose
    // value does not begin with CoreTests are left alone.
    return std::regex_replace(members, std::regex(R"re("(\w+)":"CoreTests)re"), R"("fixture_$1":"CoreTests)");
}

std::string ConfigText(std::string_view servicesConfig, std::string_view extra)
{
    // Tests search for parts of this text to replace them, such as the empty ignore list, so its
    // exact spelling and spacing matter.
    return std::string(R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                       R"("remoteConfigHandlerTypeName":"Halvern.Initialization.PluginsRemoteConfigHandler",)"
                       R"("waitForRemoteConfig":false,"servicesConfig":{)") +
           std::string(servicesConfig) +
           R"(},"ignoredInitializationFailureTypes":[]},"diagnostics":{"throwExceptions":false})" + std::string(extra) +
           "}";
}

}  // namespace CoreTests
