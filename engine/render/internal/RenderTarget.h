#pragma once

#include <memory>
#include <string>

#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

/// What the renderer draws into: an `SDL_Surface` through SDL's software renderer (no display, no video
/// subsystem) or a window with the best renderer SDL offers for it. Sizes are in drawable pixels, origin top left.
class RenderTarget {
public:
    static constexpr int kMaxSide = 8192;  ///< Largest width or height, in pixels; well beyond any phone screen.

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    /// Create an offscreen target of `width` x `height` pixels (each clamped to [1, 8192]); null, with an error
    /// log, when SDL cannot create it.
    [[nodiscard]] static std::unique_ptr<RenderTarget> Offscreen(int width, int height);
    /// Open a resizable window of `width` x `height` points; null, with an error log, when SDL cannot. The video
    /// subsystem must be initialized.
    [[nodiscard]] static std::unique_ptr<RenderTarget> Window(const std::string& title, int width, int height);

    /// Return the SDL renderer that draws into the target.
    [[nodiscard]] SDL_Renderer* renderer() const { return sdlRenderer.get(); }
    /// Return the image an offscreen target draws into (call `SDL_RenderFlush` before reading it), or null for a
    /// window.
    [[nodiscard]] const SDL_Surface* offscreenSurface() const { return surface.get(); }
    /// Return the window, or null offscreen.
    [[nodiscard]] SDL_Window* window() const { return sdlWindow.get(); }
    /// Return the width of the drawable area in pixels (it follows the window's size).
    [[nodiscard]] int width() const;
    /// Return the height of the drawable area in pixels.
    [[nodiscard]] int height() const;
    /// Show what was drawn (a window); nothing more to do offscreen, where the surface already holds it.
    void Present();
    /// Return a copy of the drawn pixels as RGBA bytes, rows top first; null, with an error log, on failure.
    [[nodiscard]] SurfacePtr Capture() const;

private:
    RenderTarget() = default;

    SurfacePtr surface;  // offscreen only; declared before the renderer that draws into it
    WindowPtr sdlWindow;
    SdlRendererPtr sdlRenderer;
};

}  // namespace Engine::internal
