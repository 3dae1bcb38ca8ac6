#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// A private, seedable stream of random numbers (xorshift128), a value type: copying it forks the stream.
///
/// Seeded with the same value it yields the same sequence as the shared `Random` after `Random::InitState`, so a
/// piece of code can move between the two without changing its rolls. Not thread-safe: one owner at a time.
class Rng {
public:
    /// Construct a stream seeded from the operating system.
    Rng();
    /// Construct a stream from a seed: s0 = seed, then each next word = previous * 1812433253 + 1 (uint32).
    explicit Rng(int seed);

    /// Return the next raw 32-bit value.
    std::uint32_t NextUInt();
    /// Return a value in [0, 1], both ends included (23 random bits).
    float value();
    /// Return min + NextUInt() % (max - min): an integer in [min, max), or min without drawing when max <= min.
    int Range(int min, int max);
    /// Return a value between min and max, both ends included; min may exceed max.
    float Range(float min, float max);

    /// Return a non-negative integer below 2147483647, like the original runtime's random class.
    int Next();
    /// Return an integer in [0, max); 0 when max is 0. Throws std::out_of_range for a negative max.
    int Next(int max);
    /// Return an integer in [min, max); min when they are equal. Throws std::out_of_range when min > max.
    int Next(int min, int max);
    /// Return a double in [0, 1), with 53 random bits.
    double NextDouble();

private:
    /// Return a uniform value below `bound` (> 0), without modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    std::array<std::uint32_t, 4> state{};
};

}  // namespace Engine
