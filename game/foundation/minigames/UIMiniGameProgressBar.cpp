/*
 * Feeds a slider from the sequencer's begin and progress events. Both handlers ask the manager for
 * the current game each time instead of keeping it, so a change of game needs no rewiring here.
 */
#include "game/foundation/minigames/UIMiniGameProgressBar.h"

#include "game/foundation/minigames/MiniGameManager.h"

namespace Game {

namespace {

bool ShowsPercent()
{
    const MiniGameOld* game = MiniGameManager::currentGame();
    return game != nullptr && game->progressType == MiniGameOld::ProgressUIType::PERCENT_BASED;
}

}  // namespace

void UIMiniGameProgressBar::Awake()
{
    slider = GetComponentInChildren<Engine::Slider>(true);
    MiniGameManager::onGameBegin().Connect(*this, [this] { Begin(); });
    MiniGameManager::onGameProgress().Connect(*this, [this](const MiniGameEventContext& context) { Refresh(context); });
}

void UIMiniGameProgressBar::Begin()
{
    Engine::Slider* bar = slider.Get();
    // A game of another progress type leaves the slider's value untouched.
    if (bar != nullptr && ShowsPercent()) bar->SetValue(0);
}

void UIMiniGameProgressBar::Refresh(const MiniGameEventContext& context)
{
    Engine::Slider* bar = slider.Get();
    if (bar != nullptr && ShowsPercent()) bar->SetValue(context.floatValue);
}

}  // namespace Game
