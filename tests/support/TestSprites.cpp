/*
 * Paints a rounded square texel by texel, taking alpha from the distance to the nearest corner
 * circle, and wraps it in a sprite ready for slicing.
 */
#include "tests/support/TestSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"

namespace Engine {

std::shared_ptr<Sprite> RoundedSprite(int side, int radius, const Color& color)
{
    auto texture = std::make_shared<Texture2D>(side, side);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the centre of the nearest corner's circle; zero away from the corners.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, static_cast<float>(side) - r);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, r, static_cast<float>(side) - r);
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            Color texel = color;
            // Alpha falls from 1 to 0 across one texel centred on the radius. With side 48 and
            // radius 16, texel (4, 4) is 16.26 away and keeps 0.24 of its alpha; texel (0, 0) gets
            // none.
            texel.a *= std::clamp(r + 0.5f - distance, 0.0f, 1.0f);
            texture->SetPixel(x, y, texel);
        }
    }
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    const float full = static_cast<float>(side);
    auto sprite = Sprite::Create(texture, Rect(0, 0, full, full), Vector2(0.5f, 0.5f));
    sprite->border = Vector4(r, r, r, r);
    return sprite;
}

}  // namespace Engine
