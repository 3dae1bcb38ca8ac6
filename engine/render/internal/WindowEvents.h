#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <optional>

#include "engine/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Engine::internal {

/// Sizes of a window: in SDL's window coordinates (what mouse events report) and in drawable pixels (what the
/// renderer and `Screen` use; larger on a high-density display).
struct WindowGeometry {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

/// Turns SDL's window events into engine input: mouse and keys through `InputInjector`, fingers as touches with
/// small ids, text typed, window resizes into `Screen`, the window's close into `Application::Quit`. Escape is the
/// back key. What is queued here reaches `Input` at the start of the next frame. Main thread.
class WindowEvents {
public:
    /// Handle every pending SDL event of `window`.
    void Pump(SDL_Window* window);
    /// Handle one event, for a window of `geometry`.
    void Handle(const SDL_Event& event, const WindowGeometry& geometry);

    /// Return the screen point (pixels, origin bottom left) of a point in window coordinates (origin top left).
    [[nodiscard]] static Vector2 WindowToScreen(float x, float y, const WindowGeometry& geometry);
    /// Return the engine key of an SDL key, or none for keys the engine does not know.
    [[nodiscard]] static std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

private:
    // Engine finger ids are the smallest free numbers, as a phone gives them; SDL's are arbitrary.
    int FingerId(SDL_FingerID finger, bool create);

    std::map<SDL_FingerID, int> fingers;
};

}  // namespace Engine::internal
