#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

/// A box that turns with its object (an oriented box), sized by the object's scale on each axis.
class BoxCollider final : public Collider {
public:
    Vector3 center;                  ///< Centre in the object's local space.
    Vector3 size{1.0f, 1.0f, 1.0f};  ///< Full size along the local axes, in local units.

private:
    void BuildShape(internal::Shape& shape) const override;
};

}  // namespace Engine
