#pragma once

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiKit.h"
#include "game/cards/hooks/HookRef.h"
#include "game/cards/hooks/ISwipeDetector.h"

namespace App {

/// Build the binder in the shop scene being built and return its button:
/// - the book (`Game::BinderBuilder`), whose camera draws into a picture of the screen's size;
/// - the binder screen (`Game::UIBinderScreen`) over every other screen of the shop: the book's picture, the family
///   title, the collected count, the pack the family comes from, one pagination dot per family, and the buttons
///   "Prev", "Next" and "Close";
/// - the binder button on `overlay` (the shop's overlay), placed at `anchor` with `offset`: it reads "Binder", the
///   sleeves filled over all sleeves (`Game::UIBinderButton`) and a red badge with the count of new sleeves, and opens
///   the book.
/// `swipes` turns the pages by swipe as well (none: the buttons only).
Engine::Button& AddBinder(Engine::GameObject& overlay, Engine::UiKit::Anchor anchor, Engine::Vector2 offset,
                          Game::HookRef<Game::ISwipeDetector> swipes = {});

}  // namespace App
