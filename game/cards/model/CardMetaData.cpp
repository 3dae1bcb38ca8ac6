/*
 * Chooses a design's draw weight, and compares and copies designs with that weight included. The
 * weight depends on a remote switch and on the pack selected in CardGameManager, so the results of
 * Equals and SetData can change with the moment of the call.
 */
#include "game/cards/model/CardMetaData.h"

#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"

namespace Game {

int CardMetaData::selectionRarity() const
{
    const bool levelCardProgression = internal::LevelCardProgression();
    const auto& selected = CardGameManager::selectedPacket();
    // Without a selected pack the flag passed on is false, so the placeholder tier 0 is never
    // looked at.
    return SelectionRarityFor(levelCardProgression && selected != nullptr, selected ? selected->tier : 0);
}

int CardMetaData::SelectionRarityFor(bool levelCardProgression, int selectedTier) const
{
    if (!levelCardProgression) return selectionRarityNormal;
    switch (selectedTier) {
        case 1:
            return selectionRarityTier1;
        case 2:
            return selectionRarityTier2;
        case 3:
            return selectionRarityTier3;
        case 4:
            return selectionRarityTier4;
        case 5:
            return selectionRarityTier5;
        // A tier outside 1 to 5, such as 6, draws with the normal weight.
        default:
            return selectionRarityNormal;
    }
}

bool CardMetaData::Equals(const CardMetaData& other) const
{
    if (this == &other) return true;  // the same design at the same moment has the same weight
    // The weights read the remote switches, so they are compared only when everything else matches.
    return name == other.name && family == other.family && generation == other.generation && isGold == other.isGold &&
           selectionRarity() == other.selectionRarity();
}

void CardMetaData::SetData(const CardMetaData& other)
{
    family = other.family;
    generation = other.generation;
    name = other.name;
    subtitle = other.subtitle;
    icon = other.icon;
    elementIcon = other.elementIcon;
    skill1 = other.skill1;
    skill1Subtitle = other.skill1Subtitle;
    skill2 = other.skill2;
    skill2Subtitle = other.skill2Subtitle;
    health = other.health;
    defense = other.defense;
    attack = other.attack;
    minimumPacketTier = other.minimumPacketTier;
    // Freezes the weight in force now: with progression on and a tier 3 pack selected, other's
    // selectionRarityTier3 lands in the normal weight here.
    selectionRarityNormal = other.selectionRarity();
}

}  // namespace Game
