#pragma once

#include <array>
#include <string>

namespace Game::internal {

// The remote parameters the card library reads, each at every use (a value may change once remote configuration
// arrives). The ids are kept as strings so a read builds none.
bool UseLevelProgressionMode();
bool UseCardProgression();
// Level-card progression: the card-set mode and card progression both on.
bool LevelCardProgression();
bool UseConsistentProgression();
bool GoldCardIAPOnly();
// The alternative card look and layout ("isAlternativecards"): the horizontal pack opening, among others.
bool IsAlternativeCards();
float CardValueFactor();
bool UseVIPOffer();
bool UseDoubleShinyChance();

// Every remote parameter id that the cards and collection read; the shipped records must hold each one.
inline const std::array<std::string, 11> kCardRemoteParameterIds = {
    "useCardProgression",      "goldCardIAPOnly",          "useVIPOffer",
    "useDoubleShinyChance",    "usePackOpenTryAgain",      "useAchievements",
    "uselevelProgressionMode", "useConsistentProgression", "isAlternativecards",
    "useVIPCardScratch",       "cardValueFactor"};

}  // namespace Game::internal
