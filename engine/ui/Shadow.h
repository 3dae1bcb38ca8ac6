#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Draws a copy of the graphic on its object offset by `effectDistance` in `effectColor`, behind it.
class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};  ///< Colour of the copy.
    Vector2 effectDistance{1.0f, -1.0f};        ///< Offset of the copy, in canvas units.
    bool useGraphicAlpha = true;                ///< The copy's alpha is multiplied by the graphic's.
};

}  // namespace Engine
