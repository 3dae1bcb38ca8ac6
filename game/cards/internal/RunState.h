#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {
class Card;
class CardInstanceData;
class CardMetaData;
class CardPackMetaData;
class CardPacketDisplay;
}  // namespace Game

namespace Game::internal {

// The static state of the card library: what the static classes (`CardGameManager`, `Binder`,
// `LevelProgressionManager`) hold. It lives for one engine run and starts afresh with the next, events with their
// default handlers in first place.
struct RunState {
    MulticastEvent<Card&> onOpenedCard{[](Card&) {}};
    MulticastEvent<const std::shared_ptr<CardPackMetaData>&> onSelecetedPacket{
        [](const std::shared_ptr<CardPackMetaData>&) {}};
    Engine::Ref<CardPacketDisplay> selectedDisplay;
    std::shared_ptr<CardPackMetaData> selectedPacket;
    std::vector<std::shared_ptr<CardMetaData>> cards;
    std::vector<std::shared_ptr<CardInstanceData>> cardsData;
    double totalPullValue = 0;
    bool isDoubleShinyChance = false;
    int numberOfCardsGot = 0;
    double selectedPrice = 0;
    bool hasPremiumPackToOpen = false;
    bool shelvesActive = true;  // `ShopShelf.isActive`

    int totalCards = 0;
    int totalUnlocked = 0;
    MulticastEvent<> onTotalChanged{[] {}};

    MulticastEvent<> onRequiredCardCollected{[] {}};
    std::optional<int> warnedLevelIndex;  // the stored level index last warned about

    MulticastEvent<> onAchievementProgressed{[] {}};
};

// Return the state of the running engine (made at first use).
RunState& State();

}  // namespace Game::internal
