#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// Clips the graphics below its object to its RectTransform's rectangle, less `padding`; needs no graphic.
class RectMask2D final : public Behaviour {
public:
    Vector4 padding;  ///< Inset of the clip from each edge: left, bottom, right, top, in canvas units.
};

}  // namespace Engine
