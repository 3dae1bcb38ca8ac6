#pragma once

// SDL by its folder: the tests include these headers without SDL's own include path.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>

namespace Engine::internal {

/// Frees each SDL object with its own release call, so owners can hold them in `std::unique_ptr`.
struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

/// Return SDL's last error text, or "unknown error" when it has none.
inline std::string SdlError()
{
    const char* text = SDL_GetError();
    return text != nullptr && text[0] != '\0' ? std::string(text) : std::string("unknown error");
}

}  // namespace Engine::internal
