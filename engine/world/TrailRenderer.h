#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Renderer.h"

namespace Engine {

/// Leaves a fading trail of points behind its moving object, as recorded state: the points and their ages.
///
/// Once per frame after `LateUpdate`, while the renderer is enabled, its object active and `emitting` on, the
/// object's world position is added as a point when it lies at least `minVertexDistance` from the newest one (the
/// first point always). Points older than `time` seconds of game time are dropped, emitting or not. `Clear` removes
/// them all at once, as the original does when an object is moved without leaving a trail. Main thread.
class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;                ///< Seconds of game time a point lives.
    bool emitting = true;             ///< Add new points while the object moves.
    float minVertexDistance = 0.1f;   ///< World distance from the newest point before another is added.
    float startWidth = 1.0f;          ///< Width at the newest point, in world units (for the renderer).
    float endWidth = 1.0f;            ///< Width at the oldest point.
    Color startColor = Color::white;  ///< Colour at the newest point.
    Color endColor = Color::white;    ///< Colour at the oldest point.

    /// Remove every point.
    void Clear() { points.clear(); }
    /// Return the number of points.
    [[nodiscard]] int positionCount() const { return static_cast<int>(points.size()); }
    /// Return point `index` (0 the oldest), in world space; zero for an index out of range.
    [[nodiscard]] Vector3 GetPosition(int index) const;
    /// Return every point, oldest first.
    [[nodiscard]] std::vector<Vector3> GetPositions() const;
    /// Add a point at `position` now, whatever its distance from the newest one.
    void AddPosition(const Vector3& position);

    /// Return the box around the points, relative to the object (empty at the origin without points).
    [[nodiscard]] Bounds localBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct TrailRendererStepper;

    struct Point {
        Vector3 position;
        double bornAt;  // game seconds
    };

    void Step(double gameSeconds);

    std::vector<Point> points;
    double clock = 0.0;  // game seconds this trail has been stepped
};

}  // namespace Engine
