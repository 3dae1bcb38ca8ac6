/*
 * Decides which cards count towards the achievement on the same object. Newly revealed cards
 * arrive through the card manager's event, and cards already owned are searched once at start if
 * no progress is stored. Both paths use the same condition test and end in
 * `Achievement::progress`, which stores the result.
 */
#include "game/cards/achievements/CardAchievementHelper.h"

#include "engine/Debug.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"

namespace Game {

namespace {

using Condition = CardAchievementHelper::AchievementCondition;

// Every condition flag, ascending.
constexpr Condition kConditions[] = {Condition::FAMILY,     Condition::NAME,     Condition::RARITY,
                                     Condition::GENERATION, Condition::IS_SHINY, Condition::IS_FIRST_EDITION};

}  // namespace

void CardAchievementHelper::Start()
{
    // Taken before the event is connected and the collection is checked, since both need this
    // reference.
    achievement = GetComponent<Achievement>();
    CardGameManager::onOpenedCard().Connect(*this, [this](Card& card) { isRequiredCard(card); });
    // Only whether a text is stored decides, so this does not depend on whether the achievement has loaded yet.
    if (const Achievement* goal = achievement.Get(); goal != nullptr && !goal->SaveExists()) CheckIfCollected();
}

void CardAchievementHelper::isRequiredCard(Card& card)
{
    // The test needs both the design and the instance, so a card lacking either is not counted.
    if (!card.metaData || !card.instance) return;
    if (Achievement* goal = achievement.Get(); goal != nullptr && meetsRequriements(*card.metaData, *card.instance))
        goal->progress(1);
}

std::vector<CardAchievementHelper::AchievementCondition> CardAchievementHelper::ReturnSelectedElements() const
{
    std::vector<AchievementCondition> selected;
    for (Condition condition : kConditions) {
        // For example, with `FAMILY` and `RARITY` or-ed in, the result is those two in that order,
        // whichever was added first.
        if ((achievementConditions & static_cast<int>(condition)) != 0) selected.push_back(condition);
    }
    return selected;
}

bool CardAchievementHelper::meetsRequriements(const CardMetaData& card, const CardInstanceData& instance) const
{
    // The conditions are joined by "and": the first one that fails ends the test, and an empty
    // selection falls through to true.
    for (Condition condition : ReturnSelectedElements()) {
        switch (condition) {
            case Condition::FAMILY:
                if (card.family != familyCondition) return false;
                break;
            case Condition::NAME:
                if (card.name != nameCondition) return false;
                break;
            case Condition::RARITY:
                // An upper limit, not an exact match: with `rarityCondition` 10, weights 10 and 3
                // qualify and 11 does not.
                if (card.selectionRarity() > rarityCondition) return false;
                break;
            case Condition::GENERATION:
                if (card.generation != generationCondition) return false;
                break;
            case Condition::IS_SHINY:
                if (!instance.isShiny) return false;
                break;
            case Condition::IS_FIRST_EDITION:
                if (!instance.isFirstEdition) return false;
                break;
            // `NONE` is not in `kConditions`, so it is not selected; the case keeps the switch
            // complete.
            case Condition::NONE:
                break;
        }
    }
    return true;
}

void CardAchievementHelper::CheckIfCollected()
{
    Engine::Debug::Log(kCheckingCollection);
    const CardDatabase* database = CardDatabase::instance.Get();
    Achievement* goal = achievement.Get();
    if (database == nullptr || goal == nullptr) return;
    for (const CardDatabase::SavedCard& saved : database->savedCards.list) {
        const auto [design, instance] = saved.GetCard();
        if (design && instance && meetsRequriements(*design, *instance)) {
            // This step also stores a progress text, so the next start finds one and skips the
            // search. If no card matches, nothing is stored and the search runs again at the next
            // start.
            goal->progress(1);
            // Stops at the first match: ten qualifying cards still give one step.
            return;
        }
    }
}

}  // namespace Game
