/*
 * Forwards progress reads and resets to the referenced card, looked up and null-checked on each
 * call.
 */
#include "engine/ui/ScratchCardManager.h"

namespace Engine {

float ScratchCardManager::EraseProgress() const
{
    const ScratchCard* target = card.Get();
    return target != nullptr ? target->Progress() : 0.0f;
}

void ScratchCardManager::ResetScratchCard() const
{
    if (ScratchCard* target = card.Get()) target->Reset();
}

}  // namespace Engine
