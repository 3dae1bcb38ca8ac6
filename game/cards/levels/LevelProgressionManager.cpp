/*
 * Keeps the player's place in a list of card sets, and which cards of each set are filled, in
 * PlayerPrefs. Awake publishes the instance and loads the levels; it has to come before Start,
 * whose skip relies on static methods that reach the list through that instance. Those methods
 * work out the current level from the stored index at each call, so storing a new index is all it
 * takes to move on. Slot flags change in memory first and last beyond the run only once Save has
 * written them.
 */
#include "game/cards/levels/LevelProgressionManager.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/RunState.h"
#include "game/cards/model/CardMetaData.h"

namespace Game {

namespace {

using Level = LevelProgressionManager::Level;
using RequiredCard = LevelProgressionManager::RequiredCard;

// The stored form of a level: the design goes by name, as text.
struct StoredRequiredCard {
    std::string requiredCard;
    bool shiny = false;
    bool firstEdition = false;
    bool hasCard = false;
    bool enemyOfferedCard = false;

    static constexpr auto JsonFields()
    {
        using S = StoredRequiredCard;
        // The quoted names are the keys of the stored JSON, so renaming one changes the format
        // that existing saves use.
        return std::tuple{Engine::JsonField{"requiredCard", &S::requiredCard}, Engine::JsonField{"shiny", &S::shiny},
                          Engine::JsonField{"firstEdition", &S::firstEdition},
                          Engine::JsonField{"hasCard", &S::hasCard},
                          Engine::JsonField{"enemyOfferedCard", &S::enemyOfferedCard}};
    }
};

struct StoredLevel {
    std::string levelID;
    std::vector<StoredRequiredCard> requiredCards;
    int sellPrice = 0;
    bool packPurchased = false;

