#pragma once

#include "engine/math/Color.h"

namespace Engine {

/// The colours a selectable tints its target graphic with, per state.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;  ///< Multiplies every state colour (1..5 in the original's editor).
    float fadeDuration = 0.1f;     ///< Seconds of the original's cross-fade; the tint here changes at once.
};

}  // namespace Engine
