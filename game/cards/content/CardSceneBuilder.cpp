#include "game/cards/content/CardSceneBuilder.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/content/CardContentValidator.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/scene/SleeveManager.h"

namespace Game {

void CardSceneBuilder::AddManagers()
{
    const CardContent content = CardContent::Load();
    for (const std::string& fault : CardContentValidator::Validate(content))
        Engine::Debug::LogError("Card content: " + fault);
    AddManagers(content);
}

void CardSceneBuilder::AddManagers(const CardContent& content)
{
    // Each object wakes only once its scene data is set, also when this runs outside a scene builder.
    Engine::GameObject& databaseObject = Engine::CreateObject("CardDatabase", false);
    CardDatabase& database = databaseObject.AddComponent<CardDatabase>();
    database.cards = content.cards;
    database.cardPackets = content.cardPackets;
    // The record lists the colours in the database's order; one that does not parse was reported by the validator
    // and shows white.
    std::size_t field = 0;
    content.palette.ForEach([&database, &field](std::string_view, const std::string& text) {
        database.*CardDatabase::kPaletteFields.at(field++) =
            Engine::Color::TryParseHtmlString(text).value_or(Engine::Color::white);
    });

    Engine::GameObject& balanceObject = Engine::CreateObject("GameBalance", false);
    GameBalance& balance = balanceObject.AddComponent<GameBalance>();
    balance.sheetID = content.sheetID;
    balance.data = content.data;
    balance.alternativeData = content.alternativeData;

    Engine::GameObject& levelsObject = Engine::CreateObject("LevelProgressionManager", false);
    levelsObject.AddComponent<LevelProgressionManager>().levels = content.Levels();

    Engine::GameObject& gameObject = Engine::CreateObject("CardGameManager", false);
    gameObject.AddComponent<CardGameManager>();

    for (Engine::GameObject* object : {&databaseObject, &balanceObject, &levelsObject, &gameObject})
        object->SetActive(true);

    // The sleeve store keys a card's flags by its design's unique id.
    SleeveManager::SetUniqueIdReader([](const CardMetaData& card) { return card.uniqueID; });
    // A tapped card's zoom announces the design and instance of the card view on its object.
    ZoomCard::SetCardReader([](const Engine::GameObject& cardObject) {
        const Card* card = cardObject.GetComponent<Card>();
        return card != nullptr ? ZoomCard::CardData{card->metaData, card->instance} : ZoomCard::CardData{};
    });
}

}  // namespace Game