    static constexpr auto JsonFields()
    {
        using S = StoredLevel;
        return std::tuple{
            Engine::JsonField{"levelID", &S::levelID}, Engine::JsonField{"requiredCards", &S::requiredCards},
            Engine::JsonField{"sellPrice", &S::sellPrice}, Engine::JsonField{"packPurchased", &S::packPurchased}};
    }
};

std::string KeyOf(const Level& level)
{
    return LevelProgressionManager::kLevelKeyPrefix + level.levelID;
}

}  // namespace

void LevelProgressionManager::Level::Save() const
{
    StoredLevel stored{levelID, {}, sellPrice, packPurchased};
    for (const RequiredCard& card : requiredCards) {
        // A slot without a design is still written, under an empty name, because Load matches
        // slots by position and a skipped entry would shift all later ones.
        stored.requiredCards.push_back({card.requiredCard ? card.requiredCard->name : std::string(), card.shiny,
                                        card.firstEdition, card.hasCard, card.enemyOfferedCard});
    }
    Engine::PlayerPrefs::SetString(KeyOf(*this), Engine::JsonUtility::ToJson(stored));
}

void LevelProgressionManager::Level::Load()
{
    const std::string key = KeyOf(*this);
    const std::string text = Engine::PlayerPrefs::GetString(key);
    if (text.empty()) return;
    StoredLevel stored;
    try {
        // Parsing goes into a separate object, so a failure leaves the level's own fields
        // untouched.
        stored = Engine::JsonUtility::FromJson<StoredLevel>(text);
    } catch (const Engine::JsonMappingError& error) {
        Engine::Debug::LogError("LevelProgressionManager: the stored level \"" + key +
                                "\" cannot be read; the level keeps its scene values: " + error.what());
        return;
    }
    // By position, not by card: a stored level shorter than the scene's copies only what it has.
    const std::size_t shared = std::min(requiredCards.size(), stored.requiredCards.size());
    for (std::size_t i = 0; i < shared; ++i) {
        requiredCards[i].shiny = stored.requiredCards[i].shiny;
        requiredCards[i].firstEdition = stored.requiredCards[i].firstEdition;
        requiredCards[i].hasCard = stored.requiredCards[i].hasCard;
    }
    // The sell price and the offered flags are stored too but not copied back; they keep the
    // values the level already has.
    packPurchased = stored.packPurchased;
}

MulticastEvent<>& LevelProgressionManager::onRequiredCardCollected()
{
    return internal::State().onRequiredCardCollected;
}

int LevelProgressionManager::currentLevelIndex()
{
    const int stored = Engine::PlayerPrefs::GetInt(kCurrentLevelKey, 0);
    const LevelProgressionManager* manager = instance.Get();
    // Without a manager there is no list to clamp against, so the raw preference is returned.
    if (manager == nullptr) return stored;
    // The outer max keeps the upper bound at 0 for an empty list, since std::clamp needs its low
    // bound not above its high one. With 5 levels, last is 4 and a stored 9 reads as 4; the
    // preference itself stays 9.
    const int last = std::max(0, static_cast<int>(manager->levels.size()) - 1);
    if (stored >= 0 && stored <= last) return stored;
    const int clamped = std::clamp(stored, 0, last);
    std::optional<int>& warned = internal::State().warnedLevelIndex;
    // An empty optional differs from any number, so the first bad index always warns.
    if (warned != stored) {  // once per stored value: the index is read at every draw
        warned = stored;
        Engine::Debug::LogWarning("LevelProgressionManager: the stored level index " + std::to_string(stored) +
                                  " is outside the " + std::to_string(manager->levels.size()) +
                                  " levels; it reads as " + std::to_string(clamped) + ".");
    }
    return clamped;
}

void LevelProgressionManager::SetCurrentLevelIndex(int value)
{
    Engine::PlayerPrefs::SetInt(kCurrentLevelKey, value);
}

LevelProgressionManager::Level* LevelProgressionManager::currentLevel()
{
    LevelProgressionManager* manager = instance.Get();
    if (manager == nullptr || manager->levels.empty()) return nullptr;
    // The list is not empty here and the index is clamped to it, so the subscript is in range. The
    // pointer leads into the vector and goes stale if levels is resized.
    return &manager->levels[static_cast<std::size_t>(currentLevelIndex())];
}

bool LevelProgressionManager::isSetComplete()
{
    const Level* level = currentLevel();
    return level == nullptr || std::all_of(level->requiredCards.begin(), level->requiredCards.end(),
                                           [](const RequiredCard& card) { return card.hasCard; });
}

int LevelProgressionManager::requiredCardsCollected()
{
    const Level* level = currentLevel();
    if (level == nullptr) return 0;
    return static_cast<int>(std::count_if(level->requiredCards.begin(), level->requiredCards.end(),
                                          [](const RequiredCard& card) { return card.hasCard; }));
}

float LevelProgressionManager::currentLevelProgress()
{
    const Level* level = currentLevel();
    if (level == nullptr || level->requiredCards.empty()) return 0.0f;
    // Both counts are cast before dividing, as integer division would give 0 until the set is
    // full: 2 of 3 cards gives about 0.67. The check above avoids 0/0, so an empty set reads 0
    // here although isSetComplete calls it complete.
    return static_cast<float>(requiredCardsCollected()) / static_cast<float>(level->requiredCards.size());
}

void LevelProgressionManager::GoToNextLevel()
{
    const LevelProgressionManager* manager = instance.Get();
    if (manager == nullptr || !isSetComplete()) return;
    const int index = currentLevelIndex();
    // With 4 levels, index 2 moves to 3 and index 3 stays. The new index is computed from the
    // clamped one, so an advance also replaces an out-of-range preference.
    if (index < static_cast<int>(manager->levels.size()) - 1) SetCurrentLevelIndex(index + 1);
}

bool LevelProgressionManager::isFirstPlayLevels() const
{
    return Engine::PlayerPrefs::GetInt(kFirstTimeKey, 0) == 1;
}

void LevelProgressionManager::SetIsFirstPlayLevels(bool value)
{
    Engine::PlayerPrefs::SetInt(kFirstTimeKey, value ? 1 : 0);
}

void LevelProgressionManager::SkipToFirstAvailableLevel()
{
    const CardDatabase* database = CardDatabase::instance.Get();
    // The index is read afresh on each pass. A pass either returns at an incomplete level or
    // raises the index by one through GoToNextLevel, which ends the loop at the last level.
    while (currentLevelIndex() < static_cast<int>(levels.size()) - 1) {
        Level& level = levels[static_cast<std::size_t>(currentLevelIndex())];
        bool changed = false;
        // Without a database no slot is filled, yet levels already complete are still passed.
        if (database != nullptr) {
            for (const CardDatabase::SavedCard& owned : database->savedCards.list) {
                // Only the first required card of the name is looked at.
                auto slot = std::find_if(level.requiredCards.begin(), level.requiredCards.end(),
                                         [&owned](const RequiredCard& card) {
                                             return card.requiredCard && card.requiredCard->name == owned.cardName;
                                         });
                if (slot == level.requiredCards.end() || !owned.instance || slot->hasCard) continue;
                if (slot->shiny == owned.instance->isShiny && slot->firstEdition == owned.instance->isFirstEdition) {
                    // The owned card is not used up, so one card can fill slots in several levels.
                    // This path fills the slot without raising onRequiredCardCollected.
                    slot->hasCard = true;
                    changed = true;
                }
            }
        }
        // Saving comes before the completeness check so that a level only partly filled, where the
        // skip stops, keeps its new flags.
        if (changed) level.Save();
        if (!isSetComplete()) return;
        GoToNextLevel();
    }
}

void LevelProgressionManager::Awake()
{
    instance = *this;
    for (Level& level : levels)
        level.Load();
}

void LevelProgressionManager::Start()
{
    // With the mode off the flag stays unset, so the skip still runs at the first start that finds
    // the mode on. The flag is stored only after the skip has finished.
    if (isFirstPlayLevels() || !internal::UseLevelProgressionMode()) return;
    SkipToFirstAvailableLevel();
    SetIsFirstPlayLevels(true);
}

void LevelProgressionManager::OnApplicationQuit()
{
    for (const Level& level : levels)
        level.Save();
}

}  // namespace Game
