/*
 * Drains SDL's event queue and hands each event on as engine input. Pump measures the window once
 * and passes that measurement to Handle for the whole batch; Handle converts positions and keys
 * before it calls InputInjector, Screen or Application. The fingers map is the state kept between
 * calls: a finger enters it on touching down and leaves it on lifting, so events must be handled
 * in the order SDL gives them.
 */
#include "engine/render/internal/WindowEvents.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/world/Screen.h"

namespace Engine::internal {

namespace {

WindowGeometry GeometryOf(SDL_Window* window)
{
    WindowGeometry geometry;
    SDL_GetWindowSize(window, &geometry.windowWidth, &geometry.windowHeight);
    SDL_GL_GetDrawableSize(window, &geometry.drawableWidth, &geometry.drawableHeight);
    // Sizes are raised to at least 1 because WindowToScreen divides by the window size, and a
    // window can report 0.
    geometry.windowWidth = std::max(geometry.windowWidth, 1);
    geometry.windowHeight = std::max(geometry.windowHeight, 1);
    geometry.drawableWidth = std::max(geometry.drawableWidth, 1);
    geometry.drawableHeight = std::max(geometry.drawableHeight, 1);
    return geometry;
}

// SDL numbers left, middle, right as 1, 2, 3, but the engine wants left 0, right 1, middle 2, so
// subtracting one would swap two buttons. Further buttons give -1, on which Handle drops the
// event.
int MouseButton(Uint8 sdlButton)
{
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void WindowEvents::Pump(SDL_Window* window)
{
    // Without a window there is no geometry to convert with, so the queue is left unread.
    if (window == nullptr) return;
    const WindowGeometry geometry = GeometryOf(window);
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1)
        Handle(event, geometry);
}

// Scales to drawable pixels first, then flips y. In an 800x600 window with a 1600x1200 drawable,
// (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 WindowEvents::WindowToScreen(float x, float y, const WindowGeometry& geometry)
{
    const float scaleX = static_cast<float>(geometry.drawableWidth) / static_cast<float>(geometry.windowWidth);
    const float scaleY = static_cast<float>(geometry.drawableHeight) / static_cast<float>(geometry.windowHeight);
    return Vector2(x * scaleX, static_cast<float>(geometry.drawableHeight) - y * scaleY);
}

void WindowEvents::Handle(const SDL_Event& event, const WindowGeometry& geometry)
{
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            // SDL normally follows the closing of the last window with SDL_QUIT, so one click can
            // reach Quit twice.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            // The event's own size is in window coordinates, whereas Screen counts drawable
            // pixels, so the size comes from the geometry.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Screen::SetResolution(geometry.drawableWidth, geometry.drawableHeight);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
            InputInjector::MouseMove(
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), geometry));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButton(event.button.button);
            // SDL also makes mouse events out of touches; passing them on would report one tap as
            // both a click and a touch.
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            const Vector2 at =
                WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), geometry);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                InputInjector::MouseDown(button, at);
            else
                InputInjector::MouseUp(button, at);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vector2 at = WindowToScreen(event.tfinger.x * static_cast<float>(geometry.windowWidth),
                                              event.tfinger.y * static_cast<float>(geometry.windowHeight), geometry);
            // Only a finger going down may get a new id. A move or lift of a finger that isn't in
            // the map yields -1 and is ignored.
            const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (event.type == SDL_FINGERDOWN) InputInjector::TouchBegin(id, at);
            if (event.type == SDL_FINGERMOTION) InputInjector::TouchMove(id, at);
            if (event.type == SDL_FINGERUP) {
                // The touch ends under its id before the entry is erased; from then on the id is
                // free for the next finger.
                InputInjector::TouchEnd(id, at);
                fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) break;  // a held key is one press
            const std::optional<KeyCode> key = KeyFromSdl(event.key.keysym.sym);
            if (!key) break;
            if (event.type == SDL_KEYDOWN)
                InputInjector::KeyDown(*key);
            else
                InputInjector::KeyUp(*key);
            break;
        }
        // Typed text comes apart from key events, already composed by the keyboard layout or input
        // method, as UTF-8.
        case SDL_TEXTINPUT:
            InputInjector::Text(std::string(event.text.text));
            break;
        default:
            break;
    }
}

int WindowEvents::FingerId(SDL_FingerID finger, bool create)
{
    if (auto found = fingers.find(finger); found != fingers.end()) return found->second;
    if (!create) return -1;
    // Tries 0, 1, 2 and so on until no entry holds the number. With ids 0 and 2 in use, the next
    // finger gets 1.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers.emplace(finger, id);
    return id;
}

std::optional<KeyCode> WindowEvents::KeyFromSdl(SDL_Keycode key)
{
    // The three ranges need consecutive values in both SDL's codes and KeyCode: SDLK_c is SDLK_a +
    // 2 and so becomes KeyCode::A + 2. SDL's letter codes stay lower case even with shift held.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

}  // namespace Engine::internal
