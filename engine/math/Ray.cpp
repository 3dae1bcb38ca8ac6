/*
 * Prints a ray through Vector3's own stream operator, for both origin and direction.
 */
#include "engine/math/Ray.h"

#include <ostream>

namespace Engine {

std::ostream& operator<<(std::ostream& out, const Ray& ray)
{
    return out << "Origin: " << ray.origin << ", Dir: " << ray.direction();
}

}  // namespace Engine
