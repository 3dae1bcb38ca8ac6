/*
 * Records the world positions an object passes through and drops them by age. Enabling a trail
 * puts it in the world's list; StepTrails walks that list and steps the active ones. Points are
 * appended at the back, so the front is the oldest.
 */
#include "engine/world/TrailRenderer.h"

#include "engine/Transform.h"
#include "engine/world/internal/WorldState.h"

namespace Engine {

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points[static_cast<std::size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const
{
    std::vector<Vector3> found;
    found.reserve(points.size());
    for (const Point& point : points)
        found.push_back(point.position);
    return found;
}

void TrailRenderer::AddPosition(const Vector3& position)
{
    points.push_back(Point{position, clock});
}

Bounds TrailRenderer::localBounds() const
{
    if (points.empty()) return Bounds();
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    // Starts from the first point with zero size, so the object's origin is not pulled into the
    // box.
    Bounds box(toLocal.MultiplyPoint3x4(points.front().position), Vector3::zero);
    for (const Point& point : points)
        box.Encapsulate(toLocal.MultiplyPoint3x4(point.position));
    return box;
}

void TrailRenderer::OnEnable()
{
    internal::AddOnce(internal::World().trails, *this);
}

void TrailRenderer::OnDisable()
{
    // FindWorld creates nothing, so disabling during shutdown does not make a new world state.
    if (auto* world = internal::FindWorld()) internal::RemoveAndPrune(world->trails, *this);
}

void TrailRenderer::Step(double gameSeconds)
{
    clock += gameSeconds;
    // With time at 5, a point born at clock 2 goes once the clock reaches 7. This runs before the
    // emitting check, so a stopped trail still fades out.
    std::erase_if(points, [&](const Point& point) { return clock - point.bornAt >= static_cast<double>(time); });
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance) AddPosition(here);
}

/// Steps every registered trail once per frame; a friend, so the per-frame work stays private.
struct TrailRendererStepper {
    static void Step(TrailRenderer& trail, double gameSeconds) { trail.Step(gameSeconds); }
};

namespace internal {

void StepTrails(WorldState& world, double gameSeconds)
{
    // A copy, so trails enabled or disabled during the loop cannot invalidate the iteration.
    const std::vector<Ref<TrailRenderer>> trails = world.trails;
    for (const Ref<TrailRenderer>& entry : trails) {
        TrailRenderer* trail = entry.Get();
        if (trail != nullptr && trail->isActiveAndEnabled()) TrailRendererStepper::Step(*trail, gameSeconds);
    }
}

}  // namespace internal

}  // namespace Engine
