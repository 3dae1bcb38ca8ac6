/*
 * Keeps a dot's two marks hidden until a result comes, then shows the one that matches it; a mark
 * that is not set is skipped.
 */
#include "game/foundation/minigames/UIMiniGameProgressionDot.h"

namespace Game {

void UIMiniGameProgressionDot::Awake()
{
    if (Engine::GameObject* mark = success.Get()) mark->SetActive(false);
    if (Engine::GameObject* mark = fail.Get()) mark->SetActive(false);
}

void UIMiniGameProgressionDot::SetComplete(bool succeeded)
{
    Engine::GameObject* mark = succeeded ? success.Get() : fail.Get();
    if (mark != nullptr) mark->SetActive(true);
}

}  // namespace Game
