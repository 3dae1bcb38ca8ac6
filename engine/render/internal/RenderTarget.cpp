/*
 * Builds the surface or window that frames are drawn into, together with the SDL renderer that
 * draws there. Both factories clamp the size, fill a target step by step and return null after
 * logging when a step fails; the destructor then releases whatever was already made. Sizes are
 * asked from the renderer on each call, so they follow a resized window, and Capture uses them to
 * read the pixels back.
 */
#include "engine/render/internal/RenderTarget.h"

#include <algorithm>

#include "engine/Debug.h"

namespace Engine::internal {

RenderTarget::~RenderTarget()
{
    // The renderer goes first: it still refers to the surface or window it draws into.
    sdlRenderer.reset();
    sdlWindow.reset();
    surface.reset();
}

std::unique_ptr<RenderTarget> RenderTarget::Offscreen(int width, int height)
{
    // Zero or negative sides become 1 and large ones stop at kMaxSide, so 0 x 10000 gives 1 x
    // 8192.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (target->surface == nullptr) {
        Debug::LogError("Renderer: no offscreen surface of " + std::to_string(width) + " x " + std::to_string(height) +
                        ": " + SdlError());
        return nullptr;
    }
    target->sdlRenderer.reset(SDL_CreateSoftwareRenderer(target->surface.get()));
    if (target->sdlRenderer == nullptr) {
        Debug::LogError("Renderer: no software renderer: " + SdlError());
        return nullptr;
    }
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::Window(const std::string& title, int width, int height)
{
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    // With high DPI allowed, the drawable area may have more pixels than the points asked for
    // here.
    target->sdlWindow.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (target->sdlWindow == nullptr) {
        Debug::LogError("Renderer: no window: " + SdlError());
        return nullptr;
    }
    target->sdlRenderer.reset(
        SDL_CreateRenderer(target->sdlWindow.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without a GPU (a virtual display, a remote session) the software renderer still draws the same frame.
    if (target->sdlRenderer == nullptr)
        target->sdlRenderer.reset(SDL_CreateRenderer(target->sdlWindow.get(), -1, SDL_RENDERER_SOFTWARE));
    if (target->sdlRenderer == nullptr) {
        Debug::LogError("Renderer: no renderer for the window: " + SdlError());
        return nullptr;
    }
    return target;
}

int RenderTarget::width() const
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer.get(), &w, &h) != 0) return 0;
    return w;
}

int RenderTarget::height() const
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer.get(), &w, &h) != 0) return 0;
    return h;
}

void RenderTarget::Present()
{
    SDL_RenderPresent(sdlRenderer.get());
}

SurfacePtr RenderTarget::Capture() const
{
    const int w = width(), h = height();
    // A failed size query reports 0, which the max turns into a side SDL accepts.
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32));
    // The null test must come first, as the read writes straight into the copy's pixels.
    if (copy == nullptr ||
        SDL_RenderReadPixels(sdlRenderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
        Debug::LogError("Renderer: could not read the drawn pixels: " + SdlError());
        return nullptr;
    }
    return copy;
}

}  // namespace Engine::internal
