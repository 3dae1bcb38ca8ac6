/*
 * Answers each question about the cards' remote configuration by asking RemoteParameterManager
 * again at the moment of the call. No result is kept here, so two calls may differ once
 * configuration arrives, and a caller that needs one answer throughout must hold it itself.
 */
#include "game/cards/internal/RemoteSwitches.h"

#include "game/foundation/parameters/RemoteParameterManager.h"

namespace Game::internal {

namespace {

// These ids are spelled exactly as in kCardRemoteParameterIds, odd capitals included; change both
// together. They are built during static initialization, so no static initializer elsewhere should
// call these functions.
const std::string kUseLevelProgressionMode = "uselevelProgressionMode";
const std::string kUseCardProgression = "useCardProgression";
const std::string kUseConsistentProgression = "useConsistentProgression";
const std::string kGoldCardIAPOnly = "goldCardIAPOnly";
const std::string kCardValueFactor = "cardValueFactor";
const std::string kUseVIPOffer = "useVIPOffer";
const std::string kUseDoubleShinyChance = "useDoubleShinyChance";
const std::string kIsAlternativeCards = "isAlternativecards";

bool Switch(const std::string& id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

}  // namespace

bool UseLevelProgressionMode()
{
    return Switch(kUseLevelProgressionMode);
}

bool UseCardProgression()
{
    return Switch(kUseCardProgression);
}

bool LevelCardProgression()
{
    // The second switch is read only when the first is on.
    return UseLevelProgressionMode() && UseCardProgression();
}

bool UseConsistentProgression()
{
    return Switch(kUseConsistentProgression);
}

bool GoldCardIAPOnly()
{
    return Switch(kGoldCardIAPOnly);
}

bool IsAlternativeCards()
{
    return Switch(kIsAlternativeCards);
}

float CardValueFactor()
{
    return RemoteParameterManager::GetConfig(kCardValueFactor).floatValue;
}

bool UseVIPOffer()
{
    return Switch(kUseVIPOffer);
}

bool UseDoubleShinyChance()
{
    return Switch(kUseDoubleShinyChance);
}

}  // namespace Game::internal
