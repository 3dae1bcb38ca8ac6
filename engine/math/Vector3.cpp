/*
 * Carries out the Vector3 operations that are not inline. The functions compute from their
 * arguments alone and return new values; SmoothDamp also writes the new velocity back through its
 * reference. Angles and projections divide by lengths, so each first tests for a vector near zero
 * and returns a fixed fallback.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace Engine {

// The reference points into this vector, so assigning through it changes the component, and it
// must not outlive the vector.
float& Vector3::operator[](int index)
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::operator[](int index) const
{
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float squaredDistance = toTarget.sqrMagnitude();
    // Returning target itself makes arrival exact, free of the rounding in the step below.
    if (squaredDistance == 0.0f || (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength)
{
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    // One root of the product yields both lengths multiplied, so the inputs need not be unit
    // vectors.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos is NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    // The axis only picks the sign; the size is the full angle between the vectors, not one
    // measured around the axis. From forward to right the cross product is up, so axis up gives 90
    // and axis down gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal)
{
    const float squaredLength = Dot(onNormal, onNormal);
    if (squaredLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
    // scales by 6 / 4 = 1.5 and gives (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / squaredLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal)
{
    const float squaredLength = Dot(planeNormal, planeNormal);
    if (squaredLength < Mathf::Epsilon) return vector;
    // Subtracts the part along the normal, the same term that Project returns, which leaves the
    // part lying in the plane.
    return vector - planeNormal * (Dot(vector, planeNormal) / squaredLength);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f)) return current;

    // The same spring as Mathf::SmoothDamp, with the speed limit on the length of the change.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float squaredChange = change.sqrMagnitude();
    // Scaling the whole vector keeps its direction, which a limit per component would bend. With
    // an infinite maxSpeed the test is never true and nothing is limited.
    if (squaredChange > maxChange * maxChange) change = change / std::sqrt(squaredChange) * maxChange;
    // Pulls the target in to match the limited change: from 0 towards 10 on one axis, with
    // maxSpeed 4 and smoothTime 1, the spring aims at 4 in this step.
    target = current - change;

    // Must be computed before the next line, as it needs the velocity from the start of the step.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Past the target along the approach direction: stop on it rather than swing back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Without this reset the leftover speed would carry the next step past the target again.
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, const Vector3& vector)
{
    internal::WriteTuple(out, {vector.x, vector.y, vector.z}, 2);
    return out;
}

}  // namespace Engine
