#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace Game {

// User interface over the world
// =============================
//
// A `WorldSpaceUI` keeps a canvas element over a 3D target: every frame the element's anchored position becomes the
// target's viewport point as its camera sees it, in the canvas's units from its centre, plus `offset2D`. With
// `keepOnScreen` it stays `keepOnScreenPadding` inside the canvas's edges (measured with `keepOnScreenRect`'s size;
// on an axis where both edges are crossed, the left or bottom one wins). With `hideOverlapping` an element that
// overlaps another live one whose target is nearer to this camera moves off screen, to (1,000,000, 1,000,000).
// Missing references take their defaults when it starts: the main camera, the enclosing canvas's rect, its own rect
// and its first child's rect. Main thread.

/// Keeps a canvas element over a world target, on screen and out of the way of nearer elements.
class WorldSpaceUI final : public Engine::Behaviour {
public:
    /// Where an element hidden behind a nearer one goes.
    static constexpr float kOffScreen = 1'000'000.0f;

    Engine::Ref<Engine::Camera> camera;                   ///< Sees the target; default: the main camera.
    Engine::Ref<Engine::RectTransform> canvas;            ///< Default: the rect of the enclosing canvas.
    Engine::Ref<Engine::RectTransform> ui;                ///< The element moved; default: its own rect.
    Engine::Ref<Engine::Transform> target;                ///< Followed; nothing moves without one.
    Engine::Vector3 offset3D;                             ///< Added to the target's position, in world units.
    Engine::Vector2 offset2D;                             ///< Added on the canvas, in its units.
    bool keepOnScreen = true;                             ///< Keep the element inside the canvas's edges.
    float keepOnScreenPadding = 40;                       ///< Margin kept from the edges, in canvas units.
    Engine::Ref<Engine::RectTransform> keepOnScreenRect;  ///< Measured for the margin; default: the first child.
    bool hideOverlapping = true;                          ///< Hide behind nearer overlapping elements.

    /// Return every element alive, in the order they were created.
    [[nodiscard]] static const std::vector<Engine::Ref<WorldSpaceUI>>& objects();

protected:
    /// Join `objects`.
    void Awake() override;
    /// Fill the missing references with their defaults.
    void Start() override;
    /// Follow the target.
    void Update() override;
    /// Leave `objects`.
    void OnDestroy() override;

private:
    [[nodiscard]] Engine::Vector2 KeptOnScreen(Engine::Vector2 position, Engine::Vector2 canvasSize) const;
    [[nodiscard]] bool HiddenByNearer(const Engine::RectTransform& element) const;
};

}  // namespace Game
