#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A disc; its radius scales by the larger absolute of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  ///< Radius in local units.

private:
    void BuildShape(internal::Shape2D& shape) const override;
};

}  // namespace Engine
