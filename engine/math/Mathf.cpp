#include "engine/math/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>

namespace Engine {

namespace {

// Convert an integer-valued float to int without the undefined behaviour of an out-of-range cast.
int SaturatingToInt(float integral)
{
    if (std::isnan(integral)) return 0;
    if (integral >= 2147483648.0f) return INT_MAX;  // 2^31: the first float above the int range
    if (integral < -2147483648.0f) return INT_MIN;
    return static_cast<int>(integral);
}

// The noise lattice's permutation: a fixed shuffle of 0..255, built at compile time so every run and every
// machine hashes the lattice the same way.
constexpr std::array<std::uint8_t, 256> MakePermutation()
{
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = table[i];
        table[i] = table[j];
        table[j] = swapped;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

int Hash(int x, int y)
{
    return kPermutation[(kPermutation[x & 255] + y) & 255];
}

// Ease curve of the improved noise: zero first and second derivatives at the lattice points.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of one of four diagonal gradients with the offset from its lattice point.
float Gradient(int hash, float x, float y)
{
    switch (hash & 3) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        default:
            return -x - y;
    }
}

// Wrap an integer-valued float into the 256 lattice cells, for any magnitude, before it becomes an int.
int LatticeCell(float integral)
{
    const float wrapped = integral - 256.0f * std::floor(integral / 256.0f);
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

int Mathf::Abs(int value)
{
    if (value == INT_MIN) return INT_MAX;
    return value < 0 ? -value : value;
}

float Mathf::Min(std::initializer_list<float> values)
{
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float value : values)
        result = Min(result, value);
    return result;
}

int Mathf::Min(std::initializer_list<int> values)
{
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int value : values)
        result = Min(result, value);
    return result;
}

float Mathf::Max(std::initializer_list<float> values)
{
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float value : values)
        result = Max(result, value);
    return result;
}

int Mathf::Max(std::initializer_list<int> values)
{
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int value : values)
        result = Max(result, value);
    return result;
}

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::InverseLerp(float a, float b, float value)
{
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // No time passed, nothing moves; it also keeps the overshoot branch below from dividing by zero.
    if (!(deltaTime > 0.0f)) return current;

    // Game Programming Gems 4, chapter 1.10: a critically damped spring with the exponential approximated by a
    // polynomial that stays stable for large steps.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Arriving past the target would make the value swing back: stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::Repeat(float t, float length)
{
    if (length == 0.0f) return 0.0f;
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b)
{
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float value)
{
    const float floor = std::floor(value);
    const float fraction = value - floor;  // exact for floats
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

int Mathf::FloorToInt(float value)
{
    return SaturatingToInt(Floor(value));
}

int Mathf::CeilToInt(float value)
{
    return SaturatingToInt(Ceil(value));
}

int Mathf::RoundToInt(float value)
{
    return SaturatingToInt(Round(value));
}

int Mathf::NextPowerOfTwo(int value)
{
    if (value < 1) return 0;
    constexpr int kLargest = 1 << 30;  // the largest power of two an int holds
    if (value > kLargest) return kLargest;
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

int Mathf::ClosestPowerOfTwo(int value)
{
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // Differences in 64 bits: near the top of the range `next - value` can be negative and large.
    const std::int64_t below = static_cast<std::int64_t>(value) - previous;
    const std::int64_t above = static_cast<std::int64_t>(next) - value;
    return below < above ? previous : next;
}

float Mathf::PerlinNoise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = LatticeCell(floorX);
    const int cellY = LatticeCell(floorY);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const float bottom =
        LerpUnclamped(Gradient(Hash(cellX, cellY), fx, fy), Gradient(Hash(cellX + 1, cellY), fx - 1.0f, fy), u);
    const float top = LerpUnclamped(Gradient(Hash(cellX, cellY + 1), fx, fy - 1.0f),
                                    Gradient(Hash(cellX + 1, cellY + 1), fx - 1.0f, fy - 1.0f), u);
    // With diagonal gradients the raw noise lies in [-1, 1]; the clamp only guards rounding.
    return Clamp01((LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f);
}

}  // namespace Engine
