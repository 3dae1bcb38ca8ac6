/*
 * Turns fills, quads and indexed triangles into SDL render calls inside a stack of clip
 * rectangles. Quads go through Triangles, which converts the vertices into a reused buffer and
 * submits them in one call. Fill and Triangles may switch a blend mode for a moment and put it
 * back before returning, because later draws count on it. The top of the clip stack is handed to
 * SDL after a push or pop, except while it is empty.
 */
#include "engine/render/internal/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine::internal {

namespace {

Uint8 ToByte(float channel)
{
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color)
{
    return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Disjoint rectangles give a zero size, not a negative one: spans 0 to 10 and 20 to 30 give xMin
// 20 and xMax 10, and the outer max lifts the far edge back to 20.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer(renderer)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The size is read once, so this area does not follow a later resize.
    fullArea = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Painter::Clear(const Color& color)
{
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void Painter::Fill(const Rect& area, const Color& color)
{
    const Rect clipped = Intersect(area, CurrentClip());
    if (clipped.width <= 0 || clipped.height <= 0) return;
    const SDL_Color c = ToSdl(color);
    // Without blending, a translucent colour overwrites the pixels, alpha included, instead of
    // mixing with them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{clipped.x, clipped.y, clipped.width, clipped.height};
    SDL_RenderFillRectF(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Painter::Triangles(SDL_Texture* texture, std::span<const PaintVertex> vertices, std::span<const int> indices)
{
    if (ClipEmpty() || vertices.empty() || indices.size() < 3) return;
    scratch.clear();
    for (const PaintVertex& vertex : vertices) {
        // Coordinates far outside the target are pulled in so that the rasterizer's fixed-point maths cannot
        // overflow; such triangles are mostly off screen anyway.
        constexpr float kLimit = 1.0e5f;
        scratch.push_back(SDL_Vertex{
            SDL_FPoint{std::clamp(vertex.position.x, -kLimit, kLimit), std::clamp(vertex.position.y, -kLimit, kLimit)},
            ToSdl(vertex.color), SDL_FPoint{vertex.uv.x, vertex.uv.y}});
    }
    // A trailing incomplete triangle is dropped, so 8 indices draw 6; SDL rejects a count that is
    // not a multiple of three.
    const int indexCount = static_cast<int>(indices.size() - indices.size() % 3);
    // Opaque colour over an opaque image (or none) needs no blending, which SDL's software renderer does far more
    // slowly; a texture's blend mode says whether its pixels are opaque (see `TextureCache`).
    const bool opaqueTint =
        std::all_of(scratch.begin(), scratch.end(), [](const SDL_Vertex& vertex) { return vertex.color.a == 255; });
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
    if (texture != nullptr) SDL_GetTextureBlendMode(texture, &textureMode);
    const bool plainOpaque = texture == nullptr && opaqueTint;
    // A texture marked opaque would ignore the alpha of a translucent tint, so it blends for this
    // one draw and is set back below.
    const bool tintOverOpaque = texture != nullptr && textureMode == SDL_BLENDMODE_NONE && !opaqueTint;
    if (plainOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (tintOverOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer, texture, scratch.data(), static_cast<int>(scratch.size()), indices.data(),
                           indexCount) == 0)
        triangleCount += indexCount / 3;
    if (plainOpaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (tintOverOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void Painter::Quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                   const Color& color)
{
    const std::array<PaintVertex, 4> vertices{
        PaintVertex{corners[0], color, uvs[0]}, PaintVertex{corners[1], color, uvs[1]},
        PaintVertex{corners[2], color, uvs[2]}, PaintVertex{corners[3], color, uvs[3]}};
    // Split along top left to bottom right: SDL's software renderer then draws the quad as one fast copy.
    constexpr std::array<int, 6> kIndices{1, 2, 3, 1, 3, 0};
    Triangles(texture, vertices, kIndices);
}

void Painter::PushClip(const Rect& area)
{
    // Storing the intersection means a nested clip can only shrink, and a pop needs no
    // recomputation.
    clips.push_back(Intersect(area, CurrentClip()));
    ApplyClip();
}

void Painter::PopClip()
{
    if (clips.empty()) return;
    clips.pop_back();
    ApplyClip();
}

bool Painter::ClipEmpty() const
{
    const Rect clip = CurrentClip();
    // ApplyClip relies on this limit: it widens what is left to at least one pixel, which a
    // thinner sliver should not get.
    return clip.width < 0.5f || clip.height < 0.5f;
}

Rect Painter::CurrentClip() const
{
    return clips.empty() ? fullArea : clips.back();
}

void Painter::ApplyClip()
{
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    if (ClipEmpty()) return;  // nothing is drawn while it is empty, so SDL's clip is left alone
    const Rect& clip = clips.back();
    // Edges are rounded, not the size, so clips that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, 11 pixels wide. A span of 10.6 to 11.2 rounds to no width and is widened
    // to one pixel.
    const int x0 = static_cast<int>(std::lround(clip.xMin())), y0 = static_cast<int>(std::lround(clip.yMin()));
    const int x1 = static_cast<int>(std::lround(clip.xMax())), y1 = static_cast<int>(std::lround(clip.yMax()));
    const SDL_Rect rect{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    SDL_RenderSetClipRect(renderer, &rect);
}

}  // namespace Engine::internal
