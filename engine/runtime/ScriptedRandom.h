#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>

#include "engine/runtime/IRandomSource.h"

namespace Engine {

/// A random source that returns queued values in order, so tests decide every roll exactly.
///
/// Integer and float draws have separate queues. Installed with `Random::SetSource`, `Random::Range(min, max)` for
/// integers returns min + NextUInt() % (max - min), so queuing k gives min + k for k below the range's width;
/// `Random::value()` returns the queued float and `Random::Range(float)` reaches min at 0 and max at 1.
/// Running out of queued values is a fault in the test: the draw throws std::logic_error naming the queue.
/// Thread-safe.
class ScriptedRandom final : public IRandomSource {
public:
    /// Construct with empty queues.
    ScriptedRandom() = default;
    /// Construct with queued integer draws and float draws; throws std::invalid_argument for a float outside [0, 1].
    ScriptedRandom(std::initializer_list<std::uint32_t> uints, std::initializer_list<float> floats);

    /// Queue integer draws at the end.
    void QueueUInts(std::initializer_list<std::uint32_t> values);
    /// Queue float draws at the end; throws std::invalid_argument for a value outside [0, 1] or NaN.
    void QueueFloats(std::initializer_list<float> values);

    /// Return the number of integer draws still queued.
    [[nodiscard]] std::size_t RemainingUInts() const;
    /// Return the number of float draws still queued.
    [[nodiscard]] std::size_t RemainingFloats() const;

    /// Return the next queued integer draw; throws std::logic_error when none is left.
    std::uint32_t NextUInt() override;
    /// Return the next queued float draw; throws std::logic_error when none is left.
    float NextFloat01() override;

private:
    mutable std::mutex mutex;
    std::deque<std::uint32_t> uints;
    std::deque<float> floats;
};

}  // namespace Engine
