#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/cards/content/AchievementRecord.h"

namespace Game {

class Achievement;
class Card;
class CardInstanceData;
class CardMetaData;

/// Feeds the achievement on its object from the cards the card viewer reveals (every card of a pack after the
/// first): each card that meets every set condition adds 1. A player who owned qualifying cards before the
/// achievement had any stored progress gets exactly one step from the collection when the helper starts.
///
/// The conditions are flags, checked in ascending order: `FAMILY` (the design's family), `NAME` (its name),
/// `RARITY` (its current selection weight at most `rarityCondition`, so it follows the selected pack in level-card
/// progression), `GENERATION`, `IS_SHINY` and `IS_FIRST_EDITION` (the instance's flags). With none set every card
/// qualifies. Main thread.
class CardAchievementHelper final : public Engine::Behaviour {
public:
    using AchievementCondition = AchievementRecord::AchievementCondition;

    static constexpr const char* kCheckingCollection = "checking collection for cards";

    Engine::Ref<Achievement> achievement;  ///< The achievement of this object, taken at start.
    int achievementConditions = 0;         ///< `AchievementCondition` flags, or-ed.
    std::string familyCondition;
    std::string nameCondition;
    int rarityCondition = 0;  ///< The highest selection weight that qualifies.
    int generationCondition = 0;

    /// Add the condition to `achievementConditions`.
    void AddCondition(AchievementCondition condition) { achievementConditions |= static_cast<int>(condition); }
    /// Count the revealed `card` when it meets the conditions.
    void isRequiredCard(Card& card);
    /// Return whether the design and instance meet every set condition (true with none set).
    [[nodiscard]] bool meetsRequriements(const CardMetaData& card, const CardInstanceData& instance) const;
    /// Return the set condition flags, ascending.
    [[nodiscard]] std::vector<AchievementCondition> ReturnSelectedElements() const;
    /// Log "checking collection for cards" and add 1 for the first saved card that meets the conditions.
    void CheckIfCollected();

protected:
    /// Take the achievement, follow the revealed cards, and check the collection while no progress is stored.
    void Start() override;
};

}  // namespace Game
