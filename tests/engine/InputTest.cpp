/*
 * Checks how queued input turns into per-frame state. InputInjector calls queue events,
 * engine.Step() runs a frame that takes them in, and the Input queries then describe that frame,
 * so nothing is expected to change until the next step. The tests follow mouse buttons, keys and
 * touches over successive frames, including touches driving the mouse and the left button acting
 * as a touch.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Engine::Input;
using Engine::InputInjector;
using Engine::KeyCode;
using Engine::Vector2;

class InputTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

// One click spreads over frames: the first shows down and held, the second up and no longer held,
// the third neither. Were both events applied in one frame, code that polls the held state would
// miss the press.
TEST_F(InputTest, DownAndUpLastOneFrameAndAPressInOneFrameIsNotLost)
{
    InputInjector::Click(Vector2(40, 60));  // down and up queued together
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 40);
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, EscapeIsTheBackKey)
{
    InputInjector::KeyPress(KeyCode::Escape);
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TouchesHavePhasesAndDriveTheMouse)
{
    // The 3 is a finger id, while GetTouch takes an index, so this touch is read as GetTouch(0).
    InputInjector::TouchBegin(3, Vector2(10, 10));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    InputInjector::TouchMove(3, Vector2(30, 10));
    // Two moves in one frame add up: x goes 10, 30, 50, and the delta is 40 from the last frame,
    // not 20 from the last event.
    InputInjector::TouchMove(3, Vector2(50, 10));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 40);

    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Stationary);

    InputInjector::TouchEnd(3, Vector2(50, 10));
    // An ended touch stays listed for one frame so its Ended phase can be read, and is gone after
    // the next step.
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, WithTouchFromMouseTheLeftButtonIsTouchZeroWhileHeld)
{
    Input::simulateTouchWithMouse = true;
    InputInjector::MouseMove(Vector2(5, 5));  // no button: no touch
    // Only the left button, 0, stands in for a touch; button 1 must not.
    InputInjector::MouseDown(1, Vector2(5, 5));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    InputInjector::MouseUp(1, Vector2(5, 5));

    InputInjector::MouseDown(0, Vector2(10, 20));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 20);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // still the mouse as well

    InputInjector::MouseMove(Vector2(30, 20));
    InputInjector::MouseMove(Vector2(50, 20));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 40);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50);
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Stationary);

    // The release carries its own position, so the ended touch reports x 60 although no separate
    // move was queued.
    InputInjector::MouseUp(0, Vector2(60, 20));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    InputInjector::MouseDown(0, Vector2(10, 20));  // a second press is a new touch
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Began);
}

TEST_F(InputTest, TheMouseIsNoTouchByDefaultNorWhileAFingerIsDown)
{
    InputInjector::MouseDown(0, Vector2(10, 20));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // Released before the switch is turned on, so the second half starts with no left button held.
    InputInjector::MouseUp(0, Vector2(10, 20));
    engine.Step();

    Input::simulateTouchWithMouse = true;
    InputInjector::TouchBegin(4, Vector2(70, 70));
    engine.Step();
    // With a finger already down, the press must not add a touch: the count stays 1 and the id is
    // still 4.
    InputInjector::MouseDown(0, Vector2(10, 20));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

// The switch is static and would otherwise carry over into later tests. The inner block ends the
// first engine before the second starts, which is why this test does without the fixture and its
// single engine.
TEST(InputFacadeTest, TouchFromMouseIsOffAgainForTheNextEngine)
{
    {
        Engine::TestEngine engine;
        Input::simulateTouchWithMouse = true;
    }
    Engine::TestEngine engine;
    EXPECT_FALSE(Input::simulateTouchWithMouse);
}

}  // namespace
