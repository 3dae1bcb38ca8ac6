#pragma once

#include "engine/Ref.h"

namespace Engine {

class SphereCollider;

/// One or two spheres a cloth keeps its particles out of: two make the capsule between them.
struct ClothSphereColliderPair {
    Ref<SphereCollider> first;   ///< The first sphere; none for an empty pair.
    Ref<SphereCollider> second;  ///< The second sphere; none for a single sphere.
};

}  // namespace Engine
