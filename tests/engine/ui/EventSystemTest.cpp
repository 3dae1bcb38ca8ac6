/*
 * Drives the event system with injected mouse and touch input and checks which objects are told of
 * it, and in what order. Recorder components on the panels append entries such as "Button:Down" to
 * one shared log, so comparing the whole log also catches events that are extra or out of order. A
 * typical test builds a canvas with panels, lets a frame run through Settle, and then injects
 * input frame by frame. Further tests cover selection and the world handler that hears of presses
 * outside the interface.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::InputInjector;
using Engine::Rect;
using Engine::Vector2;
using Engine::WorldPointerPhase;
using Engine::UiTest::DragRecorder;
using Engine::UiTest::HoverRecorder;
using Engine::UiTest::PressRecorder;
using Strings = std::vector<std::string>;

// The constructor body runs after the members are set up, so the input module joins an object that
// already has its event system.
class EventSystemTest : public testing::Test {
protected:
    EventSystemTest() { systemObject.AddComponent<Engine::StandaloneInputModule>(); }

    // Let the objects wake and the canvases take the screen before any input.
    void Settle() { engine.Step(); }

    // Runs one frame after injecting, as Move and Release do, so each of these calls stands for a
    // separate frame of input.
    void Press(Vector2 at)
    {
        InputInjector::MouseDown(0, at);
        engine.Step();
    }
    void Move(Vector2 to)
    {
        InputInjector::MouseMove(to);
        engine.Step();
    }
    void Release(Vector2 at)
    {
        InputInjector::MouseUp(0, at);
        engine.Step();
    }
    void Tap(Vector2 at)
    {
        Press(at);
        Release(at);
    }

    Engine::TestEngine engine;
    Engine::UiTest::UiBuilder ui{engine};
    Strings log;
    GameObject& systemObject = engine.CreateObject("EventSystem");
    Engine::EventSystem& events = systemObject.AddComponent<Engine::EventSystem>();
};

// Two overlapping buttons, on one canvas or on two: which one a tap on the overlap reaches.
struct TopmostCase {
    const char* name;
    bool separateCanvases;
    int firstOrder;
    int secondOrder;
    const char* expected;
};

class EventSystemTopmostTest : public EventSystemTest, public testing::WithParamInterface<TopmostCase> {};

// First covers 100 to 300 and Second 150 to 350 on both axes, so the tap at 200 lies on both.
TEST_P(EventSystemTopmostTest, ClickReachesTopmostOnly)
{
    GameObject& firstCanvas = ui.MakeCanvas("CanvasA", GetParam().firstOrder);
    // Without separate canvases both panels are siblings on one canvas, and secondOrder is not
    // used.
    GameObject& secondCanvas =
        GetParam().separateCanvases ? ui.MakeCanvas("CanvasB", GetParam().secondOrder) : firstCanvas;
    ui.Record<PressRecorder>(ui.MakePanel(firstCanvas, "First", Rect(100, 100, 200, 200)), log);
    ui.Record<PressRecorder>(ui.MakePanel(secondCanvas, "Second", Rect(150, 150, 200, 200)), log);
    Settle();

    Tap({200, 200});

    const std::string expected = GetParam().expected;
    EXPECT_EQ(log, (Strings{expected + ":Down", expected + ":Up", expected + ":Click"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EventSystemTopmostTest,
                         testing::Values(TopmostCase{"LaterSiblingOnTop", false, 0, 0, "Second"},
                                         TopmostCase{"HigherSortingOrderOnTop", true, 5, 0, "First"},
                                         TopmostCase{"LowerSortingOrderBelow", true, -1, 0, "Second"},
                                         TopmostCase{"EqualOrderLaterCanvasOnTop", true, 0, 0, "Second"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cover over a button, inside a canvas group.
struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool interactable;
    Strings expected;
};

class EventSystemGroupTest : public EventSystemTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(EventSystemGroupTest, GroupDecidesWhatIsBeneath)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.Record<PressRecorder>(ui.MakePanel(canvas, "Button", Rect(0, 0, 300, 300)), log);
    GameObject& cover = ui.MakePanel(canvas, "Cover", Rect(0, 0, 300, 300), false);
    Engine::CanvasGroup& group = cover.AddComponent<Engine::CanvasGroup>();
    group.blocksRaycasts = GetParam().blocksRaycasts;
    group.interactable = GetParam().interactable;
    // Shade is the child that lies over the button. The group sits on its parent, so the settings
    // must reach it from above.
    ui.MakePanel(cover, "Shade", Rect(0, 0, 300, 300));
    Settle();

    Tap({100, 100});

    EXPECT_EQ(log, GetParam().expected);
}

// Blocking and interactable are separate: a group that is not interactable still stops the tap,
// and only turning off blocksRaycasts lets it through to the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemGroupTest,
    testing::Values(GroupCase{"NotBlockingPassesThrough", false, true, {"Button:Down", "Button:Up", "Button:Click"}},
                    GroupCase{"NotInteractableStillBlocks", true, false, {}},
                    GroupCase{"BlockingCoverTakesIt", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Outer could handle the press too, but the search up from Label ends at Card, the first ancestor
// with a handler.
TEST_F(EventSystemTest, PressBubblesToNearestAncestorHandler)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    GameObject& outer = ui.MakePanel(canvas, "Outer", Rect(0, 0, 400, 400));
    GameObject& card = ui.MakePanel(outer, "Card", Rect(0, 0, 300, 300));
    GameObject& label = ui.MakePanel(card, "Label", Rect(10, 10, 100, 50));
    ui.Record<PressRecorder>(outer, log);
    ui.Record<PressRecorder>(card, log);
    Settle();

    Tap({50, 30});  // on the label, which handles nothing

    EXPECT_EQ(log, (Strings{"Card:Down", "Card:Up", "Card:Click"}));
    EXPECT_TRUE(label.activeInHierarchy());
}

// The object that took the press also gets the Up, even though the release happens over B. B hears
// nothing, because the press was not its own.
TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClick)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.Record<PressRecorder>(ui.MakePanel(canvas, "A", Rect(0, 0, 100, 100)), log);
    ui.Record<PressRecorder>(ui.MakePanel(canvas, "B", Rect(500, 0, 100, 100)), log);
    Settle();

    Press({50, 50});
    Release({550, 50});
    // Pressing and releasing back over the pressed object would click, so the fault would show.
    Tap({50, 50});

    EXPECT_EQ(log, (Strings{"A:Down", "A:Up", "A:Down", "A:Up", "A:Click"}));
}

// Both distances are taken from the press point: (106, 105) is sqrt(36 + 25) = 7.8 away and starts
// nothing, (100, 111) is 11 away and starts the drag, so the threshold in use lies between them.
TEST_F(EventSystemTest, DragStartsPastThreshold)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.Record<DragRecorder>(ui.MakePanel(canvas, "List", Rect(0, 0, 600, 600)), log);
    Settle();

    Press({100, 100});
    EXPECT_EQ(log, (Strings{"List:Potential"}));
    Move({106, 105});  // 7.8 px: still a press
    EXPECT_EQ(log, (Strings{"List:Potential"}));
    // The frame that crosses the threshold yields both BeginDrag and the first Drag.
    Move({100, 111});  // 11 px from the press
    EXPECT_EQ(log, (Strings{"List:Potential", "List:BeginDrag", "List:Drag"}));
    engine.Step();  // no movement, no drag event
    Move({100, 200});
    // Released where the last move ended, so no further Drag comes before EndDrag.
    Release({100, 200});

    EXPECT_EQ(log, (Strings{"List:Potential", "List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
}

// A button inside a scroll view: how far the finger moves decides between a click and a scroll.
struct ScrollCase {
    const char* name;
    float distance;
    Strings expected;
};

class EventSystemScrollTest : public EventSystemTest, public testing::WithParamInterface<ScrollCase> {};

// The press goes to the button and the potential drag to the list around it, since the button has
// no drag handler. Even the 40 pixel move ends at y 240, still on the button, so the missing click
// comes from the drag and not from leaving the button.
TEST_P(EventSystemScrollTest, DragOverButtonDoesNotClick)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    GameObject& list = ui.MakePanel(canvas, "List", Rect(0, 0, 600, 600));
    ui.Record<DragRecorder>(list, log);
    ui.Record<PressRecorder>(ui.MakePanel(list, "Button", Rect(100, 100, 300, 300)), log);
    Settle();

    Press({200, 200});
    Move({200, 200 + GetParam().distance});
    Release({200, 200 + GetParam().distance});

    EXPECT_EQ(log, GetParam().expected);
}

// When the drag begins, the button gets its Up at once, before the first Drag, and no Click
// follows at the release.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemScrollTest,
    testing::Values(ScrollCase{"SmallMoveClicks", 4.0f, {"Button:Down", "List:Potential", "Button:Up", "Button:Click"}},
                    ScrollCase{
                        "DragScrollsOnly",
                        40.0f,
                        {"Button:Down", "List:Potential", "List:BeginDrag", "Button:Up", "List:Drag", "List:EndDrag"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Row stays entered while the pointer passes from Left to Right, because it is the parent of both;
// only the objects below it change. The child is reported before the parent, on entering as well
// as on leaving.
TEST_F(EventSystemTest, EnterAndExitBelowCommonAncestor)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    GameObject& row = ui.MakePanel(canvas, "Row", Rect(0, 0, 600, 100));
    ui.Record<HoverRecorder>(row, log);
    ui.Record<HoverRecorder>(ui.MakePanel(row, "Left", Rect(0, 0, 200, 100)), log);
    ui.Record<HoverRecorder>(ui.MakePanel(row, "Right", Rect(400, 0, 200, 100)), log);
    // Parks the pointer off the row before the first frame, so that no hover is logged while
    // settling.
    InputInjector::MouseMove({900, 900});
    Settle();

    Move({50, 50});
    Move({500, 50});
    Move({900, 900});

    EXPECT_EQ(log, (Strings{"Left:Enter", "Row:Enter", "Left:Exit", "Right:Enter", "Right:Exit", "Row:Exit"}));
}

TEST_F(EventSystemTest, PointerOverUserInterface)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.MakePanel(canvas, "Panel", Rect(0, 0, 100, 100));
    GameObject& ghost = ui.MakePanel(canvas, "Ghost", Rect(500, 0, 100, 100));
    ghost.GetComponent<Engine::UiTest::Panel>()->raycastTarget = false;
    Settle();

    Move({50, 50});
    EXPECT_TRUE(events.IsPointerOverGameObject());
    Move({550, 50});
    EXPECT_FALSE(events.IsPointerOverGameObject());

    // Without an argument the query is about the mouse; with one it is about the touch of that id.
    InputInjector::TouchBegin(3, {20, 20});
    engine.Step();
    EXPECT_TRUE(events.IsPointerOverGameObject(3));
    EXPECT_FALSE(events.IsPointerOverGameObject(4));  // never seen
    InputInjector::TouchMove(3, {550, 20});
    engine.Step();
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
}

// The log also fixes the order within a frame: Left gets both its Up and its Click before Right
// gets its Up.
TEST_F(EventSystemTest, TouchesAreSeparatePointers)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    PressRecorder& left = ui.Record<PressRecorder>(ui.MakePanel(canvas, "Left", Rect(0, 0, 100, 100)), log);
    PressRecorder& right = ui.Record<PressRecorder>(ui.MakePanel(canvas, "Right", Rect(500, 0, 100, 100)), log);
    Settle();

    InputInjector::TouchBegin(0, {50, 50});  // also drives the mouse: it must not press twice
    InputInjector::TouchBegin(7, {550, 50});
    engine.Step();
    InputInjector::TouchEnd(0, {50, 50});
    InputInjector::TouchEnd(7, {550, 50});
    engine.Step();
    engine.Step();  // the simulated mouse sees no second press

    EXPECT_EQ(log, (Strings{"Left:Down", "Right:Down", "Left:Up", "Left:Click", "Right:Up", "Right:Click"}));
    EXPECT_EQ(left.pointerIds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(right.pointerIds, (std::vector<int>{7, 7, 7}));
}

TEST_F(EventSystemTest, TouchesWithoutMouseSimulationStillRouteOnce)
{
    // This setting lives outside the fixture, so the test itself sets it back to true before it
    // ends.
    Engine::Input::simulateMouseWithTouches = false;
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.Record<PressRecorder>(ui.MakePanel(canvas, "Button", Rect(0, 0, 100, 100)), log);
    Settle();

    InputInjector::TouchBegin(2, {50, 50});
    engine.Step();
    InputInjector::TouchEnd(2, {50, 50});
    engine.Step();
    Engine::Input::simulateMouseWithTouches = true;

    EXPECT_EQ(log, (Strings{"Button:Down", "Button:Up", "Button:Click"}));
}

using Phases = std::vector<WorldPointerPhase>;

// Whoever takes the press keeps the pointer until the release. The press at (500, 500) misses the
// button, so the world gets Down, Held and Up even while the pointer is over the button, which
// logs nothing for it. The later tap starts on the button, and its two frames reach the handler as
// Blocked.
TEST_F(EventSystemTest, PressOnNoUserInterfaceGoesToWorld)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    ui.Record<PressRecorder>(ui.MakePanel(canvas, "Button", Rect(0, 0, 100, 100)), log);
    Phases phases;
    std::vector<Vector2> positions;
    Engine::EventSystem::SetWorldPointerHandler([&](const Engine::PointerEventData& pointer, WorldPointerPhase phase) {
        if (pointer.pointerId != -1) return;
        phases.push_back(phase);
        positions.push_back(pointer.position);
    });
    InputInjector::MouseMove({500, 500});
    Settle();
    // Drops whatever was reported while settling, so that index 0 is the Down and index 1 the
    // Held.
    phases.clear();
    positions.clear();

    Press({500, 500});
    Move({50, 50});  // dragged over the button: still the world's press
    Release({50, 50});
    Tap({50, 50});  // the button's: the world sees nothing
    Move({500, 500});

    EXPECT_EQ(phases, (Phases{WorldPointerPhase::Down, WorldPointerPhase::Held, WorldPointerPhase::Up,
                              WorldPointerPhase::Blocked, WorldPointerPhase::Blocked, WorldPointerPhase::Hover}));
    EXPECT_EQ(positions[1], Vector2(50, 50));
    EXPECT_EQ(log, (Strings{"Button:Down", "Button:Up", "Button:Click"}));
}

TEST_F(EventSystemTest, WorldGetsPointersWithoutEventSystem)
{
    // From here on systemObject and events refer to destroyed objects, so the rest of the test
    // must not use them.
    Engine::DestroyImmediate(systemObject);
    Phases phases;
    Engine::EventSystem::SetWorldPointerHandler([&](const Engine::PointerEventData& pointer, WorldPointerPhase phase) {
        if (pointer.pointerId == 5) phases.push_back(phase);
    });
    Settle();

    InputInjector::TouchBegin(5, {10, 10});
    engine.Step();
    InputInjector::TouchEnd(5, {10, 10});
    engine.Step();

    EXPECT_EQ(phases, (Phases{WorldPointerPhase::Down, WorldPointerPhase::Up}));
}

// Selects itself when pressed, as a selectable does.
class SelectRecorder final : public Engine::UiTest::Recorder,
                             public Engine::IPointerDownHandler,
                             public Engine::ISelectHandler,
                             public Engine::IDeselectHandler {
public:
    // Selects from inside the press event, so the selection made here has to survive the clearing
    // that a press elsewhere brings.
    void OnPointerDown(Engine::PointerEventData&) override
    {
        Engine::EventSystem::current()->SetSelectedGameObject(&gameObject());
    }
    void OnSelect() override { log->push_back(gameObject().name + ":Select"); }
    void OnDeselect() override { log->push_back(gameObject().name + ":Deselect"); }
};

// Pressing the selected field again must log nothing, neither a Deselect nor a second Select.
// Going from Field to Other logs the Deselect first. Backdrop has no recorder, so a press on it
// selects nothing and leaves the selection null.
TEST_F(EventSystemTest, PressElsewhereClearsSelection)
{
    GameObject& canvas = ui.MakeCanvas("Canvas");
    GameObject& field = ui.MakePanel(canvas, "Field", Rect(0, 0, 100, 100));
    ui.Record<SelectRecorder>(field, log);
    GameObject& other = ui.MakePanel(canvas, "Other", Rect(200, 0, 100, 100));
    ui.Record<SelectRecorder>(other, log);
    ui.MakePanel(canvas, "Backdrop", Rect(400, 0, 100, 100));
    Settle();

    Tap({50, 50});
    EXPECT_EQ(events.currentSelectedGameObject(), &field);
    Tap({50, 50});  // pressing the selected field keeps it
    Tap({250, 50});
    EXPECT_EQ(events.currentSelectedGameObject(), &other);
    Tap({450, 50});

    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (Strings{"Field:Select", "Field:Deselect", "Other:Select", "Other:Deselect"}));
}

}  // namespace
