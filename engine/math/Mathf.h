#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Engine {

/// Float maths with the engine's own rules, so that ported game logic rounds, wraps and compares the same.
///
/// Everything is `float`, angles are in degrees unless a name says radians (`Sin`, `Cos`, ... take radians as the
/// standard library does). Where the engine's rule differs from the usual C++ one, the comment says so: `Round` is
/// half to even, `Sign(0)` is 1, `Approximately` scales with the operands, `Repeat` and `PingPong` wrap negative
/// inputs into the range.
class Mathf final {
public:
    Mathf() = delete;

    /* CONSTANTS */

    static constexpr float PI = 3.14159265358979f;                                      ///< Pi, rounded to float.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();           ///< Positive infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();  ///< Negative infinity.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;                                ///< Multiply degrees by it.
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;                                    ///< Multiply radians by it.
    /// The smallest positive float (a denormal, 1.401298e-45), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    /* CLAMPING AND INTERPOLATION */

    /// Return the absolute value.
    static float Abs(float value) { return std::fabs(value); }
    /// Return the absolute value; the lowest int, which has no positive counterpart, gives the highest.
    static int Abs(int value);
    /// Return the smaller of two values.
    static float Min(float a, float b) { return a < b ? a : b; }
    /// Return the smaller of two values.
    static int Min(int a, int b) { return a < b ? a : b; }
    /// Return the smallest value, or 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    /// Return the smallest value, or 0 for an empty list.
    static int Min(std::initializer_list<int> values);
    /// Return the larger of two values.
    static float Max(float a, float b) { return a > b ? a : b; }
    /// Return the larger of two values.
    static int Max(int a, int b) { return a > b ? a : b; }
    /// Return the largest value, or 0 for an empty list.
    static float Max(std::initializer_list<float> values);
    /// Return the largest value, or 0 for an empty list.
    static int Max(std::initializer_list<int> values);
    /// Return `value` limited to [min, max]; `min` wins when the range is inverted.
    static float Clamp(float value, float min, float max);
    /// Return `value` limited to [min, max]; `min` wins when the range is inverted.
    static int Clamp(int value, int min, int max);
    /// Return `value` limited to [0, 1].
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// Return the point at `t` (clamped to [0, 1]) between `a` and `b`.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// Return the point at `t` between `a` and `b`, extrapolating outside [0, 1].
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Return where `value` lies between `a` and `b` as a fraction clamped to [0, 1], or 0 when `a == b`.
    static float InverseLerp(float a, float b, float value);
    /// Return `Lerp` between two angles in degrees along the shorter way round (the result is not wrapped).
    static float LerpAngle(float a, float b, float t);
    /// Return `current` moved towards `target` by at most `maxDelta` (a negative delta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    /// Return `current` moved towards `target` by at most `maxDelta` degrees along the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Return the shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Return the Hermite interpolation from `from` to `to` at `t` (clamped to [0, 1]): eases in and out.
    static float SmoothStep(float from, float to, float t);
    /// Return `current` moved one step of a critically damped spring towards `target`.
    ///
    /// @param currentVelocity Velocity in units per second; read and updated, keep it between calls.
    /// @param smoothTime Roughly the seconds to reach the target; at least 0.0001 is used.
    /// @param maxSpeed Upper bound of the speed in units per second (`Infinity` for none).
    /// @param deltaTime Seconds of this step, on whichever clock the caller animates; a step of 0 or less
    ///        changes nothing.
    /// @return The new value, which never passes the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// Return `t` wrapped into [0, length], negative values included (`Repeat(-1, 3)` is 2); 0 when `length` is 0.
    static float Repeat(float t, float length);
    /// Return `t` bounced between 0 and `length`, negative values included.
    static float PingPong(float t, float length);

    /* COMPARISON AND SIGN */

    /// Return 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    /// Return whether `a` and `b` differ by less than a millionth of the larger magnitude (or 8 `Epsilon` near 0).
    static bool Approximately(float a, float b);

    /* ROUNDING */

    /// Return the largest integer value not above `value`.
    static float Floor(float value) { return std::floor(value); }
    /// Return the smallest integer value not below `value`.
    static float Ceil(float value) { return std::ceil(value); }
    /// Return the nearest integer value, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
    static float Round(float value);
    /// Return `Floor` as an int, saturated at the int range; NaN gives 0.
    static int FloorToInt(float value);
    /// Return `Ceil` as an int, saturated at the int range; NaN gives 0.
    static int CeilToInt(float value);
    /// Return `Round` (halves to even) as an int, saturated at the int range; NaN gives 0.
    static int RoundToInt(float value);

    /* POWERS, LOGARITHMS AND TRIGONOMETRY (radians) */

    /// Return the square root (NaN for negative values).
    static float Sqrt(float value) { return std::sqrt(value); }
    /// Return `value` raised to `power`.
    static float Pow(float value, float power) { return std::pow(value, power); }
    /// Return e raised to `power`.
    static float Exp(float power) { return std::exp(power); }
    /// Return the natural logarithm.
    static float Log(float value) { return std::log(value); }
    /// Return the logarithm in base `base`.
    static float Log(float value, float base) { return std::log(value) / std::log(base); }
    /// Return the base-10 logarithm.
    static float Log10(float value) { return std::log10(value); }
    /// Return the sine of an angle in radians.
    static float Sin(float radians) { return std::sin(radians); }
    /// Return the cosine of an angle in radians.
    static float Cos(float radians) { return std::cos(radians); }
    /// Return the tangent of an angle in radians.
    static float Tan(float radians) { return std::tan(radians); }
    /// Return the arc sine in radians.
    static float Asin(float value) { return std::asin(value); }
    /// Return the arc cosine in radians.
    static float Acos(float value) { return std::acos(value); }
    /// Return the arc tangent in radians.
    static float Atan(float value) { return std::atan(value); }
    /// Return the angle in radians of the point (x, y) from the x axis, in [-PI, PI].
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    /* POWERS OF TWO */

    /// Return whether `value` is a positive power of two (false for 0 and negative values).
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Return the smallest power of two not below `value`; 0 for values below 1, 2^30 for values above it.
    static int NextPowerOfTwo(int value);
    /// Return the power of two nearest to `value` (the larger one on a tie); 0 for values below 1.
    static int ClosestPowerOfTwo(int value);

    /* NOISE */

    /// Return classic 2D Perlin noise at (x, y), in [0, 1]. The same point always gives the same value, in every
    /// run; integer points give 0.5. Non-finite coordinates give 0.5.
    static float PerlinNoise(float x, float y);
};

}  // namespace Engine
