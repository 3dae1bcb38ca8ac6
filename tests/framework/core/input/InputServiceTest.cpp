/*
 * Checks that initializing an input service creates an event system object, or none when the
 * configuration turns it off, and that deinitializing leaves nothing behind. Each row supplies a
 * JSON configuration, which the fixture hands to its quiet core before the test body runs. The
 * test then initializes, steps the engine, compares the scene with the service's own answer,
 * deinitializes and steps again.
 */
#include "framework/core/input/InputService.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/framework/core/QuietCore.h"
#include "tests/support/TestEngine.h"

namespace {

struct InputCase {
    const char* name;
    const char* config;
    bool created;
};

class InputServiceTest : public testing::TestWithParam<InputCase> {
protected:
    // Members are built in this order and destroyed in reverse, so the engine and the row's
    // configuration exist before the service and outlive it.
    Engine::TestEngine engine;
    Halvern::Test::QuietCore core{GetParam().config};
    Halvern::Input::InputService service;
};

TEST_P(InputServiceTest, CreatesThePersistentEventSystemWhenTheConfigurationAsks)
{
    service.Initialize();
    engine.Step();
    Engine::GameObject* object = Engine::GameObject::Find("Event System");
    ASSERT_EQ(object != nullptr, GetParam().created);
    ASSERT_EQ(service.EventSystem() != nullptr, GetParam().created);
    if (object != nullptr) {
        EXPECT_EQ(service.EventSystem(), object->GetComponent<Engine::EventSystem>());
        EXPECT_EQ(Engine::EventSystem::current(), service.EventSystem());
        EXPECT_NE(object->GetComponent<Engine::StandaloneInputModule>(), nullptr);
        EXPECT_EQ(object->scene().name(), "DontDestroyOnLoad");
    }

    service.Deinitialize();
    // Absence is checked after another step and for both rows, so deinitializing must also work
    // when nothing was created.
    engine.Step();
    EXPECT_EQ(Engine::GameObject::Find("Event System"), nullptr);
    EXPECT_EQ(service.EventSystem(), nullptr);
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputServiceTest,
                         testing::Values(InputCase{"ByDefault",
                                                   R"({"servicesFacade":{"initializeCoreAutomatically":false}})", true},
                                         InputCase{"AskedNotTo",
                                                   R"({"servicesFacade":{"initializeCoreAutomatically":false},)"
                                                   R"("inputConfig":{"createEventSystem":false}})",
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
