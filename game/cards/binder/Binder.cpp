#include "game/cards/binder/Binder.h"

#include "engine/Debug.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RunState.h"

namespace Game {

int& Binder::totalCards()
{
    return internal::State().totalCards;
}

int& Binder::totalUnlocked()
{
    return internal::State().totalUnlocked;
}

MulticastEvent<>& Binder::onTotalChanged()
{
    return internal::State().onTotalChanged;
}

Binder::SleeveTotals Binder::RefreshSleevesForCount()
{
    BinderCounter::Count count;
    if (const CardDatabase* database = CardDatabase::instance.Get()) {
        count = BinderCounter::CountSleeves(database->cards, database->savedCards.list);
    } else {
        Engine::Debug::LogError("Binder: there is no CardDatabase to count the sleeves of.");
    }
    totalCards() = count.totalCards;
    totalUnlocked() = count.totalUnlocked;
    onTotalChanged().Raise();
    return {static_cast<double>(count.totalCards), static_cast<double>(count.totalUnlocked)};
}

}  // namespace Game
