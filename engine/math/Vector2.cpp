/*
 * Carries out the Vector2 operations that are not inline, mostly those needing a square root, a
 * range check or text output. Length tests stay on squared values where possible and take the root
 * only when a division needs it. Nothing is kept between calls: the velocity of SmoothDamp belongs
 * to the caller, who passes the same variable back on each step.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/internal/MathText.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace Engine {

float& Vector2::operator[](int index)
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::operator[](int index) const
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    // A NaN length fails this test too and gives zero.
    if (length > kEpsilon) return *this / length;
    return zero;
}

Vector3 Vector2::ToVector3() const
{
    return {x, y, 0.0f};
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // A negative delta skips the second test, since squaring would lose its sign, so the zero test
    // is needed to keep the division below from being 0 / 0. From (0, 0) to (3, 4), delta 5
    // returns the target itself and delta 2 gives (1.2, 1.6).
    if (squaredDistance == 0.0f || (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength)
{
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos is NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // The sign is that of the z component of the 3D cross product: (1, 0) to (0, 1) gives 1 and so
    // 90 degrees, the reverse gives -1 and -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    // Negated so that a NaN step also returns here; currentVelocity stays unchanged.
    if (!(deltaTime > 0.0f)) return current;

    // The same spring as Mathf::SmoothDamp, with the speed limit on the length of the change.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp. With smoothTime 0.2 and deltaTime 0.1, x is 1 and
    // decay is 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Kept because target is overwritten below, while the overshoot test needs the caller's
    // target.
    const Vector2 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector2 change = current - target;
    const float squaredChange = change.sqrMagnitude();
    if (squaredChange > maxChange * maxChange) change = change / std::sqrt(squaredChange) * maxChange;
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // Past the target along the approach direction: stop on it rather than swing back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, const Vector2& vector)
{
    internal::WriteTuple(out, {vector.x, vector.y}, 2);
    return out;
}

}  // namespace Engine
