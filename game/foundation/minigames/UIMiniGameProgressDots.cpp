/*
 * Builds a row of dots by copying a hidden template, one per stage, and marks them from left to
 * right as progress events arrive. `Begin` rebuilds the row for each game, and `currentDot` is the
 * index that the next progress will mark.
 */
#include "game/foundation/minigames/UIMiniGameProgressDots.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/foundation/minigames/MiniGameManager.h"

namespace Game {

namespace {

const MiniGameOld* StageGame()
{
    const MiniGameOld* game = MiniGameManager::currentGame();
    return game != nullptr && game->progressType == MiniGameOld::ProgressUIType::STAGE_BASED ? game : nullptr;
}

}  // namespace

void UIMiniGameProgressDots::Awake()
{
    if (UIMiniGameProgressionDot* dot = dotTemplate.Get()) dot->gameObject().SetActive(false);
    MiniGameManager::onGameBegin().Connect(*this, [this] { Begin(); });
    MiniGameManager::onGameProgress().Connect(*this,
                                              [this](const MiniGameEventContext& context) { Progress(context); });
}

void UIMiniGameProgressDots::Begin()
{
    for (const Engine::Ref<UIMiniGameProgressionDot>& dot : dots) {
        if (UIMiniGameProgressionDot* made = dot.Get()) Engine::Destroy(made->gameObject());
    }
    // Cleared before the game's type is checked, so a game without stages leaves no dots behind.
    dots.clear();
    const MiniGameOld* game = StageGame();
    const UIMiniGameProgressionDot* source = dotTemplate.Get();
    if (game == nullptr || source == nullptr) return;
    for (int stage = 0; stage < game->progressionStages; ++stage) {
        // Copies share the template's parent and are then activated, because the template itself
        // was switched off in `Awake`.
        UIMiniGameProgressionDot* copy = Engine::Instantiate(*source, source->transform().parent());
        if (copy == nullptr) return;  // the template was not built from one: the engine has said so
        copy->gameObject().SetActive(true);
        dots.emplace_back(copy);
    }
    currentDot = 0;
}

void UIMiniGameProgressDots::Progress(const MiniGameEventContext& context)
{
    // With three stages, progresses mark dots 0, 1 and 2; a fourth finds `currentDot` at 3 and is
    // ignored.
    if (StageGame() == nullptr || currentDot < 0 || currentDot >= static_cast<int>(dots.size())) return;
    if (UIMiniGameProgressionDot* dot = dots[static_cast<std::size_t>(currentDot)].Get()) {
        dot->SetComplete(context.boolValue);
    }
    // Advances even when the dot is gone, so later progresses still match their own stages.
    ++currentDot;
}

}  // namespace Game
