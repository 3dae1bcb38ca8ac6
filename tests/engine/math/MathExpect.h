#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <sstream>

// Assertions for the math tests: component-wise closeness that prints full precision on failure, since the
// types' own printing rounds to two decimals.
namespace Engine::MathExpect {

inline testing::AssertionResult ComponentsNear(std::initializer_list<float> actual,
                                               std::initializer_list<float> expected, float tolerance)
{
    bool near = true;
    for (auto a = actual.begin(), e = expected.begin(); a != actual.end(); ++a, ++e) {
        if (!(std::fabs(*a - *e) <= tolerance)) near = false;  // NaN fails too
    }
    if (near) return testing::AssertionSuccess();
    std::ostringstream message;
    message.precision(9);
    message << "actual (";
    for (float a : actual)
        message << a << ' ';
    message << ") expected (";
    for (float e : expected)
        message << e << ' ';
    message << ") tolerance " << tolerance;
    return testing::AssertionFailure() << message.str();
}

inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f)
{
    return ComponentsNear({actual.x, actual.y}, {expected.x, expected.y}, tolerance);
}

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    return ComponentsNear({actual.x, actual.y, actual.z}, {expected.x, expected.y, expected.z}, tolerance);
}

inline testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 1e-5f)
{
    return ComponentsNear({actual.r, actual.g, actual.b, actual.a}, {expected.r, expected.g, expected.b, expected.a},
                          tolerance);
}

/// Succeed when both quaternions stand for the same rotation (q and -q included), within `degrees`.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float degrees = 0.01f)
{
    // In double, and from the distance between the unit quaternions rather than their dot product: float
    // rounding leaves a dot of 1 - 1e-7 even for equal rotations, and acos turns that into 0.05 degrees.
    const auto unit = [](const Quaternion& q) {
        const double length = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
        return std::array<double, 4>{q.x / length, q.y / length, q.z / length, q.w / length};
    };
    const std::array<double, 4> a = unit(actual);
    std::array<double, 4> e = unit(expected);
    if (a[0] * e[0] + a[1] * e[1] + a[2] * e[2] + a[3] * e[3] < 0.0) {
        for (double& component : e)
            component = -component;  // -q is the same rotation
    }
    double difference = 0.0;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        difference += (a[i] - e[i]) * (a[i] - e[i]);
        sum += (a[i] + e[i]) * (a[i] + e[i]);
    }
    const double angle = 4.0 * std::atan2(std::sqrt(difference), std::sqrt(sum)) * 57.29577951308232;
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " and " << expected << " differ by " << angle << " degrees";
}

}  // namespace Engine::MathExpect
