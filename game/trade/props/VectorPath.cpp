/*
 * Answers where a given distance along a chain of points lies. Positions are read afresh on each
 * query, while the total length used for clamping is cached after its first measurement.
 */
#include "game/trade/props/VectorPath.h"

#include <algorithm>

namespace Game {

std::vector<Engine::Vector3> VectorPath::Positions() const
{
    std::vector<Engine::Vector3> positions;
    positions.reserve(points.size());
    for (const Engine::Ref<Engine::Transform>& point : points) {
        // A point whose transform is gone is skipped, so its neighbours are joined directly.
        if (const Engine::Transform* transform = point.Get()) positions.push_back(transform->position());
    }
    return positions;
}

float VectorPath::totalLength()
{
    // A measured length is 0 or more, so a negative value can only mean unmeasured.
    if (_pathLength >= 0) return _pathLength;
    const std::vector<Engine::Vector3> positions = Positions();
    float length = 0;
    for (std::size_t i = 1; i < positions.size(); ++i)
        length += Engine::Vector3::Distance(positions[i - 1], positions[i]);
    _pathLength = length;
    return _pathLength;
}

VectorPath::Placement VectorPath::GetPositionAndDirection(float distance)
{
    const std::vector<Engine::Vector3> positions = Positions();
    if (positions.size() < 2)
        return {positions.empty() ? Engine::Vector3::zero : positions.front(), Engine::Vector3::zero};
    const float clamped = std::clamp(distance, 0.0f, totalLength());
    float start = 0;
    Engine::Vector3 direction = Engine::Vector3::zero;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const Engine::Vector3 segment = positions[i] - positions[i - 1];
        const float length = segment.magnitude();
        direction = length < Engine::Vector3::kEpsilon ? Engine::Vector3::zero : segment / length;
        // For points at x = 0, 10 and 30, distance 12 passes the first segment (10 < 12), then
        // lands 2 into the second, at x = 12. A distance exactly on a joint belongs to the earlier
        // segment.
        if (start + length >= clamped) return {positions[i - 1] + direction * (clamped - start), direction};
        start += length;
    }
    // Reached when the segments walked add up to less than the clamped distance, as when points
    // have moved closer since the length was cached.
    return {positions.back(), direction};
}

Engine::Vector3 VectorPath::GetPosition(float distance)
{
    return GetPositionAndDirection(distance).position;
}

}  // namespace Game
