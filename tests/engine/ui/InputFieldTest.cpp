/*
 * Checks a text field's editing: typed text, deletion, limits, filters, and how an edit starts and
 * ends. The fixture builds a field with a label and a placeholder, records its change and end
 * events, and leaves it focused, so most tests start typing at once. Input is injected first and
 * takes effect when a frame is stepped. The last two tests end the edit by clicks, first without
 * an event system and then with one.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::InputField;
using Engine::InputInjector;
using Engine::KeyCode;

class InputFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Puts the centre of the canvas at (500, 500), which the click tests aim at.
        Engine::Screen::SetResolution(1000, 1000);
        field.textComponent = label;
        field.placeholder = hint;
        field.onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field.onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        // Runs a frame on the finished hierarchy before the field takes focus.
        engine.Step();
        field.ActivateInputField();
    }

    void Type(const std::string& text)
    {
        InputInjector::Text(text);
        engine.Step();
    }

    // Steps twice, so a frame lies between one key press and the next, as when Backspace is
    // pressed twice running.
    void Press(KeyCode key)
    {
        InputInjector::KeyPress(key);
        engine.StepFrames(2);
    }

    // Before the engine: its shutdown disables the field, which ends the edit into these.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::GameObject& fieldObject = canvasObject.CreateChild("Field");
    Engine::Image& background = fieldObject.AddComponent<Engine::Image>();
    InputField& field = fieldObject.AddComponent<InputField>();
    Engine::Text& label = fieldObject.CreateChild("Text").AddComponent<Engine::Text>();
    Engine::Text& hint = fieldObject.CreateChild("Placeholder").AddComponent<Engine::Text>();
};

TEST_F(InputFieldTest, TypingWhileFocusedAppendsAndShowsTheText)
{
    // The field is focused but empty, so the placeholder still shows; it goes once there is text.
    EXPECT_TRUE(hint.enabled);
    Type("Ann");
    Type("a");
    EXPECT_EQ(field.text(), "Anna");
    EXPECT_EQ(label.text, "Anna");
    EXPECT_FALSE(hint.enabled);
    // One event for each injected piece of text, carrying the full value, not one for each
    // character.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna"}));
}

TEST_F(InputFieldTest, NothingIsTakenWhileNotFocused)
{
    field.DeactivateInputField();
    Type("x");
    EXPECT_EQ(field.text(), "");
    // Ending an edit reports the text even when nothing was typed.
    EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints)
{
    // Three characters here are four bytes: h, the two of é, and l. A limit counted in bytes would
    // stop before the l.
    field.characterLimit = 3;
    Type("h\xC3\xA9llo");  // "héllo": é is two bytes
    EXPECT_EQ(field.text(), "h\xC3\xA9l");
}

TEST_F(InputFieldTest, BackspaceDeletesAWholeMultiByteCharacter)
{
    Type("caf\xC3\xA9\xF0\x9F\x83\x8F");  // "café" and a four-byte playing card
    Press(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "caf\xC3\xA9");
    // The first press removed the card's four bytes; this one must take both bytes of é, as half
    // of it would be invalid UTF-8.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "caf");
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndEscapeRestoresTheText)
{
    Type("Bob");
    Press(KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bob"}));

    // The text at this moment, "Bob", is what Escape goes back to.
    field.ActivateInputField();
    Type("by");
    // The text is "Bobby" by now, so the restore has something to undo.
    engine.Step();
    InputInjector::KeyPress(KeyCode::Escape);
    engine.Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "Bob");
    // Escape also ends the edit with an event, which carries the restored text and not the
    // abandoned one.
    EXPECT_EQ(ends, (std::vector<std::string>{"Bob", "Bob"}));
}

TEST_F(InputFieldTest, ContentTypesFilterAndMaskCharacters)
{
    field.contentType = InputField::ContentType::IntegerNumber;
    // The leading minus stays; the letter, the second minus and the point are dropped.
    Type("-12a-3.");
    EXPECT_EQ(field.text(), "-123");
    field.SetText("");
    field.contentType = InputField::ContentType::Pin;
    Type("12x34");
    EXPECT_EQ(field.text(), "1234");
    // Masking affects the label alone; text() still returns the digits.
    EXPECT_EQ(label.text, "****");
    field.contentType = InputField::ContentType::DecimalNumber;
    // The filter applies to text set from code too: the second point is dropped.
    field.SetText("3.1.4");
    EXPECT_EQ(field.text(), "3.14");
}

TEST_F(InputFieldTest, AClickElsewhereEndsTheEdit)
{
    fieldObject.GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 40});  // x 400..600, y 480..520
    Type("Hi");
    // A click inside the field leaves the edit running, so the list of ends below holds a single
    // entry.
    InputInjector::Click({500, 500});
    engine.StepFrames(2);
    EXPECT_TRUE(field.isFocused());
    InputInjector::Click({50, 50});
    engine.StepFrames(2);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Hi"}));
}

TEST_F(InputFieldTest, AClickThroughTheEventSystemFocusesAndAnotherPressEndsTheEdit)
{
    // SetUp left the field focused; this test needs the click to do that. The end event it causes
    // is cleared so that it is not counted below.
    field.DeactivateInputField();
    ends.clear();
    canvasObject.AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject& events = engine.CreateObject("EventSystem");
    auto& system = events.AddComponent<Engine::EventSystem>();
    events.AddComponent<Engine::StandaloneInputModule>();
    fieldObject.GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 40});  // x 400..600, y 480..520
    // Gives the added components a frame before the first click.
    engine.Step();

    InputInjector::Click({500, 500});
    engine.StepFrames(2);
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(system.currentSelectedGameObject(), &fieldObject);
    Type("ok");
    InputInjector::Click({50, 50});
    engine.StepFrames(2);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
    // One end event, although the click both falls outside the field and clears the selection.
    EXPECT_EQ(ends, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);  // no selection made from inside a handler
}

}  // namespace
