#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/foundation/motion/ZoomCard.h"

// The foundation only forward-declares the card library's types; its tests define them as stand-ins with the few
// fields they read. One definition for every test of the foundation's binary.
namespace Game {

class CardMetaData {
public:
    std::string uniqueID;
    std::string name;
};

class CardInstanceData {
public:
    int valueRarity = 1;
};

}  // namespace Game

namespace GameTests {

/// Stands in for the card library's `Card` view: a design and an instance fixed by the test.
class FakeCard final : public Engine::Behaviour {
public:
    std::shared_ptr<Game::CardMetaData> metaData = std::make_shared<Game::CardMetaData>();
    std::shared_ptr<Game::CardInstanceData> instance = std::make_shared<Game::CardInstanceData>();
};

/// Read a card's data as the card library will: from the `FakeCard` on its object.
inline Game::ZoomCard::CardData ReadFakeCard(const Engine::GameObject& cardObject)
{
    const FakeCard* card = cardObject.GetComponent<FakeCard>();
    if (card == nullptr) return {};
    return {card->metaData, card->instance};
}

}  // namespace GameTests
