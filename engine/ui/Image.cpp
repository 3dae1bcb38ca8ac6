/*
 * Supplies the sizes an image reports to layout, its native sizing, and its pointer hit test. The
 * size code goes through `pixelsPerUnit`, which relates the sprite's density to the canvas's, so
 * the same sprite can prefer another size under another canvas. `Raycast` maps the pointer into
 * the sprite's part of the texture and reads the alpha there.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"

namespace Engine {

void Image::SetFillAmount(float value)
{
    // `std::clamp` would let NaN through, and as NaN differs from itself each later call would
    // mark the image dirty.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == fillAmountValue) return;
    fillAmountValue = clamped;
    SetDirty();
}

float Image::pixelsPerUnit() const
{
    const float spritePixels = sprite ? sprite->pixelsPerUnit : 100.0f;
    const Canvas* owner = canvas();
    const float reference = owner != nullptr ? owner->referencePixelsPerUnit : 100.0f;
    // A sprite at 200 on a canvas with reference 100 gives 2, so 400 sprite pixels cover 200
    // units. The fallback of 1 avoids dividing by a zero reference.
    return reference > 0.0f ? spritePixels / reference : 1.0f;
}

Vector2 Image::PreferredSize() const
{
    if (!sprite) return Vector2::zero;
    const float perUnit = pixelsPerUnit();
    if (perUnit <= 0.0f) return Vector2::zero;
    if (type == ImageType::Sliced || type == ImageType::Tiled) {
        // The borders must fit; the middle can shrink to nothing.
        const Vector4& border = sprite->border;
        return Vector2{border.x + border.z, border.y + border.w} / (perUnit * pixelsPerUnitMultiplier);
    }
    return sprite->rect.size() / perUnit;
}

float Image::preferredWidth() const
{
    return PreferredSize().x;
}

float Image::preferredHeight() const
{
    return PreferredSize().y;
}

void Image::SetNativeSize()
{
    if (!sprite) return;
    RectTransform& area = rectTransform();
    const float perUnit = pixelsPerUnit();
    if (perUnit <= 0.0f) return;
    // With both anchors at one point the parent's size adds nothing, so the size delta is the
    // whole size.
    area.SetAnchorMax(area.anchorMin());
    area.SetSizeDelta(sprite->rect.size() / perUnit);
    SetDirty();
}

bool Image::Raycast(Vector2 screenPoint, Camera* eventCamera) const
{
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    // Alpha tops out at 1, so a higher threshold can't be met anywhere.
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    if (!sprite || !sprite->texture) return true;
    const Texture& texture = *sprite->texture;
    const auto pixels = texture.rawPixels();
    const int width = texture.width();
    const int height = texture.height();
    if (pixels.empty() || width <= 0 || height <= 0) return true;  // nothing to test against: hit, as the original

    const RectTransform& area = rectTransform();
    const std::optional<Vector2> local = area.ScreenPointToLocalPoint(screenPoint, eventCamera);
    if (!local) return false;
    const Rect bounds = area.rect();
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) return false;
    // Map the point over the rectangle onto the sprite's part of the texture (simple stretching).
    const float u = (local->x - bounds.x) / bounds.width;
    const float v = (local->y - bounds.y) / bounds.height;
    // At the far edge u is 1, which may land one column past the texture; the clamp pulls it back.
    const int px = std::clamp(static_cast<int>(sprite->rect.x + u * sprite->rect.width), 0, width - 1);
    const int py = std::clamp(static_cast<int>(sprite->rect.y + v * sprite->rect.height), 0, height - 1);
    // Pixels are four bytes with alpha last: in a texture 4 wide, column 1 of row 2 reads byte (2
    // * 4 + 1) * 4 + 3 = 39.
    const std::size_t index =
        (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4 + 3;
    if (index >= pixels.size()) return true;
    return static_cast<float>(pixels[index]) / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace Engine
