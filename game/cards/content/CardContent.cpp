/*
 * Reads the card game's authored JSON resources into one `CardContent` and turns its card sets
 * into levels. `Load` passes each resource through `Read`, which yields either a parsed file
 * record or a line in `loadErrors`, then moves the record's members into the content. The
 * resources do not depend on each other, so a failed one leaves its members at their defaults and
 * the rest still load. `Levels` works later on the loaded sets and catalogue and needs both in
 * place.
 */
#include "game/cards/content/CardContent.h"

#include <optional>
#include <tuple>

#include "engine/Resources.h"
#include "engine/json/JsonUtility.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

// The files' top-level records.
struct CatalogueFile {
    // An entry can be null, which is why `Levels` and the validator test each pointer before they
    // use it.
    std::vector<std::shared_ptr<CardMetaData>> cards;
    static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"cards", &CatalogueFile::cards}}; }
};

struct PacksFile {
    std::vector<std::shared_ptr<CardPackMetaData>> cardPackets;
    static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"cardPackets", &PacksFile::cardPackets}}; }
};

struct BalanceFile {
    std::string sheetID;
    GameBalance::Data data;
    GameBalance::Data alternativeData;
    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"sheetID", &BalanceFile::sheetID},
                          Engine::JsonField{"data", &BalanceFile::data},
                          Engine::JsonField{"alternativeData", &BalanceFile::alternativeData}};
    }
};

struct CardSetsFile {
    std::vector<CardSetRecord> cardSets;
    static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"cardSets", &CardSetsFile::cardSets}}; }
};

struct AchievementsFile {
    std::vector<AchievementRecord> achievements;
    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"achievements", &AchievementsFile::achievements}};
    }
};

// Only `JsonMappingError` becomes an error line; another exception would leave `Load`. An empty
// result always comes with exactly one new line in `errors`, so callers need not report it again.
template <class File>
std::optional<File> Read(std::string_view resource, std::vector<std::string>& errors)
{
    const std::string path(resource);
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        errors.push_back("resource \"" + path + "\": it is missing");
        return std::nullopt;
    }
    try {
        return Engine::JsonUtility::FromJson<File>(*text);
    } catch (const Engine::JsonMappingError& error) {
        errors.push_back("resource \"" + path + "\": " + error.what());
        return std::nullopt;
    }
}

}  // namespace

CardContent CardContent::Load()
{
    CardContent content;
    if (auto file = Read<CatalogueFile>(kCatalogueResource, content.loadErrors)) content.cards = std::move(file->cards);
    if (auto file = Read<PacksFile>(kPacksResource, content.loadErrors)) {
        content.cardPackets = std::move(file->cardPackets);
    }
    if (auto file = Read<BalanceFile>(kBalanceResource, content.loadErrors)) {
        content.sheetID = std::move(file->sheetID);
        content.data = std::move(file->data);
        content.alternativeData = std::move(file->alternativeData);
    }
    if (auto file = Read<CardSetsFile>(kCardSetsResource, content.loadErrors)) {
        content.cardSets = std::move(file->cardSets);
    }
    if (auto file = Read<AchievementsFile>(kAchievementsResource, content.loadErrors)) {
        content.achievements = std::move(file->achievements);
    }
    // The palette file is itself the record, with no wrapper around it, so the whole object is
    // moved.
    if (auto file = Read<CardPaletteRecord>(kPaletteResource, content.loadErrors)) content.palette = std::move(*file);
    // This loader is given no error list, so `loadErrors` gains no line here; an absent record
    // shows up in the validator's remote parameter check.
    content.remoteParameters = RemoteParameterManager::LoadRecords();
    return content;
}

// Keeps the order of `cardSets`, one level per set, so a level's index equals its set's index, the
// number the validator compares with `minimumLevelToShow`.
std::vector<LevelProgressionManager::Level> CardContent::Levels() const
{
    std::vector<LevelProgressionManager::Level> levels;
    for (const CardSetRecord& set : cardSets) {
        LevelProgressionManager::Level level;
        level.levelID = set.levelID;
        level.sellPrice = set.sellPrice;
        for (const CardSetRecord::Required& required : set.requiredCards) {
            LevelProgressionManager::RequiredCard slot;
            for (const auto& design : cards) {
                // Null entries are skipped, and the break makes the first design win when a name
                // occurs twice.
                if (design && design->name == required.card) {
                    slot.requiredCard = design;
                    break;
                }
            }
            slot.shiny = required.shiny;
            slot.firstEdition = required.firstEdition;
            // The slot is added even when no design matched, so a set of three required cards
            // gives three slots, one of them without a card if its name is unknown.
            level.requiredCards.push_back(std::move(slot));
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace Game
