#pragma once

#include "app/Autoplay.h"
#include "engine/math/Vector2.h"

namespace App {

/// Taps as a person at the window does: pushes a mouse move, press and release at `screenPoint` (pixels from the
/// bottom left of the screen) into the window's event queue, which the renderer's input system reads like any other
/// window events. Return false when no window is open. Main thread.
bool TapWindow(Engine::Vector2 screenPoint);

/// Moves a dragging finger as a person at the window does with the mouse: down is a move there and a press of the
/// left button, a move is a motion with the button held, up its release. Return false when no window is open. Main
/// thread.
bool DragWindow(FingerPhase phase, Engine::Vector2 screenPoint);

/// Taps through the engine's input injector, as a touch screen does (headless runs). Main thread.
void TapInjected(Engine::Vector2 screenPoint);
/// Moves a dragging finger through the engine's input injector, as a touch screen does (headless runs). Main thread.
void DragInjected(FingerPhase phase, Engine::Vector2 screenPoint);

}  // namespace App
