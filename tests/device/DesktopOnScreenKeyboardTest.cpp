/*
 * Checks a desktop keyboard that turns injected key and text input into the text of an on-screen
 * keyboard. Typed characters wait in a queue and one enters the text per frame, so tests open the
 * keyboard, inject input and step frames before they compare. Return, Escape and a close call end
 * the input, with different effects on status and queue. The last test covers the accessor that
 * shares one keyboard and lets a test replace it.
 */
#include "device/DesktopOnScreenKeyboard.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "device/FakeOnScreenKeyboard.h"
#include "device/OnScreenKeyboard.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::KeyboardStatus;

class DesktopOnScreenKeyboardTest : public testing::Test {
protected:
    // Tests start from the text "go". A limit of 0 means no limit: with it, the text still grows
    // to "goa".
    void Open(int characterLimit = 0, bool multiline = false)
    {
        Device::KeyboardRequest request;
        request.text = "go";
        request.characterLimit = characterLimit;
        request.multiline = multiline;
        keyboard.Open(request);
    }

    Engine::TestEngine engine;
    Device::DesktopOnScreenKeyboard keyboard;
};

TEST_F(DesktopOnScreenKeyboardTest, TypedTextGoesInOneCharacterPerFrame)
{
    Open();
    EXPECT_TRUE(keyboard.IsVisible());
    Engine::InputInjector::Text("a\u00e9z");  // a paste, or a fast typist between two frames
    engine.Step();
    EXPECT_EQ(keyboard.Text(), "goa");
    // Counts characters, not bytes: three were typed and one went in, and the accented letter, two
    // bytes in UTF-8, counts as one.
    EXPECT_EQ(keyboard.Queued(), 2u);
    engine.Step();
    EXPECT_EQ(keyboard.Text(), "goa\u00e9");
    keyboard.SetText("g");  // the game writes its own text back; the queue goes on from it
    engine.StepFrames(3);
    EXPECT_EQ(keyboard.Text(), "gz");
    EXPECT_EQ(keyboard.Queued(), 0u);
}

TEST_F(DesktopOnScreenKeyboardTest, BackspaceDeletesTheLastCharacter)
{
    Open();
    Engine::InputInjector::Text("\u00e9");
    // Lets the letter enter the text first, so the backspace has something to delete. The whole
    // two-byte letter must go, leaving "go" and no stray byte.
    engine.Step();
    Engine::InputInjector::KeyPress(Engine::KeyCode::Backspace);
    engine.StepFrames(2);
    EXPECT_EQ(keyboard.Text(), "go");
}

TEST_F(DesktopOnScreenKeyboardTest, ReturnIsTheDoneKeyOfASingleLine)
{
    Open();
    Engine::InputInjector::KeyPress(Engine::KeyCode::Return);
    engine.StepFrames(2);
    EXPECT_EQ(keyboard.Status(), KeyboardStatus::Done);
    EXPECT_FALSE(keyboard.IsVisible());
    Engine::InputInjector::Text("x");
    engine.Step();
    EXPECT_EQ(keyboard.Text(), "go");  // hidden, it takes no input
}

TEST_F(DesktopOnScreenKeyboardTest, AMultiLineKeyboardTakesALineFeed)
{
    Open(0, true);
    Engine::InputInjector::KeyPress(Engine::KeyCode::Return);
    engine.StepFrames(2);
    EXPECT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.Text(), "go\n");
}

TEST_F(DesktopOnScreenKeyboardTest, EscapeCancelsAndDropsWhatIsQueued)
{
    Open();
    Engine::InputInjector::Text("abc");
    // One frame lets the "a" in and leaves "b" and "c" queued. The cancel keeps the text typed so
    // far, and the second opening shows that the queued letters don't turn up later.
    engine.Step();
    Engine::InputInjector::KeyPress(Engine::KeyCode::Escape);
    engine.StepFrames(3);
    EXPECT_EQ(keyboard.Status(), KeyboardStatus::Canceled);
    EXPECT_EQ(keyboard.Text(), "goa");
    Open();
    engine.StepFrames(3);
    EXPECT_EQ(keyboard.Text(), "go");
}

TEST_F(DesktopOnScreenKeyboardTest, CharactersPastTheLimitAreDropped)
{
    Open(3);
    Engine::InputInjector::Text("xy");
    engine.StepFrames(3);
    // With a limit of 3, "go" and "x" fill the text and "y" is lost, even though frames remain to
    // take it.
    EXPECT_EQ(keyboard.Text(), "gox");
}

TEST_F(DesktopOnScreenKeyboardTest, ClosedItIsHiddenAndTakesNoInput)
{
    EXPECT_EQ(keyboard.Status(), KeyboardStatus::Canceled);  // never opened
    Open();
    keyboard.Close();
    Engine::InputInjector::Text("x");
    engine.StepFrames(2);
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.Text(), "go");
}

TEST(OnScreenKeyboard, GivesTheDesktopStandInUntilATestSetsOne)
{
    Engine::TestEngine engine;
    // Held weakly, so that the test does not keep the keyboard alive itself. Once another is set,
    // the expired pointer proves that the accessor held the last reference.
    const std::weak_ptr<Device::IOnScreenKeyboard> desktop = Device::OnScreenKeyboard::Get();
    EXPECT_NE(std::dynamic_pointer_cast<Device::DesktopOnScreenKeyboard>(desktop.lock()), nullptr);
    EXPECT_EQ(Device::OnScreenKeyboard::Get(), desktop.lock());
    auto fake = std::make_shared<Device::FakeOnScreenKeyboard>();
    Device::OnScreenKeyboard::Set(fake);
    EXPECT_TRUE(desktop.expired());
    EXPECT_EQ(Device::OnScreenKeyboard::Get(), fake);
    // Input and frames after the swap would reach the destroyed keyboard if its per-frame step
    // were still registered.
    Engine::InputInjector::Text("x");
    engine.StepFrames(2);  // the dropped stand-in left no step behind
}

}  // namespace
