#pragma once

#include <iosfwd>

namespace Engine {

struct Vector3;

/// A 2D vector or point of floats, for UI positions and screen pixels (x right, y up).
///
/// `==` is tolerant, as in the engine: two vectors are equal when they are less than 1e-5 apart, so values that
/// went through different arithmetic still compare equal. Use the components for exact comparison.
struct Vector2 {
    float x = 0.0f;  ///< X component.
    float y = 0.0f;  ///< Y component.

    /// Distance below which two vectors are equal and a vector is too short to normalize.
    static constexpr float kEpsilon = 0.00001f;
    /// Product of two lengths below which the angle between the vectors is taken as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static const Vector2 zero;   ///< (0, 0).
    static const Vector2 one;    ///< (1, 1).
    static const Vector2 up;     ///< (0, 1).
    static const Vector2 down;   ///< (0, -1).
    static const Vector2 left;   ///< (-1, 0).
    static const Vector2 right;  ///< (1, 0).

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// Return the component at `index` (0 is x, 1 is y); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Return the component at `index` (0 is x, 1 is y); throws std::out_of_range for any other index.
    float operator[](int index) const;

    /// Return the length.
    [[nodiscard]] float magnitude() const;
    /// Return the squared length; cheaper than `magnitude` for comparisons.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Return this vector scaled to length 1, or zero when it is shorter than `kEpsilon`.
    [[nodiscard]] Vector2 normalized() const;
    /// Scale this vector to length 1, or set it to zero when it is shorter than `kEpsilon`.
    void Normalize() { *this = normalized(); }
    /// Multiply this vector by `scale` component by component.
    void Scale(const Vector2& scale)
    {
        x *= scale.x;
        y *= scale.y;
    }
    /// Return (x, y, 0).
    [[nodiscard]] Vector3 ToVector3() const;

    /// Return `vector` scaled to length 1, or zero when it is shorter than `kEpsilon`.
    static Vector2 Normalize(const Vector2& vector) { return vector.normalized(); }
    /// Return the dot product.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Return the distance between two points.
    static float Distance(const Vector2& a, const Vector2& b);
    /// Return the point at `t` (clamped to [0, 1]) between `a` and `b`.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    /// Return the point at `t` between `a` and `b`, extrapolating outside [0, 1].
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Return `current` moved towards `target` by at most `maxDistanceDelta` (a negative delta moves away).
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Return `vector` shortened to `maxLength` if it is longer.
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    /// Return the component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Return the unsigned angle between two directions in degrees, in [0, 180]; 0 if either is about zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Return the angle from `from` to `to` in degrees, in [-180, 180]: positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// Return `inDirection` mirrored on the line whose normal is `inNormal` (a unit vector).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal)
    {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    /// Return the component-wise minimum.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    /// Return the component-wise maximum.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    /// Return `current` moved one step of a critically damped spring towards `target`; see Mathf::SmoothDamp for
    /// the parameters. `currentVelocity` is in units per second and is updated. The result never passes the target.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(const Vector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float scalar)
    {
        x *= scalar;
        y *= scalar;
        return *this;
    }
    constexpr Vector2& operator/=(float scalar)
    {
        x /= scalar;
        y /= scalar;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v)
{
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(const Vector2& v, float scalar)
{
    return {v.x * scalar, v.y * scalar};
}
constexpr Vector2 operator*(float scalar, const Vector2& v)
{
    return {v.x * scalar, v.y * scalar};
}
constexpr Vector2 operator/(const Vector2& v, float scalar)
{
    return {v.x / scalar, v.y / scalar};
}
/// Return whether the two vectors are less than `Vector2::kEpsilon` apart.
constexpr bool operator==(const Vector2& a, const Vector2& b)
{
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}

/// Write the vector as "(1.00, 2.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Vector2& vector);

}  // namespace Engine
