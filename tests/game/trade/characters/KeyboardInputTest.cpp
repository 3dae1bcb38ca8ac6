/*
 * Types on a scripted on-screen keyboard and checks how the input judges the text against a target
 * word. A key changes the keyboard's text, the next engine step lets the input compare it with the
 * target, and the target raises its events, which the fixture collects in one string. The input
 * also writes the accepted text back to the keyboard, so the tests check both sides. The scripted
 * keyboard must be installed before a target word opens it.
 */
#include "game/trade/characters/KeyboardInput.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeOnScreenKeyboard.h"
#include "device/OnScreenKeyboard.h"
#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::KeyboardStatus;
using Game::KeyboardInput;

// A keyboard input on the scripted keyboard, with the target's events written down as a line: "+" a correct
// character, "x" a mistype, "!" the completion.
class KeyboardInputTest : public testing::Test {
protected:
    // The input component already exists when this runs, as members are initialised first.
    // Installing the keyboard before the first step means that no frame runs without it.
    KeyboardInputTest()
    {
        Device::OnScreenKeyboard::Set(keyboard);
        engine.Step();
    }

    // The handlers are connected after the word is set, so the string records only what happens
    // from typing onwards.
    std::shared_ptr<KeyboardInput::TargetText> Target(const std::string& word)
    {
        std::shared_ptr<KeyboardInput::TargetText> target = input.SetTargetWord(word);
        target->onCharacterTyped.Connect(input, [this] { events += "+"; });
        target->onCharacterMisTyped.Connect(input, [this] { events += "x"; });
        target->onCompleted.Connect(input, [this] { events += "!"; });
        return target;
    }

    // One key press per frame, as the player types.
    void Type(const std::vector<std::string>& keys)
    {
        // The step after each key keeps two keys from reaching the input as one change of text.
        for (const std::string& key : keys) {
            keyboard->Type(key);
            engine.Step();
        }
    }

    Engine::TestEngine engine;
    std::shared_ptr<Device::FakeOnScreenKeyboard> keyboard = std::make_shared<Device::FakeOnScreenKeyboard>();
    KeyboardInput& input = engine.CreateObject("Keyboard").AddComponent<KeyboardInput>();
    std::string events;
};

TEST_F(KeyboardInputTest, TheWordOpensASingleLineKeyboardWithoutItsField)
{
    Target("cat");
    ASSERT_EQ(keyboard->opened.size(), 1u);
    const Device::KeyboardRequest& request = keyboard->opened[0];
    EXPECT_EQ(request.text, "");
    EXPECT_EQ(request.type, Device::KeyboardType::Default);
    EXPECT_FALSE(request.autocorrection);
    EXPECT_FALSE(request.multiline);
    EXPECT_FALSE(request.secure);
    EXPECT_TRUE(request.alert);
    EXPECT_EQ(request.placeholder, "");
    EXPECT_EQ(request.characterLimit, 0);
    EXPECT_TRUE(keyboard->inputHidden);
    EXPECT_EQ(KeyboardInput::instance.Get(), &input);
}

// Skipped characters advance the index but raise no event. In "Rock'n roll" the four letters of
// "Rock" lead to index 4, the apostrophe, which is passed at once to give 5; "n" then passes the
// space to give 7. The nine letters therefore give nine "+" and one "!".
TEST_F(KeyboardInputTest, ApostrophesAndSpacesAreSkippedAndTheWordCompletesOnce)
{
    const auto target = Target("Rock'n roll");
    Type({"R", "o", "c", "k"});
    EXPECT_EQ(target->currentCharacter, 5);  // past the apostrophe at once
    EXPECT_EQ(keyboard->text, "Rock'");
    Type({"n"});
    EXPECT_EQ(target->currentCharacter, 7);  // past the space
    Type({"r", "o", "l"});
    EXPECT_EQ(events, "++++++++");
    Type({"l"});
    EXPECT_EQ(events, "+++++++++!");
    Type({"l", "x"});
    EXPECT_EQ(events, "+++++++++!");  // a completed word takes no more input
    EXPECT_EQ(target->typed(), "Rock'n roll");
}

// The typed space falls where no space is expected, yet it counts neither as a correct key nor as
// a mistype.
TEST_F(KeyboardInputTest, LettersCompareWithoutCaseAndATypedSpaceIsNothing)
{
    const auto target = Target("Ab");
    Type({"a", " ", "B"});
    EXPECT_EQ(events, "++!");
    EXPECT_EQ(keyboard->text, "Ab");  // the keyboard shows the target's own letters
}

// After the mistype the input restores the text to "a". The three idle frames show that this
// restored text is not judged again, and the index stays at 1 so the next "a" still fits.
TEST_F(KeyboardInputTest, AMistypeIsJudgedOnceAndTheNextRightKeyProgresses)
{
    const auto target = Target("aab");
    Type({"a", "x"});
    EXPECT_EQ(events, "+x");
    EXPECT_EQ(keyboard->text, "a");
    engine.StepFrames(3);
    EXPECT_EQ(events, "+x");  // the text written back is no new key
    EXPECT_EQ(target->currentCharacter, 1);
    Type({"a", "b"});
    EXPECT_EQ(events, "+x++!");
}

// Characters are skipped after a correct key, not at the start. The leading space stays the
// expected character, so "g" is a mistype, while a typed space is ignored and the index remains 0.
TEST_F(KeyboardInputTest, ALeadingIgnorableCharacterIsNeverSkipped)
{
    const auto target = Target(" go");
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning, std::string(KeyboardInput::kLeadingIgnorable) + " go"))
        << engine.Log().Dump();
    Type({"g", " "});
    EXPECT_EQ(events, "x");
    EXPECT_EQ(target->currentCharacter, 0);
}

// A keyboard dismissed from outside is opened again and the progress is kept, so "k" completes the
// word. Completion alone does not close it: the one close counted comes from CloseKeyboard(),
// after which a dismissal no longer reopens it.
TEST_F(KeyboardInputTest, AHiddenKeyboardOpensAgainUntilClosed)
{
    const auto target = Target("ok");
    Type({"o"});
    keyboard->Dismiss(KeyboardStatus::Done);
    engine.Step();
    EXPECT_EQ(keyboard->opened.size(), 2u);
    EXPECT_TRUE(keyboard->IsVisible());
    Type({"k"});
    EXPECT_EQ(events, "++!");

    input.CloseKeyboard();
    EXPECT_EQ(keyboard->closes, 1);
    keyboard->Dismiss(KeyboardStatus::Canceled);
    engine.StepFrames(2);
    EXPECT_EQ(keyboard->opened.size(), 2u);
}

// An empty text is not treated as a mistype or as lost progress; the input writes the accepted "o"
// back.
TEST_F(KeyboardInputTest, AnEmptiedTextIsIgnored)
{
    const auto target = Target("ok");
    Type({"o"});
    keyboard->text.clear();  // the player deleted what was shown
    engine.Step();
    EXPECT_EQ(events, "+");
    EXPECT_EQ(keyboard->text, "o");
}

// The step lets the engine carry out the destruction before the keyboard is checked.
TEST_F(KeyboardInputTest, DestroyingTheInputClosesTheKeyboard)
{
    Target("ok");
    Engine::Destroy(input.gameObject());
    engine.Step();
    EXPECT_EQ(keyboard->closes, 1);
    EXPECT_FALSE(keyboard->IsVisible());
}

}  // namespace
