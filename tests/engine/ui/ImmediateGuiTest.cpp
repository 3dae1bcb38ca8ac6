/*
 * Checks the immediate-mode GUI, where a behaviour draws its controls anew in each frame and a
 * button call reports its own press. The Panel draws a box and two buttons and records presses;
 * the tests step frames, then look at the model the last frame left, the recorded presses or
 * rendered pixels. Presses come by label, mouse or touch. A frame has to draw a button before it
 * can be pressed, so the press tests step once first.
 */
#include "engine/ui/ImmediateGui.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/math/Color32.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::ImmediateGui;
using Engine::InputInjector;
using Engine::Rect;
using Engine::Vector2;
using Strings = std::vector<std::string>;

constexpr Engine::Color kBoxColor{0.0f, 0.5f, 0.5f, 1.0f};

// A debug panel: a box over the lower half and two buttons, drawn every frame while `visible`; the presses it saw.
class Panel final : public Engine::Behaviour {
public:
    bool visible = true;
    // Grows over the whole test and is never cleared, so an unwanted second press shows up as an
    // extra entry.
    Strings pressed;

protected:
    void Update() override
    {
        // Returning before the first call leaves the frame without items, which is how the tests
        // take the buttons off the screen.
        if (!visible) return;
        // Drawn first, so it is item 0 and the buttons are items 1 and 2.
        ImmediateGui::Box(Rect(0, 0, 200, 100), kBoxColor);
        // Top covers y 150..180 and Bottom y 110..140, both x 20..180, with a gap of 10 between
        // them.
        for (const auto& [label, y] : {std::pair{"Top", 150.0f}, std::pair{"Bottom", 110.0f}})
            if (ImmediateGui::Button(Rect(20, y, 160, 30), label)) pressed.push_back(label);
    }
};

class ImmediateGuiTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Panel& panel = engine.CreateObject("Panel").AddComponent<Panel>();
};

TEST_F(ImmediateGuiTest, TheModelIsWhatTheLastFrameDrewInOrder)
{
    EXPECT_TRUE(ImmediateGui::Labels().empty());
    engine.Step();
    EXPECT_EQ(ImmediateGui::Labels(), (Strings{"Top", "Bottom"}));
    // A copy, so later frames cannot change what is being checked.
    const std::vector<ImmediateGui::Item> items = ImmediateGui::Items();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].button);
    EXPECT_EQ(items[0].color, kBoxColor);
    EXPECT_EQ(items[2].rect, Rect(20, 110, 160, 30));

    panel.visible = false;
    engine.Step();
    EXPECT_TRUE(ImmediateGui::Items().empty());
    EXPECT_FALSE(ImmediateGui::Press("Top"));  // not on screen: nothing to press
    panel.visible = true;
    engine.Step();
    // The refused press was not kept for the button's return.
    EXPECT_TRUE(panel.pressed.empty());
}

TEST_F(ImmediateGuiTest, APressByLabelIsTakenByTheNextFrameOnly)
{
    engine.Step();
    ASSERT_TRUE(ImmediateGui::Press("Bottom"));
    // Press only leaves a request; the button call in the next Update is what reports it.
    EXPECT_TRUE(panel.pressed.empty());
    engine.Step();
    EXPECT_EQ(panel.pressed, Strings{"Bottom"});
    engine.Step();
    // The list is unchanged after another frame, so one press is reported once.
    EXPECT_EQ(panel.pressed, Strings{"Bottom"});

    ASSERT_TRUE(ImmediateGui::Press("Top"));
    panel.visible = false;  // the button is gone in the next frame: the press lapses
    engine.Step();
    panel.visible = true;
    // If the lapsed press had been kept, the redrawn Top button would report it in these frames.
    engine.StepFrames(2);
    EXPECT_EQ(panel.pressed, Strings{"Bottom"});
}

struct PointerCase {
    const char* name;
    Vector2 down;
    Vector2 up;
    Strings pressed;
};

class ImmediateGuiPointerTest : public ImmediateGuiTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(ImmediateGuiPointerTest, AButtonIsPressedByDownAndUpInsideIt)
{
    engine.Step();
    InputInjector::MouseDown(0, GetParam().down);
    // Down and up go into separate frames, so that the state between them can be checked.
    engine.Step();
    EXPECT_TRUE(panel.pressed.empty());  // not on the way down
    InputInjector::MouseUp(0, GetParam().up);
    engine.Step();
    EXPECT_EQ(panel.pressed, GetParam().pressed);
}

// Down and up must fall in the same button. (100, 50) hits just the box, (100, 195) is above Top's
// upper edge at 180, and a drag from Bottom to Top presses neither. The names become part of the
// test names, so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ImmediateGuiPointerTest,
                         testing::Values(PointerCase{"Inside", {100, 160}, {110, 165}, {"Top"}},
                                         PointerCase{"InsideTheOther", {100, 120}, {100, 120}, {"Bottom"}},
                                         PointerCase{"DownElsewhere", {100, 50}, {100, 160}, {}},
                                         PointerCase{"DownOnTheOther", {100, 120}, {100, 160}, {}},
                                         PointerCase{"UpOutside", {100, 160}, {100, 195}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImmediateGuiTest, TheFirstFingerPressesAsTheMouseDoes)
{
    engine.Step();
    // The touch begins and ends before a frame runs, so even a tap that short must count.
    InputInjector::TouchBegin(0, Vector2(50, 160));
    InputInjector::TouchEnd(0, Vector2(50, 160));
    engine.StepFrames(2);
    EXPECT_EQ(panel.pressed, Strings{"Top"});
}

TEST_F(ImmediateGuiTest, TheDesktopDrawsTheModelOnTop)
{
    if (!Engine::FrameRenderer::EnableOffscreen(400, 300)) GTEST_SKIP() << "no offscreen rendering here";
    // The game's own overlay, beneath: the panel's drawing covers it, and rays still reach it.
    Engine::Canvas& game = Engine::UiKit::CreateOverlayCanvas("Game", 100);
    Engine::UiKit::Stretch(
        Engine::UiKit::AddImage(game.gameObject(), "Backdrop", Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    engine.StepFrames(2);
    // Allows a difference of 3 per colour channel for rounding and ignores alpha. A pixel that
    // could not be read counts as a mismatch.
    const auto near = [](std::optional<Engine::Color32> pixel, Engine::Color color) {
        const Engine::Color32 want = Engine::Color32::FromColor(color);
        return pixel && std::abs(pixel->r - want.r) <= 3 && std::abs(pixel->g - want.g) <= 3 &&
               std::abs(pixel->b - want.b) <= 3;
    };
    EXPECT_TRUE(near(Engine::FrameRenderer::ReadPixel(100, 50), kBoxColor));
    // Inside Top, 10 in from its left edge and 15 up from its lower one.
    EXPECT_TRUE(near(Engine::FrameRenderer::ReadPixel(30, 165), Engine::UiKit::kButtonColor));
    // Right of the 200 wide panel, so the backdrop must show here.
    EXPECT_TRUE(near(Engine::FrameRenderer::ReadPixel(300, 250), Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));

    panel.visible = false;  // nothing drawn: nothing shown
    engine.StepFrames(2);
    EXPECT_TRUE(near(Engine::FrameRenderer::ReadPixel(100, 50), Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
