#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

/// The OpenGL ES 3 context everything is drawn with: offscreen on an EGL display of Mesa's surfaceless platform (no
/// display server, no window; drawing goes into framebuffer objects), or an SDL window with an SDL OpenGL ES
/// context whose default framebuffer shows the frame. The context is current on the calling thread from creation
/// to destruction; there is one at a time. The EGL display, once initialized, stays so until the process ends.
/// Main thread.
class GlContext {
public:
    /// EGL's number of Mesa's surfaceless platform (EGL_PLATFORM_SURFACELESS_MESA).
    static constexpr std::uint32_t kSurfacelessPlatform = 0x31DD;

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    /// Release the context (and close the window).
    ~GlContext();

    /// Make an offscreen context on the EGL display of `platform` and make it current. Null when there is no such
    /// display or no OpenGL ES 3 context on it; `error` then says which and why ("no EGL display
    /// (EGL_PLATFORM_SURFACELESS_MESA): ..." or "no OpenGL ES 3 context: ...").
    [[nodiscard]] static std::unique_ptr<GlContext> Offscreen(std::string& error,
                                                              std::uint32_t platform = kSurfacelessPlatform);
    /// Open a resizable window of `width` x `height` points with an OpenGL ES 3 context and make it current. SDL's
    /// video must be started. Null, with the reason in `error`, when SDL cannot open either.
    [[nodiscard]] static std::unique_ptr<GlContext> Window(const std::string& title, int width, int height,
                                                           std::string& error);

    /// Return the window, or null offscreen.
    [[nodiscard]] SDL_Window* window() const { return sdlWindow.get(); }
    /// Return the window's drawable size in pixels (larger than its size in points on a dense display); 0 x 0
    /// offscreen.
    void DrawableSize(int& width, int& height) const;
    /// Show the default framebuffer's contents in the window; offscreen, hand what was drawn to GL now (a software
    /// rasterizer would otherwise hold a frame that nothing reads until later frames pile up on it).
    void Present();

private:
    struct Egl;

    GlContext();

    std::unique_ptr<Egl> egl;  // offscreen only
    WindowPtr sdlWindow;       // window only; outlives its context
    void* sdlContext = nullptr;
};

}  // namespace Engine::internal
