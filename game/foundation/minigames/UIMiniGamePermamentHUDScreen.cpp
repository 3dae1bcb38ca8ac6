/*
 * Ties the overlay's visibility to the sequencer's static events, so it needs no reference to a
 * manager or a game. Completion and failure both hide it, and their payloads are ignored.
 */
#include "game/foundation/minigames/UIMiniGamePermamentHUDScreen.h"

#include "game/foundation/minigames/MiniGameManager.h"

namespace Game {

void UIMiniGamePermamentHUDScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = this;
    // Bound to this screen: a destroyed overlay is never called.
    MiniGameManager::onGameBegin().Connect(*this, [this] { Show(); });
    MiniGameManager::onGameComplete().Connect(*this, [this](const MiniGameEventContext&) { Hide(); });
    MiniGameManager::onGameFail().Connect(*this, [this](const MiniGameEventContext&) { Hide(); });
}

void UIMiniGamePermamentHUDScreen::OnClickRetry()
{
    if (Engine::Button* button = retryButton.Get()) button->interactable = false;
}

}  // namespace Game
