#pragma once

#include <map>
#include <tuple>

#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

/// The faces text is drawn with, opened through SDL_ttf on first use and kept per pixel size and style.
///
/// Every font draws as DejaVu Sans (bold from DejaVu Sans Bold when installed, else emboldened): the engine's
/// `Font` keeps only a name and its coverage, and the built-in default is that face. Main thread.
class FontLibrary {
public:
    /// Start SDL_ttf (reference counted by SDL_ttf itself).
    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    /// Close every face and stop SDL_ttf.
    ~FontLibrary();

    /// Return whether SDL_ttf started; when it did not, `Face` gives null.
    [[nodiscard]] bool ready() const { return started; }
    /// Return the face for `pixelSize` (em size in pixels, clamped to [1, 512]) and style, or null, with one error
    /// log per run, when the face file cannot be opened.
    [[nodiscard]] TTF_Font* Face(int pixelSize, bool bold, bool italic);

private:
    bool started = false;
    bool reported = false;
    std::map<std::tuple<int, bool, bool>, FontPtr> faces;
};

}  // namespace Engine::internal
