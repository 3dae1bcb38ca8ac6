/*
 * Feeds hand-made SDL events to WindowEvents and checks what reaches Input, Screen and
 * Application. Input tests send an event, step the engine and then read the input state for that
 * frame. Window events are checked straight after sending, without a step. The fixture's geometry
 * has two pixels per point, so a mix-up of points and pixels shows up in the expected numbers.
 */
#include "engine/render/internal/WindowEvents.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

// Window events, fed as SDL would send them for a window of 100 x 50 points drawn at 200 x 100 pixels.
class WindowEventsTest : public testing::Test {
protected:
    void Send(SDL_Event event) { events.Handle(event, geometry); }

    Engine::TestEngine engine;
    Engine::internal::WindowEvents events;
    Engine::internal::WindowGeometry geometry{100, 50, 200, 100};
};

// SDL counts y down from the top in points, while Input counts up from the bottom in pixels. Point
// (10, 20) gives x = 10 * 2 = 20 and y = (50 - 20) * 2 = 60.
TEST_F(WindowEventsTest, MouseButtonsReachInputInScreenPixelsFromTheBottomLeft)
{
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    Send(down);
    engine.Step();
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Engine::Input::mousePosition().x, 20.0f);
    EXPECT_FLOAT_EQ(Engine::Input::mousePosition().y, 60.0f);
    // Copying the press keeps the same button and position, so the type is the only difference.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Send(up);
    engine.Step();
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
}

TEST_F(WindowEventsTest, FingersBecomeTouchesWithSmallIds)
{
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // A large id shows that SDL's value is not passed on: the first touch is reported as id 0.
    finger.tfinger.fingerId = 987654;
    // SDL gives finger positions as fractions of the window, so they scale by pixels: x = 0.5 *
    // 200 = 100 and y = (1 - 0.25) * 100 = 75.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Send(finger);
    engine.Step();
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Engine::Input::GetTouch(0).position.x, 100.0f);
    EXPECT_FLOAT_EQ(Engine::Input::GetTouch(0).position.y, 75.0f);
    // SDL's own copy of a finger as a mouse is ignored: the first finger already drives the mouse.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    // The right button is used because the finger, still down, already drives the left one and
    // would hide a leak.
    synthetic.button.button = SDL_BUTTON_RIGHT;
    Send(synthetic);
    engine.Step();
    EXPECT_FALSE(Engine::Input::GetMouseButton(1));
}

TEST_F(WindowEventsTest, EscapeIsBackAndRepeatsAreNotPresses)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    engine.Step();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    // No key-up was sent, so this is the same press held down: GetKeyDown must turn false while
    // GetKey stays true.
    key.key.repeat = 1;
    Send(key);
    engine.Step();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::Escape));
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsAndResizingSetsTheScreen)
{
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event's own size fields are zero; the expected 200 x 100 is the pixel size in the
    // geometry.
    Send(resize);
    EXPECT_EQ(Engine::Screen::width(), 200);
    EXPECT_EQ(Engine::Screen::height(), 100);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Send(close);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(WindowEventsTest, TypedTextReachesTheInputString)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is "h" followed by a two-byte UTF-8 character. It must arrive byte for byte,
    // neither split nor re-encoded.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
    Send(text);
    engine.Step();
    EXPECT_EQ(Engine::Input::inputString(), "h\xC3\xA9");
}

}  // namespace
