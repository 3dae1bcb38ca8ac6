#pragma once

#include "engine/world/Renderer.h"

namespace Engine {

/// Draws the particles of the `ParticleSystem` on the same object with its material (slot 0: the particle image,
/// its "_MainTex" the texture each particle shows). Its bounds are the object's position: particles have no
/// positions of their own here.
class ParticleSystemRenderer final : public Renderer {
public:
    float minParticleSize = 0.0f;  ///< Smallest particle on screen, as a fraction of the view's height.
    float maxParticleSize = 0.5f;  ///< Largest particle on screen, as a fraction of the view's height.
};

}  // namespace Engine
