#pragma once

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/trade/props/FXManager.h"

namespace Game {

/// The authored effects of the shop and trade scenes: the templates of the floating "NEED!" message in the world and
/// on the canvas, one emoji per excitement level and the speech bubble, each rising for about a second and removing
/// itself; the speech lists are empty. The templates are registered once per run. Main thread.
class FXContent {
public:
    /// Seconds an effect rises before it removes itself.
    static constexpr float kRiseSeconds = 1.0f;

    FXContent() = delete;

    /// Give `object` an `FXManager` with the authored templates, whose canvas messages go on `canvas` (also their
    /// parent) over the points `camera` sees.
    static FXManager& AddFXManager(Engine::GameObject& object, Engine::Camera* camera, Engine::RectTransform& canvas);
};

}  // namespace Game
