#pragma once

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiKit.h"

namespace App {

/// Build the binder in the shop scene being built and return its button:
/// - the book (`Game::BinderBuilder`), whose camera draws into a picture of the screen's size;
/// - the binder screen (`Game::UIBinderScreen`) over every other screen of the shop: the book's picture, the family
///   title, the collected count, the pack the family comes from, one pagination dot per family, and the buttons
///   "Prev", "Next" and "Close". The picture takes every press, so nothing of the shop below reacts while the book
///   is open, and it is the book's swipe detector: a press that travels across it turns the page, as the scene's
///   swipe detector does for presses outside the interface;
/// - the binder button on `overlay` (the shop's overlay), placed at `anchor` with `offset`: it reads "Binder", the
///   sleeves filled over all sleeves (`Game::UIBinderButton`) and a red badge with the count of new sleeves, and opens
///   the book.
Engine::Button& AddBinder(Engine::GameObject& overlay, Engine::UiKit::Anchor anchor, Engine::Vector2 offset);

}  // namespace App
