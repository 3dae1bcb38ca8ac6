/*
 * Builds sprites from a texture and a pixel rect, and converts that rect to world units.
 * `LoadResource` finds the texture and hands its full area to `Create`, so both routes pass the
 * same checks before a sprite exists.
 */
#include "engine/world/Sprite.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/world/Texture2D.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit)
{
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture");
        return nullptr;
    }
    // Edges may touch the texture's border: a rect ending at x = 64 fits a texture 64 wide. A NaN
    // fails these comparisons and is refused.
    const bool inside = rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
                        rect.xMax() <= static_cast<float>(texture->width()) &&
                        rect.yMax() <= static_cast<float>(texture->height());
    if (!inside) {
        Debug::LogError("Sprite.Create: the rect lies outside the " + std::to_string(texture->width()) + " x " +
                        std::to_string(texture->height()) + " texture '" + texture->name + "'");
        return nullptr;
    }
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite.Create: pixelsPerUnit must be above 0");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The name must be read before the next line moves the pointer away.
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Bounds Sprite::bounds() const
{
    const Vector3 size(rect.width / pixelsPerUnit, rect.height / pixelsPerUnit, 0.0f);
    // Shifts the centre so that the pivot lands on the origin. A 200 x 100 rect at 100 pixels per
    // unit measures 2 x 1; pivot (0, 0) puts its centre at (1, 0.5), and pivot (0.5, 0.5) at (0,
    // 0).
    const Vector3 center((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    return Bounds(center, size);
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path)
{
    std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(path);
    if (!texture) return nullptr;
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(texture, whole, Vector2(0.5f, 0.5f));
}

}  // namespace Engine
