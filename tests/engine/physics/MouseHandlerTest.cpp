/*
 * Feeds simulated mouse input to a small scene and compares the ordered list of pointer callbacks
 * that come back. The fixture sets up a camera, a card and a recorder and runs one frame, so the
 * scene is live before a test injects anything. A test then alternates injected input with engine
 * steps, since callbacks arrive while a frame runs. All recorders append to one shared log, so its
 * order is part of what is checked.
 */
#include "engine/physics/IMouseHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::InputInjector;
using Engine::Vector2;

/// Writes "<object>:<callback>" for the pointer callbacks (hover repeats left out).
class MouseRecorder : public Engine::Behaviour, public Engine::IMouseHandler {
public:
    // Has to be set before the first callback, because Write uses it unchecked; the fixture owns
    // the vector.
    std::vector<std::string>* log = nullptr;

    void OnMouseEnter() override { Write("Enter"); }
    void OnMouseExit() override { Write("Exit"); }
    void OnMouseDown() override { Write("Down"); }
    void OnMouseDrag() override { Write("Drag"); }
    void OnMouseUp() override { Write("Up"); }
    void OnMouseUpAsButton() override { Write("UpAsButton"); }

private:
    // The name is that of the object carrying the recorder, so a hit on the child Face is logged
    // as Card.
    void Write(const char* what) { log->push_back(gameObject().name + ":" + what); }
};

// A camera ten units in front of a card that faces it; the card's collider sits on a child.
class MouseHandlerTest : public testing::Test {
protected:
    MouseHandlerTest()
    {
        GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>();
        card.AddComponent<Engine::Rigidbody>().isKinematic = true;
        card.CreateChild("Face").AddComponent<Engine::BoxCollider>().size = {2, 3, 0.1f};
        card.AddComponent<MouseRecorder>().log = &log;
        engine.Step();
    }

    Engine::TestEngine engine;
    // Stands below engine because members are initialised in declaration order and this one calls
    // engine.
    GameObject& card = engine.CreateObject("Card");
    std::vector<std::string> log;
    const Vector2 center{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
    const Vector2 aside{10.0f, 10.0f};
};

TEST_F(MouseHandlerTest, PressAndReleaseOnCardIsAButtonPress)
{
    InputInjector::MouseMove(center);
    engine.Step();
    InputInjector::MouseDown(0, center);
    engine.Step();
    // The button is still held in this frame, which is what adds Drag; the frame of the press logs
    // Down alone.
    engine.Step();
    InputInjector::MouseUp(0, center);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Card:Enter", "Card:Down", "Card:Drag", "Card:Up", "Card:UpAsButton"}));
}

TEST_F(MouseHandlerTest, ReleaseElsewhereIsNoButtonPress)
{
    InputInjector::MouseDown(0, center);
    engine.Step();
    InputInjector::MouseMove(aside);
    engine.Step();
    InputInjector::MouseUp(0, aside);
    engine.Step();
    // Drag and Up still go to the pressed card after Exit; only UpAsButton needs the release to be
    // over it.
    EXPECT_EQ(log, (std::vector<std::string>{"Card:Enter", "Card:Down", "Card:Exit", "Card:Drag", "Card:Up"}));
}

TEST_F(MouseHandlerTest, PressBesideTheCardReachesNothing)
{
    InputInjector::Click(aside);
    engine.StepFrames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(MouseHandlerTest, FlatColliderUnderThePointer)
{
    GameObject& flat = engine.CreateObject("Flat");
    flat.transform().SetPosition({0, 0, -5});  // in front of the card
    flat.AddComponent<Engine::BoxCollider2D>();
    flat.AddComponent<MouseRecorder>().log = &log;
    engine.Step();
    InputInjector::Click(center);
    engine.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Flat:Enter", "Flat:Down", "Flat:Up", "Flat:UpAsButton"}));
}

TEST_F(MouseHandlerTest, UserInterfaceOverTheCardTakesThePress)
{
    GameObject& system = engine.CreateObject("EventSystem");
    system.AddComponent<Engine::EventSystem>();
    system.AddComponent<Engine::StandaloneInputModule>();
    Engine::UiTest::UiBuilder ui(engine);
    GameObject& canvas = ui.MakeCanvas("Canvas");
    // Spans 50 pixels to each side of the click point, so the card gets not even an Enter.
    ui.MakePanel(canvas, "Panel", Engine::Rect(center.x - 50, center.y - 50, 100, 100));
    engine.Step();
    InputInjector::Click(center);
    engine.StepFrames(3);
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

}  // namespace
