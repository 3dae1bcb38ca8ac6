#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

/// A rectangle that turns with its object about z, sized by the object's x and y scale.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};  ///< Full size in local units.

private:
    void BuildShape(internal::Shape2D& shape) const override;
};

}  // namespace Engine
