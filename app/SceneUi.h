#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

/// The look of the program's screens, laid out for a portrait phone of 1080 x 1920 and scaled to the screen.
namespace SceneUi {

inline constexpr Engine::Vector2 kReferenceSize{1080.0f, 1920.0f};  ///< The size the screens are laid out for.
inline constexpr Engine::Color kNight{0.08f, 0.1f, 0.2f, 1.0f};     ///< The launch screen's backdrop.
inline constexpr Engine::Color kGold{0.95f, 0.75f, 0.2f, 1.0f};     ///< The loading bar's fill and the pack.
inline constexpr Engine::Color kShade{0.2f, 0.22f, 0.3f, 1.0f};     ///< The loading bar's groove, panels.
inline constexpr Engine::Color kLight{0.95f, 0.95f, 0.97f, 1.0f};   ///< Text on dark backdrops.
inline constexpr Engine::Color kAction{0.22f, 0.66f, 0.3f, 1.0f};   ///< The buttons a stage leads to (buy, select).

/// Create a root object `name` with a screen-overlay canvas at `sortingOrder` that scales the reference size to the
/// screen (matching width and height halfway), and return it.
Engine::Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
/// Add a full-size backdrop of `color` under `parent`.
Engine::Image& AddBackdrop(Engine::GameObject& parent, Engine::Color color);
/// Add a label of `fontSize` in `color`, placed at `anchor` with `size` and `offset`.
Engine::Text& AddText(Engine::GameObject& parent, std::string name, std::string text, int fontSize, Engine::Color color,
                      Engine::UiKit::Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset = {0.0f, 0.0f});
/// Add a button showing `label`, placed at `anchor` with `size` and `offset`, whose click calls `onClick` while
/// `target` lives (a persistent listener, as the scene's design binds it; `onClick` may hold `target` by pointer).
Engine::Button& AddButton(Engine::GameObject& parent, std::string name, std::string label, Engine::UiKit::Anchor anchor,
                          Engine::Vector2 size, Engine::Vector2 offset, Engine::Object& target,
                          std::function<void()> onClick);

/// Add a button as `AddButton` does, drawn in `color` with its label large, bold and light: the one action a screen
/// leads to (buy, select).
Engine::Button& AddActionButton(Engine::GameObject& parent, std::string name, std::string label,
                                Engine::UiKit::Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset,
                                Engine::Color color, Engine::Object& target, std::function<void()> onClick);

/// Add a canvas `name` over a stage's world, below `root` (shown with the stage), with a clear panel that lets taps
/// through to the world (only the buttons on it take them), and return the panel.
Engine::GameObject& AddStageCanvas(Engine::GameObject& root, std::string name);
/// Add the screen `T` of a stage on a stage canvas (`AddStageCanvas`) named `screenName`, with its screen animator,
/// shown from the start, and return it; build its content on its `panel`.
template <class T>
T& AddStageScreen(Engine::GameObject& root, const std::string& screenName)
{
    Engine::GameObject& panel = AddStageCanvas(root, screenName);
    T& screen = Game::ScreenAnimators::AddScreen<T>(panel.transform().parent()->gameObject(), screenName, panel);
    screen.startHidden = false;
    return screen;
}

}  // namespace SceneUi

}  // namespace App
