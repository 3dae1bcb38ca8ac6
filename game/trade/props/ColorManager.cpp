/*
 * Picks a colour scheme at random, or takes one from the caller, and paints the main camera's
 * background with it.
 */
#include "game/trade/props/ColorManager.h"

#include "engine/Debug.h"
#include "engine/world/Camera.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

void ColorManager::Awake()
{
    instance = *this;
}

void ColorManager::ApplyRandomScheme() const
{
    if (colorSchemes.empty()) {
        Engine::Debug::LogWarning("ColorManager has no colour schemes; the colours stay as they are.", this);
        return;
    }
    // The check above must come first, since a random pick needs at least one element.
    ApplyScheme(IListExtensions::RandomItem(colorSchemes));
}

void ColorManager::ApplyScheme(const Scheme& scheme) const
{
    if (Engine::Camera* camera = Engine::Camera::main()) camera->backgroundColor = scheme.skyColor;
}

}  // namespace Game
