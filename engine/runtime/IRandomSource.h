#pragma once

#include <cstdint>

namespace Engine {

/// A source of random numbers behind `Random`: the built-in seeded generator, or a scripted one in tests.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    /// Return the next uniformly distributed 32-bit value.
    virtual std::uint32_t NextUInt() = 0;
    /// Return the next value in [0, 1], both ends included.
    virtual float NextFloat01() = 0;
};

}  // namespace Engine
