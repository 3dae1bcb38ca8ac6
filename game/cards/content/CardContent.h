#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/balance/GameBalance.h"
#include "game/cards/content/AchievementRecord.h"
#include "game/cards/content/CardPaletteRecord.h"
#include "game/cards/content/CardSetRecord.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"

namespace Game {

class CardMetaData;
class CardPackMetaData;

/// The authored data of the cards and collection, as read from content/ by `Load`: the card and pack catalogue,
/// both balance sets, the card sets, the achievements and the remote parameter records. The scene builder hands it
/// to the persistent singletons, and `CardContentValidator` checks the invariants their logic relies on.
struct CardContent {
    static constexpr std::string_view kCatalogueResource = "Game/Cards/catalogue";
    static constexpr std::string_view kPacksResource = "Game/Cards/packs";
    static constexpr std::string_view kBalanceResource = "Game/Cards/balance";
    static constexpr std::string_view kCardSetsResource = "Game/Cards/cardSets";
    static constexpr std::string_view kAchievementsResource = "Game/Cards/achievements";
    static constexpr std::string_view kPaletteResource = "Game/Cards/palette";

    std::vector<std::shared_ptr<CardMetaData>> cards;            ///< The card catalogue, in order.
    std::vector<std::shared_ptr<CardPackMetaData>> cardPackets;  ///< The pack catalogue, in order.
    std::string sheetID;                                         ///< Where the balance was authored.
    GameBalance::Data data;                                      ///< The default balance set.
    GameBalance::Data alternativeData;                           ///< The balance set of consistent progression.
    std::vector<CardSetRecord> cardSets;                         ///< The card sets, the sentinel last.
    std::vector<AchievementRecord> achievements;                 ///< The achievements, in display order.
    CardPaletteRecord palette;                                   ///< The alternative look's face colours.
    std::vector<RemoteParameterManager::RemoteParamterConfig> remoteParameters;  ///< The remote parameter records.
    std::vector<std::string> loadErrors;  ///< A resource that was missing or not a JSON object, one line each.

    /// Read every resource. A missing resource or one that is not a JSON object leaves what it holds empty and adds a
    /// line to `loadErrors`; nothing is logged here (the validator reports the lines).
    [[nodiscard]] static CardContent Load();

    /// Return the card sets as levels, each required card resolved to the first design of its name (none when
    /// the catalogue has no such name).
    [[nodiscard]] std::vector<LevelProgressionManager::Level> Levels() const;
};

}  // namespace Game
