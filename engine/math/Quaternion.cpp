#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace Engine {

namespace {

// Below this cosine of the pitch the roll and yaw axes count as one (gimbal lock): about 0.0006 degrees from a
// pole. Float rounding of a rotation built exactly at a pole leaves a few 1e-7 here, well below it.
constexpr float kGimbalCosine = 0.00001f;

// Wrap degrees into [0, 360), keeping values like -1e-6 from rounding up to 360 itself.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

// The rotation whose matrix has the given orthonormal columns (the images of right, up and forward).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward)
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Divide by the largest of the four candidate components, so no square root is taken of a tiny number.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Any unit vector at right angles to `direction` (a unit vector).
Vector3 AnyPerpendicular(const Vector3& direction)
{
    Vector3 perpendicular = Vector3::Cross(Vector3::right, direction);
    if (perpendicular.sqrMagnitude() < 1e-6f) perpendicular = Vector3::Cross(Vector3::up, direction);
    return perpendicular.normalized();
}

}  // namespace

float& Quaternion::operator[](int index)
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
            throw std::out_of_range("Invalid Quaternion index!");
    }
}

float Quaternion::operator[](int index) const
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
            throw std::out_of_range("Invalid Quaternion index!");
    }
}

Vector3 Quaternion::eulerAngles() const
{
    const float lengthSquared = Dot(*this, *this);
    if (lengthSquared < Mathf::Epsilon) return Vector3::zero;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from; dividing by the squared
    // length makes the reading work for quaternions that drifted from unit length.
    const float s = 2.0f / lengthSquared;
    const float m00 = 1.0f - s * (y * y + z * z);
    const float m01 = s * (x * y - w * z);
    const float m10 = s * (x * y + w * z);
    const float m11 = 1.0f - s * (x * x + z * z);
    const float m12 = s * (y * z - w * x);
    const float m20 = s * (x * z - w * y);
    const float m21 = s * (y * z + w * x);

    // m12 is -sin(pitch); atan2 keeps the pitch finite where rounding takes |m12| just past 1 and asin fails.
    const float pitchCosine = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, pitchCosine);
    // Roll comes from entries scaled by cos(pitch). At a pole they are rounding noise and roll and yaw share an
    // axis: give all of the turn to yaw, as the engine does.
    const float roll = pitchCosine > kGimbalCosine ? std::atan2(m10, m11) : 0.0f;
    // Yaw from entries that stay large near the poles, for the roll just chosen: with Rz undone, the first and
    // last rows give cos(yaw) and sin(yaw). Reading it from the small entries instead loses digits close to 90.
    const float rollSine = std::sin(roll);
    const float rollCosine = std::cos(roll);
    const float yaw = std::atan2(m21 * rollSine - m20 * rollCosine, m00 * rollCosine - m01 * rollSine);
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const
{
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return identity;
    return {x / length, y / length, z / length, w / length};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    const Quaternion unit = normalized();
    const float halfAngle = std::acos(Mathf::Clamp(unit.w, -1.0f, 1.0f));
    angle = halfAngle * 2.0f * Mathf::Rad2Deg;
    const float sine = std::sin(halfAngle);
    if (sine < 1e-6f) {
        axis = Vector3::right;  // no turn: any axis does
        return;
    }
    axis = Vector3(unit.x / sine, unit.y / sine, unit.z / sine).normalized();
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity;
    const float halfAngle = angle * Mathf::Deg2Rad * 0.5f;
    const float sine = std::sin(halfAngle);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(halfAngle)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    const Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f) return identity;
    const Vector3 x = Vector3::Cross(upwards, z).normalized();
    if (x.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, z);
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    // With h = a + b, (a x h, a . h) is (sin t * axis, 1 + cos t), which has the direction of the half-angle
    // quaternion. Going through h keeps precision for nearly opposite directions, where 1 + Dot(a, b) cancels.
    const Vector3 half = a + b;
    if (half.sqrMagnitude() < 1e-8f) {
        // Opposite directions: every axis at right angles turns a onto b, and the cross product offers none.
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 axis = Vector3::Cross(a, half);
    return Quaternion(axis.x, axis.y, axis.z, Vector3::Dot(a, half)).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& rotation)
{
    const float lengthSquared = Dot(rotation, rotation);
    if (lengthSquared < Mathf::Epsilon) return identity;
    return {-rotation.x / lengthSquared, -rotation.y / lengthSquared, -rotation.z / lengthSquared,
            rotation.w / lengthSquared};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - kEpsilon) return 0.0f;
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {  // -b is the same rotation, on the shorter arc from a
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > 0.9995f) return LerpUnclamped(a, end, t);  // nearly equal: the arc's sine is too small to divide by
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sine;
    const float weightB = std::sin(t * theta) / sine;
    return Quaternion(weightA * a.x + weightB * end.x, weightA * a.y + weightB * end.y, weightA * a.z + weightB * end.z,
                      weightA * a.w + weightB * end.w)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float weightA = 1.0f - t;
    const float weightB = t * sign;
    return Quaternion(weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y, weightA * a.z + weightB * b.z,
                      weightA * a.w + weightB * b.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    const float x2 = rotation.x * 2.0f;
    const float y2 = rotation.y * 2.0f;
    const float z2 = rotation.z * 2.0f;
    const float xx = rotation.x * x2;
    const float yy = rotation.y * y2;
    const float zz = rotation.z * z2;
    const float xy = rotation.x * y2;
    const float xz = rotation.x * z2;
    const float yz = rotation.y * z2;
    const float wx = rotation.w * x2;
    const float wy = rotation.w * y2;
    const float wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

std::ostream& operator<<(std::ostream& out, const Quaternion& rotation)
{
    internal::WriteTuple(out, {rotation.x, rotation.y, rotation.z, rotation.w}, 5);
    return out;
}

}  // namespace Engine
