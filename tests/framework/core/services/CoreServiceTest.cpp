/*
 * Checks the life cycle of a synchronous service: a start hook that throws, a repeated start, and
 * a stop without a start. The service under test writes the name of each hook it runs into a list,
 * which the tests compare with IsInitialized and with the warnings in the engine's log. The hooks
 * finish inside the call to Initialize or Deinitialize, so a test can check the result as soon as
 * the call returns.
 */
#include "framework/core/services/CoreService.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;

// Records its hooks; fails its start on request, as a service whose set-up found a fault.
class RecordingService final : public Halvern::CoreService {
    HALVERN_OBJECT(RecordingService)

    bool failStart = false;
    std::vector<std::string> calls;

protected:
    void OnInitialize() override
    {
        // Recorded before the throw, so a failed attempt still leaves an entry.
        calls.push_back("OnInitialize");
        if (failStart) throw std::runtime_error("set-up failed");
    }
    void OnDeinitialize() override { calls.push_back("OnDeinitialize"); }
};

class CoreServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The expected warnings quote the registered type name, so registration has to come before
        // a test's first call on the service.
        Halvern::RegisterCoreTypes();
        Halvern::Utility::ReflectionUtility::RegisterModule("core_service_tests", [](Halvern::TypeRegistrar& types) {
            // Named for the messages, but not declared a service: the framework start would discover it.
            types.Add<RecordingService>("Halvern.Tests.RecordingService");
        });
    }

    Engine::TestEngine engine;
    RecordingService service;
};

TEST_F(CoreServiceTest, AThrowingStartHookLeavesTheServiceNotStartedAndAllowsARetry)
{
    service.failStart = true;
    // The hook's exception passes through Initialize to the caller.
    EXPECT_THROW(service.Initialize(), std::runtime_error);
    EXPECT_FALSE(service.IsInitialized());

    service.failStart = false;
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    // One entry is the attempt that threw, the other the retry. No OnDeinitialize stands between
    // them: a failed start is not undone through the stop hook.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"OnInitialize", "OnInitialize"}));
}

TEST_F(CoreServiceTest, ASecondStartWarnsAndRunsNoHook)
{
    service.Initialize();
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.calls, std::vector<std::string>{"OnInitialize"});
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Cannot initialize service of type 'Halvern.Tests.RecordingService'. It's already initialized."});
}

TEST_F(CoreServiceTest, AStopWithoutAStartWarnsAndRunsNoHook)
{
    service.Deinitialize();
    EXPECT_TRUE(service.calls.empty());
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Cannot deinitialize service of type 'Halvern.Tests.RecordingService'. It is not initialized."});

    // The refused stop leaves the service usable: a normal start and stop now run one hook each.
    service.Initialize();
    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.calls, (std::vector<std::string>{"OnInitialize", "OnDeinitialize"}));
}

}  // namespace
