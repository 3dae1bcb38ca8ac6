#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::internal {

/// A corner of a drawn triangle: a position in target pixels (origin top left, y down), a colour that tints the
/// texture (or fills, without one) and a texture coordinate (origin top left of the texture, 0 to 1).
struct PaintVertex {
    Vector2 position;
    Color color = Color::white;
    Vector2 uv;
};

/// Draws tinted, textured triangles into one target, alpha blended, inside a stack of clip rectangles. Every pass
/// of the renderer draws through it, so the blending and clipping rules live in one place.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);

    /// Fill the whole target with `color`, whatever the clip.
    void Clear(const Color& color);
    /// Fill `area` (target pixels) with `color`, replacing what is there: a camera clearing its viewport.
    void Fill(const Rect& area, const Color& color);
    /// Draw indexed triangles, textured when `texture` is not null; nothing while the clip is empty.
    void Triangles(SDL_Texture* texture, std::span<const PaintVertex> vertices, std::span<const int> indices);
    /// Draw a quad given by its corners bottom left, top left, top right, bottom right (the order the UI reports
    /// corners in) with the matching texture coordinates, tinted by `color`.
    void Quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
              const Color& color);

    /// Restrict drawing to `area` (target pixels) within the current clip, until the matching `PopClip`.
    void PushClip(const Rect& area);
    /// Undo the last `PushClip`; nothing when none is left.
    void PopClip();
    /// Return whether the current clip leaves nothing to draw into.
    [[nodiscard]] bool ClipEmpty() const;
    /// Return the current clip in target pixels (the whole target when nothing is pushed).
    [[nodiscard]] Rect CurrentClip() const;

    /// Return the number of triangles drawn since construction, for checks of what a pass drew.
    [[nodiscard]] long trianglesDrawn() const { return triangleCount; }

private:
    void ApplyClip();

    SDL_Renderer* renderer;
    Rect fullArea;
    std::vector<Rect> clips;
    std::vector<SDL_Vertex> scratch;
    long triangleCount = 0;
};

}  // namespace Engine::internal
