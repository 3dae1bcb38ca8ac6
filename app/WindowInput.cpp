#include "app/WindowInput.h"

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

}  // namespace

bool TapWindow(Engine::Vector2 screenPoint)
{
    SDL_Window* window = OpenWindow();
    if (window == nullptr) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The screen is the window's drawable area, whose rows run bottom up; window points run top down.
    const float scaleX = static_cast<float>(width) / static_cast<float>(Engine::Screen::width());
    const float scaleY = static_cast<float>(height) / static_cast<float>(Engine::Screen::height());
    const int x = static_cast<int>(screenPoint.x * scaleX);
    const int y = static_cast<int>((static_cast<float>(Engine::Screen::height()) - screenPoint.y) * scaleY);
    const Uint32 windowId = SDL_GetWindowID(window);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = x;
    motion.motion.y = y;
    Push(motion);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event press{};
        press.type = type;
        press.button.windowID = windowId;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        press.button.clicks = 1;
        press.button.x = x;
        press.button.y = y;
        Push(press);
    }
    return true;
}

void TapInjected(Engine::Vector2 screenPoint)
{
    // A finger down and up: the input state turns them into a press and, a frame later, the release.
    Engine::InputInjector::TouchBegin(0, screenPoint);
    Engine::InputInjector::TouchEnd(0, screenPoint);
}

}  // namespace App
