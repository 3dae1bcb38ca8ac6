#pragma once

#include <memory>

#include "engine/runtime/IRandomSource.h"

namespace Engine {

/// The engine's one shared random source, as the original engine's static random class.
///
/// By default an xorshift128 generator seeded from the operating system at first use; `InitState` reseeds it
/// (the same seed gives the same sequence, and the same as an `Rng` built with that seed). Tests install a
/// scripted source with `SetSource` so that every roll is decided exactly:
/// - `value()` is one `NextFloat01()` draw;
/// - `Range(float)` is one `NextFloat01()` draw t, giving (1 - t) * min + t * max;
/// - `Range(int)` is one `NextUInt()` draw u, giving min + u % (max - min), and no draw when max <= min.
/// Thread-safe: calls are serialised, also those into an installed source.
class Random {
public:
    Random() = delete;

    /// Reseed the built-in generator (an installed source stays in effect until `ResetSource`).
    static void InitState(int seed);
    /// Return a value in [0, 1], both ends included.
    static float value();
    /// Return an integer in [min, max) (max excluded), or min when max <= min.
    static int Range(int min, int max);
    /// Return a value between min and max, both ends included; min > max is allowed and gives a value between them.
    static float Range(float min, float max);

    /// Draw from `source` from now on; null goes back to the built-in generator.
    static void SetSource(std::shared_ptr<IRandomSource> source);
    /// Go back to the built-in generator, which keeps its state.
    static void ResetSource();
};

}  // namespace Engine
