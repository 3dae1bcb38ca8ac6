#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace Engine {

/// A rotation as a unit quaternion (x, y, z imaginary, w real), with the engine's conventions.
///
/// Euler angles are in degrees and apply Z first, then X, then Y, each about the fixed world axes: roll, then
/// pitch, then yaw. A positive angle turns the way the engine's left-handed space expects: 90 degrees about Y
/// takes forward to right, 90 about X takes forward to down, 90 about Z takes up to left.
///
/// `a * b` is the rotation that applies `b` first, then `a`; `q * v` rotates a vector. `==` follows the engine:
/// two rotations are equal when their dot product exceeds 1 - 1e-6, so q and -q, the same rotation, compare
/// unequal; `Angle` treats them as the same.
struct Quaternion {
    float x = 0.0f;  ///< Imaginary X part: axis.x * sin(angle / 2).
    float y = 0.0f;  ///< Imaginary Y part: axis.y * sin(angle / 2).
    float z = 0.0f;  ///< Imaginary Z part: axis.z * sin(angle / 2).
    float w = 1.0f;  ///< Real part: cos(angle / 2). The default is the identity, never the invalid zero.

    /// Amount by which a dot product may fall short of 1 for two rotations to count as equal.
    static constexpr float kEpsilon = 0.000001f;

    static const Quaternion identity;  ///< No rotation: (0, 0, 0, 1).

    /// Construct the identity.
    constexpr Quaternion() = default;
    /// Construct from raw components; they are not normalized.
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// Return the component at `index` (0 x, 1 y, 2 z, 3 w); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Return the component at `index` (0 x, 1 y, 2 z, 3 w); throws std::out_of_range for any other index.
    float operator[](int index) const;

    /// Return the Euler angles in degrees (Z, then X, then Y order), each in [0, 360). At the poles (x = 90 or
    /// 270), where roll and yaw turn about the same axis, all of the turn is given to y and z is 0.
    [[nodiscard]] Vector3 eulerAngles() const;
    /// Return this rotation scaled to length 1, or the identity when it is about zero.
    [[nodiscard]] Quaternion normalized() const;
    /// Scale this rotation to length 1, or set it to the identity when it is about zero.
    void Normalize() { *this = normalized(); }
    /// Return the rotation as an angle in degrees, in [0, 360], and a unit axis (right for the identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// Return `rotation` scaled to length 1, or the identity when it is about zero.
    static Quaternion Normalize(const Quaternion& rotation) { return rotation.normalized(); }
    /// Return the rotation by Euler angles in degrees: `z` about Z first, then `x` about X, then `y` about Y.
    static Quaternion Euler(float x, float y, float z);
    /// Return the rotation by Euler angles in degrees (Z, then X, then Y).
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Return the rotation by `angle` degrees about `axis`; the identity when the axis is about zero.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// Return the rotation that turns forward to `forward` and up as close to `upwards` as it can go.
    ///
    /// A zero `forward` gives the identity. When `forward` and `upwards` are parallel there is no up to keep,
    /// and the result is the shortest turn from forward to `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    /// Return the shortest rotation that turns direction `from` to direction `to`; the identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Return the opposite rotation; the identity for a zero quaternion.
    static Quaternion Inverse(const Quaternion& rotation);
    /// Return the dot product of the two quaternions.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Return the angle in degrees between two rotations, in [0, 180]; 0 for rotations that compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Return the rotation at `t` (clamped to [0, 1]) on the shorter arc from `a` to `b`, at constant speed.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Return the rotation at `t` on the shorter arc from `a` to `b`, extrapolating outside [0, 1].
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Return the normalized straight blend at `t` (clamped to [0, 1]) from `a` to `b` on the shorter way: faster
    /// than `Slerp`, with uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Return the normalized straight blend at `t` from `a` to `b` on the shorter way, extrapolating.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Return `from` turned towards `to` by at most `maxDegreesDelta` (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

/// Return the rotation that applies `rhs` first, then `lhs`.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs)
{
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

/// Return `point` rotated by `rotation` (a unit quaternion).
Vector3 operator*(const Quaternion& rotation, const Vector3& point);

/// Return whether the two rotations' dot product exceeds 1 - `Quaternion::kEpsilon`.
constexpr bool operator==(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}

/// Write the quaternion as "(0.00000, 0.70711, 0.00000, 0.70711)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Quaternion& rotation);

}  // namespace Engine
