#pragma once

#include "engine/Behaviour.h"

namespace Engine {

/// Clips the graphics below its object to the shape of the graphic on its object (its rectangle, here).
class Mask final : public Behaviour {
public:
    bool showMaskGraphic = true;  ///< Draw the masking graphic itself.
};

}  // namespace Engine
