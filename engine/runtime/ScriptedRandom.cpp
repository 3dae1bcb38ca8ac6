/*
 * Plays back two independent first-in, first-out queues, one for integer draws and one for floats,
 * so the order between the two kinds is not checked. Values join at the back and draws leave from
 * the front. Installed in Random, a queued 7 makes Range(10, 20) return 17.
 */
#include "engine/runtime/ScriptedRandom.h"

#include <stdexcept>
#include <string>

namespace Engine {

ScriptedRandom::ScriptedRandom(std::initializer_list<std::uint32_t> uints, std::initializer_list<float> floats)
{
    QueueUInts(uints);
    QueueFloats(floats);
}

void ScriptedRandom::QueueUInts(std::initializer_list<std::uint32_t> values)
{
    const std::lock_guard lock(mutex);
    uints.insert(uints.end(), values);
}

void ScriptedRandom::QueueFloats(std::initializer_list<float> values)
{
    // The whole list is checked before anything is added, so one bad value leaves the queue
    // unchanged.
    for (const float value : values) {
        // Written as a negated range test so that NaN fails it too.
        if (!(value >= 0.0f && value <= 1.0f)) {
            throw std::invalid_argument("ScriptedRandom: float draw " + std::to_string(value) + " is outside [0, 1]");
        }
    }
    const std::lock_guard lock(mutex);
    floats.insert(floats.end(), values);
}

std::size_t ScriptedRandom::RemainingUInts() const
{
    const std::lock_guard lock(mutex);
    return uints.size();
}

std::size_t ScriptedRandom::RemainingFloats() const
{
    const std::lock_guard lock(mutex);
    return floats.size();
}

std::uint32_t ScriptedRandom::NextUInt()
{
    const std::lock_guard lock(mutex);
    // An exhausted script throws rather than inventing a value, so an unplanned extra roll shows
    // up at once.
    if (uints.empty()) throw std::logic_error("ScriptedRandom: the script has no integer draw left");
    // Copied first, because pop_front destroys the element that front() refers to.
    const std::uint32_t value = uints.front();
    uints.pop_front();
    return value;
}

float ScriptedRandom::NextFloat01()
{
    const std::lock_guard lock(mutex);
    if (floats.empty()) throw std::logic_error("ScriptedRandom: the script has no float draw left");
    const float value = floats.front();
    floats.pop_front();
    return value;
}

}  // namespace Engine
