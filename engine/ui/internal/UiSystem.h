#pragma once

namespace Engine::internal {

/// Frame order of the user-interface pass within `FramePhase::LateUpdate`: after every behaviour's `LateUpdate`,
/// so drawing sees this frame's values.
inline constexpr int kUiLateOrder = 1000;

/// Attach the user-interface pass (canvases driven to the screen, layouts rebuilt) to the running engine, once per
/// engine run. Nothing when the engine is not running.
void EnsureUiSystem();
/// Run the user-interface pass now.
void RunUiPass();

}  // namespace Engine::internal
