/*
 * Checks how UiEvent orders, skips and drops its listeners. Each test registers lambdas that
 * append a word to the shared calls log, invokes the event and compares the whole log, so a wrong
 * order, an extra call and a missing call all fail. Runtime listeners are held through a
 * Connection; persistent ones are tied to a target object and addressed by index.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

class UiEventTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& target = engine.CreateObject("Target");
    Engine::UiEvent<int> changed;
    std::vector<std::string> calls;
};

TEST_F(UiEventTest, PersistentListenersRunFirstAndSurviveRemoveAllListeners)
{
    Engine::Connection runtime =
        changed.AddListener([this](int value) { calls.push_back("runtime" + std::to_string(value)); });
    changed.AddPersistentListener(target, [this](int value) { calls.push_back("persistent" + std::to_string(value)); });
    changed.Invoke(1);
    changed.RemoveAllListeners();
    changed.Invoke(2);

    EXPECT_EQ(calls, (std::vector<std::string>{"persistent1", "runtime1", "persistent2"}));
    EXPECT_FALSE(runtime.IsConnected());
    EXPECT_EQ(changed.GetPersistentEventCount(), 1);
}

TEST_F(UiEventTest, SkipsDeadTargetsAndSwitchedOffPersistentListeners)
{
    Engine::GameObject& doomed = engine.CreateObject("Doomed");
    changed.AddPersistentListener(doomed, [this](int) { calls.push_back("doomed"); });
    changed.AddPersistentListener(target, [this](int) { calls.push_back("target"); });
    changed.AddPersistentListener(nullptr, [this](int) { calls.push_back("none"); });
    Engine::Destroy(doomed);
    engine.Step();
    // The listener on doomed and the one without a target stay silent but keep their slots, so
    // index 1 still means the one on target and the count remains 3.
    changed.Invoke(0);
    changed.SetPersistentListenerState(1, false);
    changed.Invoke(0);

    EXPECT_EQ(calls, (std::vector<std::string>{"target"}));
    EXPECT_EQ(changed.GetPersistentEventCount(), 3);
    EXPECT_EQ(changed.GetPersistentTarget(0), nullptr);
}

TEST_F(UiEventTest, AListenerRemovingALaterOneDuringInvokeStopsItSafely)
{
    Engine::Connection second;
    // Captures by reference because second is assigned after this lambda is added; the second
    // Invoke removes it once more, which must change nothing.
    changed.AddListener([&](int) {
        calls.push_back("first");
        changed.RemoveListener(second);
    });
    second = changed.AddListener([this](int) { calls.push_back("second"); });
    changed.AddListener([this](int) { calls.push_back("third"); });
    changed.Invoke(0);
    changed.Invoke(0);

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first", "third"}));
    EXPECT_EQ(changed.RuntimeListenerCount(), 2u);
}

}  // namespace
