#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace Engine {

class Sprite;

/// Return a `side` x `side` sprite of `color` whose corners are rounded off with `radius` pixels: texels outside
/// the rounding are fully transparent, inside they are opaque (one texel of soft edge between), and the sprite's
/// border is `radius` on every side, so a sliced image keeps the rounding and its middle stays opaque. Point
/// filtered, so that what a test reads at a corner is the texel it placed there.
[[nodiscard]] std::shared_ptr<Sprite> RoundedSprite(int side, int radius, const Color& color = Color::white);

}  // namespace Engine
