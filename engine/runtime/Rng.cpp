/*
 * All results derive from NextUInt, which steps four 32-bit words. A float or Range call uses at
 * most one draw and NextDouble two, while Next may use more because Below rejects some, so
 * swapping one call for another shifts the rest of the sequence.
 */
#include "engine/runtime/Rng.h"

#include <limits>
#include <stdexcept>

#include "engine/runtime/internal/OsRandom.h"
#include "engine/runtime/internal/RandomRange.h"

namespace Engine {

namespace {

constexpr std::uint32_t kSeedMultiplier = 1812433253u;
constexpr std::uint32_t kFloatMask = 0x7FFFFF;  // 23 bits: 8388607 steps cover [0, 1] with both ends
constexpr float kFloatSteps = 8388607.0f;       // dividing (not multiplying by the inverse) makes the top exactly 1
constexpr double kDoubleScale = 1.0 / 9007199254740992.0;  // 2^-53

}  // namespace

Rng::Rng() : Rng(static_cast<int>(internal::OsRandomUInt())) {}

Rng::Rng(int seed)
{
    state[0] = static_cast<std::uint32_t>(seed);
    for (std::size_t i = 1; i < state.size(); ++i) {
        // Wraps modulo 2^32. The + 1 keeps the state from being all zero, which would yield zeros
        // forever: seed 0 gives 0, 1, 1812433254 and so on.
        state[i] = state[i - 1] * kSeedMultiplier + 1;
    }
}

std::uint32_t Rng::NextUInt()
{
    std::uint32_t t = state[0];
    t ^= t << 11;
    t ^= t >> 8;
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    // state[3] still holds the previous output here, already copied to state[2]; t comes from the
    // oldest word, read before the shift overwrote it.
    state[3] ^= (state[3] >> 19) ^ t;
    return state[3];
}

float Rng::value()
{
    return static_cast<float>(NextUInt() & kFloatMask) / kFloatSteps;
}

int Rng::Range(int min, int max)
{
    if (max <= min) return min;
    return internal::IntRangeFromDraw(min, max, NextUInt());
}

float Rng::Range(float min, float max)
{
    return internal::FloatRangeFromUnit(min, max, value());
}

int Rng::Next()
{
    return static_cast<int>(Below(std::numeric_limits<int>::max()));
}

int Rng::Next(int max)
{
    if (max < 0) throw std::out_of_range("Rng::Next: max must not be negative");
    if (max == 0) return 0;
    return static_cast<int>(Below(static_cast<std::uint64_t>(max)));
}

int Rng::Next(int min, int max)
{
    if (min > max) throw std::out_of_range("Rng::Next: min must not exceed max");
    if (min == max) return min;
    // Widened before subtracting because the full int range spans 4294967295, which overflows int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

double Rng::NextDouble()
{
    const std::uint64_t high = NextUInt() >> 5;  // 27 bits
    const std::uint64_t low = NextUInt() >> 6;   // 26 bits
    // The first draw supplies the upper bits. 53 bits fit a double exactly, so the largest result
    // is 1 - 2^-53, never 1.
    return static_cast<double>((high << 26) | low) * kDoubleScale;
}

std::uint64_t Rng::Below(std::uint64_t bound)
{
    // Reject the top partial copy of [0, bound) in the 32-bit range so every result is equally likely.
    const std::uint64_t range = std::uint64_t{1} << 32;
    // For bound 6, 2^32 % 6 is 4, so draws from 4294967292 up are rejected. A bound above 2^32
    // would make the limit 0 and the loop endless; the callers' spans stay below that.
    const std::uint64_t limit = range - range % bound;
    std::uint64_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return draw % bound;
}

}  // namespace Engine
