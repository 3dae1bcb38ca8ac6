#pragma once

#include "engine/math/Vector2.h"

namespace App {

/// Taps as a person at the window does: pushes a mouse move, press and release at `screenPoint` (pixels from the
/// bottom left of the screen) into the window's event queue, which the renderer's input system reads like any other
/// window events. Return false when no window is open. Main thread.
bool TapWindow(Engine::Vector2 screenPoint);

/// Taps through the engine's input injector, as a touch screen does (headless runs). Main thread.
void TapInjected(Engine::Vector2 screenPoint);

}  // namespace App
