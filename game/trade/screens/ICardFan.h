#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "game/cards/database/CardDatabase.h"

namespace Game {

/// A fan of card views as the win screen lays its cards out (`UIBattleWin.newCardsFan`): the table's `CardFan`
/// implements it. Every call returns at once; the views may spawn over the next moments. Main thread.
class ICardFan {
public:
    virtual ~ICardFan() = default;

    /// Show these cards (`CardFan.List`): in one row, or two with `makeRows`; `isTradeEnd` marks the win screen's
    /// fan (in card-set mode its views record the needed cards as collected).
    virtual void List(const std::vector<CardDatabase::Cards>& cards, bool makeRows, bool isTradeEnd) = 0;
    /// Put the fan at `position` in its parent's space.
    virtual void SetLocalPosition(const Engine::Vector3& position) = 0;
};

}  // namespace Game
