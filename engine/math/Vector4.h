#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace Engine {

/// A 4-component vector of floats: homogeneous points, matrix rows and columns, packed shader-style values.
///
/// `==` is tolerant, as in the engine: two vectors are equal when they are less than 1e-5 apart.
struct Vector4 {
    float x = 0.0f;  ///< X component.
    float y = 0.0f;  ///< Y component.
    float z = 0.0f;  ///< Z component.
    float w = 0.0f;  ///< W component (1 for a homogeneous point, 0 for a direction).

    /// Distance below which two vectors are equal and a vector is too short to normalize.
    static constexpr float kEpsilon = 0.00001f;

    static const Vector4 zero;  ///< (0, 0, 0, 0).
    static const Vector4 one;   ///< (1, 1, 1, 1).

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// Construct (x, y, z, 0), as the engine's three-argument constructor does.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    /// Construct (v.x, v.y, v.z, w).
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    /// Construct (v.x, v.y, 0, 0).
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}

    /// Return the component at `index` (0 x, 1 y, 2 z, 3 w); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Return the component at `index` (0 x, 1 y, 2 z, 3 w); throws std::out_of_range for any other index.
    float operator[](int index) const;

    /// Return the length.
    [[nodiscard]] float magnitude() const;
    /// Return the squared length; cheaper than `magnitude` for comparisons.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Return this vector scaled to length 1, or zero when it is shorter than `kEpsilon`.
    [[nodiscard]] Vector4 normalized() const;
    /// Scale this vector to length 1, or set it to zero when it is shorter than `kEpsilon`.
    void Normalize() { *this = normalized(); }
    /// Multiply this vector by `scale` component by component.
    void Scale(const Vector4& scale)
    {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }
    /// Return (x, y, z), dropping w (no perspective divide).
    [[nodiscard]] constexpr Vector3 ToVector3() const { return {x, y, z}; }
    /// Return (x, y).
    [[nodiscard]] constexpr Vector2 ToVector2() const { return {x, y}; }

    /// Return `vector` scaled to length 1, or zero when it is shorter than `kEpsilon`.
    static Vector4 Normalize(const Vector4& vector) { return vector.normalized(); }
    /// Return the dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Return the distance between two points.
    static float Distance(const Vector4& a, const Vector4& b);
    /// Return the point at `t` (clamped to [0, 1]) between `a` and `b`.
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    /// Return the point at `t` between `a` and `b`, extrapolating outside [0, 1].
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Return `current` moved towards `target` by at most `maxDistanceDelta` (a negative delta moves away).
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    /// Return the component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    /// Return `vector` projected onto the line along `onNormal`, or zero when `onNormal` is zero.
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal);
    /// Return the component-wise minimum.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    /// Return the component-wise maximum.
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }

    constexpr Vector4& operator+=(const Vector4& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        w -= other.w;
        return *this;
    }
    constexpr Vector4& operator*=(float scalar)
    {
        x *= scalar;
        y *= scalar;
        z *= scalar;
        w *= scalar;
        return *this;
    }
    constexpr Vector4& operator/=(float scalar)
    {
        x /= scalar;
        y /= scalar;
        z /= scalar;
        w /= scalar;
        return *this;
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v)
{
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(const Vector4& v, float scalar)
{
    return {v.x * scalar, v.y * scalar, v.z * scalar, v.w * scalar};
}
constexpr Vector4 operator*(float scalar, const Vector4& v)
{
    return {v.x * scalar, v.y * scalar, v.z * scalar, v.w * scalar};
}
constexpr Vector4 operator/(const Vector4& v, float scalar)
{
    return {v.x / scalar, v.y / scalar, v.z / scalar, v.w / scalar};
}
/// Return whether the two vectors are less than `Vector4::kEpsilon` apart.
constexpr bool operator==(const Vector4& a, const Vector4& b)
{
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}

/// Write the vector as "(1.00, 2.00, 3.00, 4.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Vector4& vector);

}  // namespace Engine
