/*
 * Supplies the scripted views, the counting store and the launch setup behind the consent tests.
 * The service creates views and store from type names in the config, so tests meet them through
 * the static members of Script instead of holding the instances. A ConsentLaunch registers the
 * types, resets Script, writes the config and starts the engine; a service can be made after that.
 */
#include "tests/framework/services/privacy/ConsentTestSupport.h"

#include <stdexcept>

#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/FrameworkServicesTypes.h"

namespace ConsentTests {

namespace {

// Stands in for the generated build-hash type, which this binary does not link.
class TestConfigHash {
public:
    static inline std::string HashValue;
};

}  // namespace

void Script::Reset()
{
    showings.clear();
    liveViews = 0;
    viewsHoldTheirShowing = false;
    stored.clear();
    writes.clear();
    saves = 0;
    // Without a value here the store counts as ready at once.
    storeReady.reset();
}

Halvern::Tasks::Task<ConsentViewResult> ScriptedView::Show(const std::vector<ConsentState>& states)
{
    auto showing = std::make_shared<Showing>();
    showing->view = Name();
    showing->states = states;
    Script::showings.push_back(showing);
    // Closes a loop on request: the view owns the showing whose pending task the service is
    // waiting on.
    if (Script::viewsHoldTheirShowing) held = showing;
    return showing->source.GetTask();
}

Halvern::Tasks::Task<ConsentViewResult> ThrowingView::Show(const std::vector<ConsentState>&)
{
    // Thrown before a task exists, so the caller meets the exception in the call itself and not in
    // a faulted task.
    throw std::runtime_error("the popup library is missing");
}

Halvern::Tasks::Task<void> CountingStore::WaitForInitialization()
{
    return Script::storeReady ? Script::storeReady->GetTask() : Halvern::Tasks::CompletedTask();
}

ConsentStatus CountingStore::GetConsentStatus(ConsentType consentType)
{
    const auto found = Script::stored.find(consentType);
    // A type without an entry reads as Unknown, so a test stores only the statuses it cares about.
    return found != Script::stored.end() ? found->second : ConsentStatus::Unknown;
}

void CountingStore::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus)
{
    // The map keeps the latest status while the list keeps the history: Denied followed by Granted
    // for one type leaves one entry here and two in writes.
    Script::stored[consentType] = consentStatus;
    Script::writes.emplace_back(consentType, consentStatus);
}

Halvern::Tasks::Task<bool> CountingStore::SaveConsentStatuses()
{
    ++Script::saves;
    return Halvern::Tasks::Task<bool>::FromResult(true);
}

void RegisterConsentTestTypes()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::Utility::ReflectionUtility::RegisterModule("halvern_services_tests", [](Halvern::TypeRegistrar& types) {
        using Halvern::Privacy::IConsentView;
        types.Add<TestConfigHash>("Halvern.Data.Config.ConfigHash")
            .StaticField("HashValue", &TestConfigHash::HashValue);
        // The registered names are the strings used in the test configurations, so both have to
        // change together.
        types.Add<PolicyView>("ConsentTests.PolicyView").Interface<IConsentView>();
        types.Add<AdIdView>("ConsentTests.AdIdView").Interface<IConsentView>();
        types.Add<NarrowView>("ConsentTests.NarrowView").Interface<IConsentView>();
        types.Add<ThrowingView>("ConsentTests.ThrowingView").Interface<IConsentView>();
        types.Add<CountingStore>("ConsentTests.CountingStore").Interface<Halvern::Privacy::Data::IConsentStatusData>();
    });
}

// Joins plain text without escaping. The rows are JSON objects separated by commas, without the
// enclosing brackets, and an empty string gives an empty list.
std::string ConsentNode(std::string_view rows, std::string_view managementView)
{
    return std::string(R"({"consentTypeViewConfigurations":[)") + std::string(rows) +
           R"(],"consentManagementViewTypeName":")" + std::string(managementView) +
           R"(","consentStatusDataTypeName":"ConsentTests.CountingStore"})";
}

ConsentLaunch::ConsentLaunch(std::string_view consentNode)
{
    RegisterConsentTestTypes();
    Script::Reset();
    std::string config = R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                         R"("remoteConfigHandlerTypeName":"Halvern.Initialization.PluginsRemoteConfigHandler",)"
                         R"("waitForRemoteConfig":false,"servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
                         R"("diagnostics":{"throwExceptions":false})";
    // An empty argument omits the whole section, which differs from a section with no rows.
    if (!consentNode.empty()) config += R"(,"consent":)" + std::string(consentNode);
    config += "}";
    content.Write("Core/config.json", config);
    engine = std::make_unique<Engine::TestEngine>();
    // Drops configuration cached by an earlier launch, so that the file just written is the one
    // read.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Utility::ThreadUtility::SetMainThreadId();
}

ConsentLaunch::~ConsentLaunch()
{
    Halvern::Utility::ThreadUtility::Reset();
    // Done by hand because the member would otherwise be destroyed after this body, when Script
    // has already been cleared.
    engine.reset();
    Script::Reset();
}

}  // namespace ConsentTests
