/*
 * Implements the vector operations that need a square root, an index check or text output. The
 * guarded functions test for a degenerate length before they divide, so a zero vector gives a
 * defined result instead of NaN.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace Engine {

float& Vector4::operator[](int index)
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::operator[](int index) const
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const
{
    const float length = magnitude();
    // A NaN length also fails this comparison and yields zero.
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b)
{
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
{
    const Vector4 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // Equal points must return here even for a negative delta, or the division below would be 0 /
    // 0. The sign test is needed because squaring would make a negative delta look like reach.
    if (squaredDistance == 0.0f || (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // From the origin to (3, 4, 0, 0) with delta 2, 25 exceeds 4, so the result is (1.2, 1.6, 0,
    // 0).
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal)
{
    const float squaredLength = Dot(onNormal, onNormal);
    if (squaredLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets `onNormal` have any usable length: (2, 3, 0, 0) onto (4,
    // 0, 0, 0) is 8 / 16 of it, (2, 0, 0, 0).
    return onNormal * (Dot(vector, onNormal) / squaredLength);
}

std::ostream& operator<<(std::ostream& out, const Vector4& vector)
{
    internal::WriteTuple(out, {vector.x, vector.y, vector.z, vector.w}, 2);
    return out;
}

}  // namespace Engine
