#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/world/Texture.h"

namespace Engine {

/// A part of a texture to draw as a 2D image: what an `Image` shows.
///
/// `rect` is in texture pixels from the bottom left; `pivot` is the sprite's origin, normalized over the rect
/// ((0.5, 0.5) is the centre); `border` holds the edges left unscaled when the image is sliced (left, bottom,
/// right, top, in pixels); `pixelsPerUnit` sets its size in the world. Sprites are assets shared through
/// `std::shared_ptr`; `Resources::Load<Sprite>("Folder/name")` makes one over the whole texture of that name.
class Sprite {
public:
    std::shared_ptr<Texture> texture;  ///< The image the sprite shows a part of; shared with other sprites.
    Rect rect;                         ///< Part of the texture, in pixels from its bottom left.
    Vector2 pivot{0.5f, 0.5f};         ///< Origin, normalized over `rect`.
    Vector4 border;                    ///< Unscaled edges when sliced: left, bottom, right, top, in pixels.
    float pixelsPerUnit = 100.0f;      ///< Texture pixels per world unit.
    std::string name;                  ///< Asset name, for logs and look-ups.

    /// Return a sprite showing `rect` of `texture`. Null, with an error, for no texture, a rect that is empty or
    /// reaches outside the texture, or `pixelsPerUnit` not above 0.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                                        Vector2 pivot, float pixelsPerUnit = 100.0f);
    /// Return the sprite's box in its own space, in world units, with the pivot at the origin (z size 0).
    [[nodiscard]] Bounds bounds() const;

    /// Return a sprite over the whole texture at resource path `path` (see `Texture2D::LoadResource`), pivot
    /// centred, named as the texture; null when the texture is not there. Called by `Resources::Load<Sprite>`.
    [[nodiscard]] static std::shared_ptr<Sprite> LoadResource(std::string_view path);
};

}  // namespace Engine
