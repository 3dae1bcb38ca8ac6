#include "app/WindowInput.h"

#include <optional>

#include <SDL.h>

#include "engine/Input.h"
#include "engine/world/Screen.h"

namespace App {

namespace {

// The ids SDL gives windows start at 1; the program opens one.
constexpr Uint32 kMaxWindowId = 16;

SDL_Window* OpenWindow()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    for (Uint32 id = 1; id <= kMaxWindowId; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

void Push(SDL_Event event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

// A screen point (pixels from the bottom left) in the window's coordinates.
struct WindowPoint {
    Uint32 windowId;
    int x;
    int y;
};

std::optional<WindowPoint> ToWindow(Engine::Vector2 screenPoint)
{
    SDL_Window* window = OpenWindow();
    if (window == nullptr) return std::nullopt;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The screen is the window's drawable area, whose rows run bottom up; window points run top down.
    const float scaleX = static_cast<float>(width) / static_cast<float>(Engine::Screen::width());
    const float scaleY = static_cast<float>(height) / static_cast<float>(Engine::Screen::height());
    return WindowPoint{SDL_GetWindowID(window), static_cast<int>(screenPoint.x * scaleX),
                       static_cast<int>((static_cast<float>(Engine::Screen::height()) - screenPoint.y) * scaleY)};
}

// The pointer moves to `at`, with the left button held when `held`.
void PushMotion(const WindowPoint& at, bool held)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = at.windowId;
    motion.motion.state = held ? SDL_BUTTON_LMASK : 0;
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    Push(motion);
}

void PushButton(const WindowPoint& at, Uint32 type)
{
    SDL_Event press{};
    press.type = type;
    press.button.windowID = at.windowId;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    press.button.clicks = 1;
    press.button.x = at.x;
    press.button.y = at.y;
    Push(press);
}

}  // namespace

bool TapWindow(Engine::Vector2 screenPoint)
{
    const std::optional<WindowPoint> at = ToWindow(screenPoint);
    if (!at) return false;
    PushMotion(*at, false);
    PushButton(*at, SDL_MOUSEBUTTONDOWN);
    PushButton(*at, SDL_MOUSEBUTTONUP);
    return true;
}

bool DragWindow(FingerPhase phase, Engine::Vector2 screenPoint)
{
    const std::optional<WindowPoint> at = ToWindow(screenPoint);
    if (!at) return false;
    switch (phase) {
        case FingerPhase::Down:
            PushMotion(*at, false);
            PushButton(*at, SDL_MOUSEBUTTONDOWN);
            break;
        case FingerPhase::Move:
            PushMotion(*at, true);
            break;
        case FingerPhase::Up:
            PushButton(*at, SDL_MOUSEBUTTONUP);
            break;
    }
    return true;
}

void TapInjected(Engine::Vector2 screenPoint)
{
    // A finger down and up: the input state turns them into a press and, a frame later, the release.
    Engine::InputInjector::TouchBegin(0, screenPoint);
    Engine::InputInjector::TouchEnd(0, screenPoint);
}

void DragInjected(FingerPhase phase, Engine::Vector2 screenPoint)
{
    switch (phase) {
        case FingerPhase::Down:
            Engine::InputInjector::TouchBegin(0, screenPoint);
            break;
        case FingerPhase::Move:
            Engine::InputInjector::TouchMove(0, screenPoint);
            break;
        case FingerPhase::Up:
            Engine::InputInjector::TouchEnd(0, screenPoint);
            break;
    }
}

}  // namespace App
