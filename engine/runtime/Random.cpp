/*
 * Each draw locks one process-wide state, asks the installed source or, without one, the built-in
 * generator, and has the result mapped to a range by shared helpers. The source runs while the
 * lock is held and the mutex is not recursive, so a source must not call back into this class.
 */
#include "engine/runtime/Random.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/runtime/Rng.h"
#include "engine/runtime/internal/RandomRange.h"

namespace Engine {

namespace {

/// The shared generator and the optional source that replaces it.
struct SharedState {
    std::mutex mutex;
    std::optional<Rng> builtIn;  // seeded on first use, not at start-up
    std::shared_ptr<IRandomSource> source;

    // The caller must hold the mutex, since the first call creates the generator.
    Rng& BuiltIn()
    {
        if (!builtIn) builtIn.emplace();
        return *builtIn;
    }
};

SharedState& State()
{
    static SharedState state;
    return state;
}

}  // namespace

void Random::InitState(int seed)
{
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    // Replaces the whole generator, so a seed set before the first draw avoids operating system
    // seeding.
    state.builtIn.emplace(seed);
}

float Random::value()
{
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.source ? state.source->NextFloat01() : state.BuiltIn().value();
}

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    const std::uint32_t draw = state.source ? state.source->NextUInt() : state.BuiltIn().NextUInt();
    return internal::IntRangeFromDraw(min, max, draw);
}

float Random::Range(float min, float max)
{
    // No lock here: value() takes it, and locking twice would deadlock.
    return internal::FloatRangeFromUnit(min, max, value());
}

void Random::SetSource(std::shared_ptr<IRandomSource> source)
{
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

void Random::ResetSource()
{
    SetSource(nullptr);
}

}  // namespace Engine
