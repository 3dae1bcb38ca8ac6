#pragma once

#include "engine/math/Vector2.h"

#include <iosfwd>

namespace Engine {

/// A 3D vector, point or direction of floats in the engine's left-handed space: x right, y up, z forward.
///
/// `==` is tolerant, as in the engine: two vectors are equal when they are less than 1e-5 apart. `Cross` keeps the
/// usual formula, so in this left-handed space Cross(up, forward) is right.
struct Vector3 {
    float x = 0.0f;  ///< X component (right).
    float y = 0.0f;  ///< Y component (up).
    float z = 0.0f;  ///< Z component (forward).

    /// Distance below which two vectors are equal and a vector is too short to normalize.
    static constexpr float kEpsilon = 0.00001f;
    /// Product of two lengths below which the angle between the vectors is taken as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static const Vector3 zero;     ///< (0, 0, 0).
    static const Vector3 one;      ///< (1, 1, 1).
    static const Vector3 up;       ///< (0, 1, 0).
    static const Vector3 down;     ///< (0, -1, 0).
    static const Vector3 left;     ///< (-1, 0, 0).
    static const Vector3 right;    ///< (1, 0, 0).
    static const Vector3 forward;  ///< (0, 0, 1).
    static const Vector3 back;     ///< (0, 0, -1).

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// Construct (x, y, 0), as the engine's two-argument constructor does.
    constexpr Vector3(float x, float y) : x(x), y(y) {}

    /// Return the component at `index` (0 x, 1 y, 2 z); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Return the component at `index` (0 x, 1 y, 2 z); throws std::out_of_range for any other index.
    float operator[](int index) const;

    /// Return the length.
    [[nodiscard]] float magnitude() const;
    /// Return the squared length; cheaper than `magnitude` for comparisons.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Return this vector scaled to length 1, or zero when it is shorter than `kEpsilon`.
    [[nodiscard]] Vector3 normalized() const;
    /// Scale this vector to length 1, or set it to zero when it is shorter than `kEpsilon`.
    void Normalize() { *this = normalized(); }
    /// Multiply this vector by `scale` component by component.
    void Scale(const Vector3& scale)
    {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    /// Return (x, y), dropping z.
    [[nodiscard]] constexpr Vector2 ToVector2() const { return {x, y}; }

    /// Return `vector` scaled to length 1, or zero when it is shorter than `kEpsilon`.
    static Vector3 Normalize(const Vector3& vector) { return vector.normalized(); }
    /// Return the dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Return the cross product (Cross(right, up) is forward).
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Return the distance between two points.
    static float Distance(const Vector3& a, const Vector3& b);
    /// Return the point at `t` (clamped to [0, 1]) between `a` and `b`.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    /// Return the point at `t` between `a` and `b`, extrapolating outside [0, 1].
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Return `current` moved towards `target` by at most `maxDistanceDelta` (a negative delta moves away).
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Return `vector` shortened to `maxLength` if it is longer.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// Return the component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Return the unsigned angle between two directions in degrees, in [0, 180]; 0 if either is about zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Return the angle from `from` to `to` in degrees, in [-180, 180]: positive when a positive rotation about
    /// `axis` (as Quaternion::AngleAxis turns) carries `from` towards `to`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// Return `vector` projected onto the line along `onNormal`, or zero when `onNormal` is zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    /// Return `vector` projected onto the plane through the origin with normal `planeNormal`; `vector` itself when
    /// the normal is zero.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    /// Return `inDirection` mirrored on the plane whose normal is `inNormal` (a unit vector).
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal)
    {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    /// Return the component-wise minimum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    /// Return the component-wise maximum.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// Return `current` moved one step of a critically damped spring towards `target`; see Mathf::SmoothDamp for
    /// the parameters. `currentVelocity` is in units per second and is updated. The result never passes the target.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector3& operator+=(const Vector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr Vector3& operator*=(float scalar)
    {
        x *= scalar;
        y *= scalar;
        z *= scalar;
        return *this;
    }
    constexpr Vector3& operator/=(float scalar)
    {
        x /= scalar;
        y /= scalar;
        z /= scalar;
        return *this;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v)
{
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(const Vector3& v, float scalar)
{
    return {v.x * scalar, v.y * scalar, v.z * scalar};
}
constexpr Vector3 operator*(float scalar, const Vector3& v)
{
    return {v.x * scalar, v.y * scalar, v.z * scalar};
}
constexpr Vector3 operator/(const Vector3& v, float scalar)
{
    return {v.x / scalar, v.y / scalar, v.z / scalar};
}
/// Return whether the two vectors are less than `Vector3::kEpsilon` apart.
constexpr bool operator==(const Vector3& a, const Vector3& b)
{
    return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}

/// Write the vector as "(1.00, 2.00, 3.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Vector3& vector);

}  // namespace Engine
