/*
 * Drives an asynchronous service through start and stop by hand and checks which events it raises,
 * in what order, and when IsInitialized changes. The fixture subscribes to five events and writes
 * their names into one list, while the test service stores the callback that each hook receives. A
 * test calls Initialize or Deinitialize, looks at the half-finished state, then invokes the stored
 * callback to end the step. The hook must have run before its callback is used: Initialize comes
 * before startDone, and a finished start comes before stopDone.
 */
#include "framework/core/services/AsyncCoreService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;

// Keeps the callbacks its hooks receive, so a test decides when and how each start and stop ends.
class DeferredService final : public Halvern::AsyncCoreService {
    HALVERN_OBJECT(DeferredService)

    InitializeCallback startDone;
    DeinitializeCallback stopDone;
    // Counts runs of the hook, not calls to Initialize, so a refused start leaves it unchanged.
    int starts = 0;
    int stops = 0;

protected:
    void OnInitialize(InitializeCallback done) override
    {
        ++starts;
        // Returning without calling done leaves the start pending. A retry overwrites the callback
        // of the attempt before it.
        startDone = std::move(done);
    }
    void OnDeinitialize(DeinitializeCallback done) override
    {
        ++stops;
        stopDone = std::move(done);
    }
};

class AsyncCoreServiceTest : public testing::Test {
protected:
    // The members are built before this body runs, so the service pointer is already set when
    // Listen dereferences it.
    AsyncCoreServiceTest()
    {
        Halvern::RegisterCoreTypes();
        Halvern::Utility::ReflectionUtility::RegisterModule("async_service_tests", [](Halvern::TypeRegistrar& types) {
            // Named for the messages, but not declared a service: the framework start would discover it.
            types.Add<DeferredService>("Halvern.Tests.DeferredService");
        });
        Listen(&Halvern::IAsyncCoreService::AddWillInitialize, "WillInitialize");
        Listen(&Halvern::IAsyncCoreService::AddInitializationSucceeded, "InitializationSucceeded");
        Listen(&Halvern::IAsyncCoreService::AddInitializationFailed, "InitializationFailed");
        Listen(&Halvern::IAsyncCoreService::AddWillDeinitialize, "WillDeinitialize");
        Listen(&Halvern::IAsyncCoreService::AddDeinitialized, "Deinitialized");
    }

    // Takes a pointer to the member function that adds a listener, so one helper serves every
    // event. The name is captured by value because the delegate is called long after this function
    // has returned.
    void Listen(void (Halvern::IAsyncCoreService::*add)(const Engine::Delegate<>&), std::string name)
    {
        (service.get()->*add)(Engine::MakeDelegate<>([this, name] { events.push_back(name); }));
    }

    // Declared before the service, so it is built first and outlives it.
    Engine::TestEngine engine;
    std::unique_ptr<DeferredService> service = std::make_unique<DeferredService>();
    std::vector<std::string> events;
};

TEST_F(AsyncCoreServiceTest, AStartEndsWhenTheHookCallsBack)
{
    service->Initialize();
    EXPECT_EQ(events, std::vector<std::string>{"WillInitialize"});
    EXPECT_FALSE(service->IsInitialized());

    service->startDone(true);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded"}));
}

TEST_F(AsyncCoreServiceTest, AFailedStartRaisesFailureAndAllowsARetry)
{
    service->Initialize();
    service->startDone(false);
    EXPECT_FALSE(service->IsInitialized());
    service->Initialize();
    EXPECT_EQ(service->starts, 2);
    // The last entry comes from the retry, which is still pending because its callback has not
    // been called.
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationFailed", "WillInitialize"}));
}

TEST_F(AsyncCoreServiceTest, ASecondStartOfAStartedServiceRaisesNothing)
{
    service->Initialize();
    service->startDone(true);
    // Drops the events of the first start, so the list shows only what the second one adds.
    events.clear();

    service->Initialize();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->starts, 1);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Cannot initialize service of type 'Halvern.Tests.DeferredService'. It's already initialized."});
}

TEST_F(AsyncCoreServiceTest, AStopOfAServiceNotStartedStillRaisesDeinitialized)
{
    service->Deinitialize();
    // WillDeinitialize is skipped together with the hook, but a listener that waits for the end of
    // a stop still gets its event.
    EXPECT_EQ(events, std::vector<std::string>{"Deinitialized"});
    EXPECT_EQ(service->stops, 0);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Cannot deinitialize service of type 'Halvern.Tests.DeferredService'. It is not initialized."});
}

TEST_F(AsyncCoreServiceTest, AStopEndsWhenTheHookCallsBack)
{
    service->Initialize();
    service->startDone(true);
    events.clear();

    service->Deinitialize();
    EXPECT_EQ(events, std::vector<std::string>{"WillDeinitialize"});
    // A pending stop still counts as initialized; the flag drops only when the callback runs.
    EXPECT_TRUE(service->IsInitialized());
    service->stopDone();
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"WillDeinitialize", "Deinitialized"}));
}

TEST_F(AsyncCoreServiceTest, ACallbackThatOutlivesItsServiceDoesNothing)
{
    service->Initialize();
    // A copy, because reset destroys the service and its startDone member with it.
    const auto late = service->startDone;  // held by someone else, as a pending request would
    service.reset();
    late(true);  // under the sanitizers a touch of the freed service fails here
    EXPECT_EQ(events, std::vector<std::string>{"WillInitialize"});
}

}  // namespace
