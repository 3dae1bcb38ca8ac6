#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "game/cards/shop/CardPacketIDReference.h"

namespace Game {

class BoxCard;
class CardPacket;

/// The packs of one shop shelf, and the base of the booster box (`SelectableCardPacketDisplay`). When it starts, the
/// price comes from its first available pack and each pack model of the current look gets a random available pack.
/// Main thread.
class CardPacketDisplay : public Engine::Behaviour {
public:
    double price = 0;                                       ///< Price of the shelf's pack, in coins.
    std::vector<CardPacketIDReference> availableCardPacks;  ///< The first is the shelf's pack.
    std::shared_ptr<Engine::Template> templateCard;         ///< Not used by the game.
    std::shared_ptr<Engine::Template> templateCardAlt;      ///< Not used by the game.
    Engine::Vector3 startPoint;                             ///< One end of the row of packs.
    Engine::Vector3 endPoint;                               ///< The other end.
    Engine::Vector3 offset;                                 ///< Not used by the game.
    float spacing = 0.2f;                                   ///< Not used by the game.
    float xRotation = -3;                                   ///< Not used by the game.
    std::vector<Engine::Ref<CardPacket>> cards;             ///< Pack models of the classic look.
    std::vector<Engine::Ref<CardPacket>> cardsAlt;          ///< Pack models of the alternative look.
    std::vector<Engine::Ref<BoxCard>> boxCards;             ///< Boosters of the classic look.
    std::vector<Engine::Ref<BoxCard>> boxCardsAlt;          ///< Boosters of the alternative look.
    Engine::Ref<Engine::Text> uiPrice;                      ///< The price label; may be none.

    /// Return the pack of the first available entry, or none (no entry, or an id the catalogue lacks).
    [[nodiscard]] std::shared_ptr<CardPackMetaData> FirstPacket() const;

    /// The display start: `price` = `GameBalance.GetPacketCost` of the first available pack (0 without one, logged),
    /// `uiPrice` = its `Currency.Format` (price, 1, false); in the alternative look (remote "isAlternativecards")
    /// `cards` hidden and `cardsAlt` shown, in the classic look the reverse; each shown model gets a uniformly random
    /// available pack (resolved by id) without its name.
    void DisplayStart();

protected:
    /// Run the display start.
    void Start() override;
};

}  // namespace Game
