/*
 * Prices a shelf and fills its pack models when the shelf starts. DisplayStart takes the price
 * from the first available pack, writes it to the label, shows the model list of the current look
 * and hides the other. The price stays in its field, where the shop screen reads it for the buy
 * button and the purchase.
 */
#include "game/cards/shop/CardPacketDisplay.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Visibility.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/shop/internal/ShopCalls.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

void ShowModels(const std::vector<Engine::Ref<CardPacket>>& models, bool show)
{
    for (const Engine::Ref<CardPacket>& model : models)
        internal::SetActive(model, show);
}

}  // namespace

std::shared_ptr<CardPackMetaData> CardPacketDisplay::FirstPacket() const
{
    return availableCardPacks.empty() ? nullptr : availableCardPacks.front().packet();
}

void CardPacketDisplay::DisplayStart()
{
    const std::shared_ptr<CardPackMetaData> first = FirstPacket();
    const GameBalance* balance = GameBalance::instance.Get();
    if (first && balance != nullptr) {
        price = balance->GetPacketCost(*first);
    } else {
        Engine::Debug::LogError("CardPacketDisplay: \"" + gameObject().name +
                                    (first ? "\" finds no balance to price its pack." : "\" has no pack to price."),
                                this);
        price = 0;
    }
    if (Engine::Text* label = uiPrice.Get()) label->text = internal::FormatPrice(price);

    const bool alternative = internal::IsAlternativeCards();
    ShowModels(cards, !alternative);
    ShowModels(cardsAlt, alternative);
    // With no entries there is nothing to draw from, so the shown models keep the look they have.
    if (availableCardPacks.empty()) return;
    for (const Engine::Ref<CardPacket>& model : alternative ? cardsAlt : cards) {
        // Drawn anew for each model, so a pack can appear several times, and a model need not show
        // the first pack, which sets the price.
        if (CardPacket* packet = model.Get())
            packet->SetPacketMetaData(IListExtensions::RandomItem(availableCardPacks).packet(), false);
    }
}

void CardPacketDisplay::Start()
{
    DisplayStart();
}

}  // namespace Game
