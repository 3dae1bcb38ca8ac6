#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

/// A ball. Its radius scales by the largest absolute scale axis of the object.
class SphereCollider final : public Collider {
public:
    Vector3 center;       ///< Centre in the object's local space.
    float radius = 0.5f;  ///< Radius in local units.

private:
    void BuildShape(internal::Shape& shape) const override;
};

}  // namespace Engine
