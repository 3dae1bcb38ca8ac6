/*
 * Shows the current level's required cards as tiles, sells the finished set and grants a missing
 * card for a watched video. `Refresh` is the centre: it rebuilds the tiles from the level's slots
 * and the saved cards, then sets the price, titles and buttons, and the sale and the grant both
 * lead back to it. The level's `hasCard` flags and the card database must agree, and `Refresh`
 * clears a flag that has no saved copy behind it. Video and timer callbacks hold weak references
 * and read the current level afresh, since the screen or the set may have changed while they
 * waited.
 */
#include "game/cards/sets/UILevelSetDisplay.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/UnownedCard.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/ads/AdVariantReference.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

namespace {

using Slot = LevelProgressionManager::RequiredCard;

constexpr int kPriceDecimals = 2;
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* alive = label.Get()) {
        alive->text = text;
        alive->SetDirty();
    }
}

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown)
{
    if (Engine::Button* alive = button.Get()) alive->gameObject().SetActive(shown);
}

void SetClickable(const Engine::Ref<Engine::Button>& button, bool clickable)
{
    if (Engine::Button* alive = button.Get()) alive->interactable = clickable;
}

std::string FormatPrice(double value)
{
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    return currencies != nullptr ? currencies->Format(value, kPriceDecimals, false) : std::string();
}

// With no tutorial registered this answers false, which keeps the get-now button hidden.
bool IsFTUEComplete()
{
    const ITutorial* tutorial = UpwardHook<ITutorial>::Current();
    return tutorial != nullptr && tutorial->isFTUEComplete();
}

// Checked again at the moment of payment, not just when the buttons are shown, so a set already
// marked as purchased is not paid for again.
bool IsSellable(const LevelProgressionManager::Level* level)
{
    return level != nullptr && !level->packPurchased && LevelProgressionManager::isSetComplete();
}

// The pack a set card is shown and granted in: the first catalogue pack of its lowest tier.
std::shared_ptr<CardPackMetaData> PackOf(const CardMetaData& card)
{
    const CardDatabase* database = CardDatabase::instance.Get();
    return database != nullptr ? database->FindPacketOfTier(card.minimumPacketTier) : nullptr;
}

std::shared_ptr<CardInstanceData> NewInstance(const std::shared_ptr<CardPackMetaData>& pack, const Slot& slot)
{
    auto instance = std::make_shared<CardInstanceData>();
    instance->SetPacket(pack);
    instance->isFirstEdition = slot.firstEdition;
    instance->isShiny = slot.shiny;
    return instance;
}

// The player's saved copy of the slot's variant, or none.
std::shared_ptr<CardInstanceData> SavedCopy(const Slot& slot)
{
    // The first copy that matches the design's name and both variant flags wins: a slot asking for
    // a shiny, non-first-edition card is not met by a plain copy. The pointer returned is the
    // saved instance itself, so a caller that wants to change it must copy it first.
    const CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr) return nullptr;
    for (const CardDatabase::SavedCard& saved : database->savedCards.list) {
        if (saved.cardName == slot.requiredCard->name && saved.instance->isShiny == slot.shiny &&
            saved.instance->isFirstEdition == slot.firstEdition)
            return saved.instance;
    }
    return nullptr;
}

}  // namespace

void UILevelSetDisplay::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
    // From creation rather than start: the shop stage may raise the visit's first `ShopShown` in an earlier start.
    if (internal::UseLevelProgressionMode()) {
        GameEvents::onShopShown().Connect(*this, [this] { Refresh(); });
        // Takes the baseline that the first `Refresh` compares with.
        SetPreviousState();
    }
}

bool UILevelSetDisplay::OnTheLastLevel()
{
    // A missing manager counts as the last level, so nothing is shown. The size is cast to int
    // before 1 is subtracted: with 5 levels, index 4 is the last, and with none the bound is -1
    // rather than a huge unsigned number, so index 0 also counts as last.
    const LevelProgressionManager* manager = LevelProgressionManager::instance.Get();
    return manager == nullptr ||
           LevelProgressionManager::currentLevelIndex() >= static_cast<int>(manager->levels.size()) - 1;
}

void UILevelSetDisplay::Show()
{
    if (!OnTheLastLevel()) UIBaseScreen::Show();
}

void UILevelSetDisplay::Refresh()
{
    // Runs ahead of the early return, so the video buttons are updated even when the screen then
    // hides.
    GetRv();
    LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    // The last level is a sentinel: a screen still up from the set sold before it goes, and shows nothing of it.
    if (level == nullptr || level->packPurchased || OnTheLastLevel()) {
        Hide();
        return;
    }
    Show();

    for (const Engine::Ref<SetCard>& tile : setCards) {
        if (SetCard* alive = tile.Get()) Engine::Destroy(alive->gameObject());
    }
    setCards.clear();

    // Two passes put owned cards first and keep the level's order inside each group: A missing, B
    // owned, C missing, D owned gives B, D, A, C. The list holds pointers, so clearing `hasCard`
    // below changes the level itself; `requiredCards` must not grow or shrink while they are in
    // use.
    std::vector<Slot*> ordered;
    for (Slot& slot : level->requiredCards) {
        if (slot.hasCard) ordered.push_back(&slot);
    }
    for (Slot& slot : level->requiredCards) {
        if (!slot.hasCard) ordered.push_back(&slot);
    }

    const SetCard* source = setCardTemplate.Get();
    const bool alternative = internal::IsAlternativeCards();
    bool glowSet = false;
    bool cleared = false;
    for (Slot* slot : ordered) {
        if (source == nullptr || !slot->requiredCard) break;
        // Copies go under the template's own parent, so they land in the same container as the
        // template.
        SetCard* tile = Engine::Instantiate(*source, source->transform().parent());
        if (tile == nullptr) break;  // the template was not built from one: the engine has said so
        const std::shared_ptr<CardMetaData>& design = slot->requiredCard;
        const std::shared_ptr<CardPackMetaData> pack = PackOf(*design);
        // A missing card gets a fresh instance with the slot's variant; an owned one replaces it
        // with a copy of the saved card below.
        std::shared_ptr<CardInstanceData> bound = NewInstance(pack, *slot);
        if (slot->hasCard) {
            if (const std::shared_ptr<CardInstanceData> saved = SavedCopy(*slot)) {
                // A copy: binding writes the pack, power and value into the instance it is given.
                bound = std::make_shared<CardInstanceData>(*saved);
            } else {
                Engine::Debug::LogError("level: " + level->levelID + " card: " + design->name +
                                        "hasCard is true but is not found in save data, setting hasCard to false");
                // The lines below read the flag again, so this tile falls back to the silhouette.
                // The order is already fixed, so until the next refresh it stays among the owned
                // tiles.
                slot->hasCard = false;
                cleared = true;
            }
        }
        // Just one look is bound and used per tile; the other is switched off explicitly.
        Card* owned = (alternative ? tile->cardAlt : tile->card).Get();
        if (Card* other = (alternative ? tile->card : tile->cardAlt).Get()) other->gameObject().SetActive(false);
        if (owned != nullptr) {
            owned->SetMetaData(pack, design, bound);
            owned->gameObject().SetActive(slot->hasCard);
        }
        if (UnownedCard* silhouette = tile->unownedCard.Get()) {
            silhouette->isShiny = slot->shiny;
            silhouette->isFirstEdition = slot->firstEdition;
            silhouette->SetMetaData(design);
            silhouette->gameObject().SetActive(!slot->hasCard);
        }
        tile->gameObject().SetActive(true);
        setCards.emplace_back(*tile);

        const bool obtainedSince =
            !previousState.empty() && std::any_of(previousState.begin(), previousState.end(), [&](const Slot& was) {
                return was.requiredCard == design && !was.hasCard;
            });
        if (obtainedSince) {
            tile->SetNew();
            glowSet = true;
        }
    }
    // Corrections are gathered and saved once after the loop instead of once per slot.
    if (cleared) level->Save();

    const bool complete = LevelProgressionManager::isSetComplete();
    // The label shows the single price; the video multiplier is applied in `Sell`.
    SetText(salePrice, kSalePrefix + FormatPrice(level->sellPrice));
    SetShown(saleButton, complete);
    SetShown(saleRVButton, complete);
    SetShown(getNowButton, !complete && IsFTUEComplete());
    SetText(TitleEmboss, level->levelID);
    SetText(Title, level->levelID);
    if (glowSet) SetPreviousState();
}

void UILevelSetDisplay::ToggleDisplay(bool on)
{
    // Tiles are hidden but kept in `setCards`, so turning them on again needs no rebuild.
    for (const Engine::Ref<SetCard>& tile : setCards) {
        if (SetCard* alive = tile.Get()) alive->gameObject().SetActive(on);
    }
}

void UILevelSetDisplay::SetPreviousState()
{
    const LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    // The slots are copied by value, so later changes to the level's flags leave the snapshot
    // alone. The design pointers stay shared, which is what lets `Refresh` match slots by pointer.
    previousState = level != nullptr ? level->requiredCards : std::vector<Slot>{};
}

void UILevelSetDisplay::GetRv()
{
    const bool saleX3 =
        Drosk::Ads::AdManager::IsRewardedAvailable(Drosk::Ads::AdVariantReference(kSaleX3Placement), "");
    const bool getNow =
        Drosk::Ads::AdManager::IsRewardedAvailable(Drosk::Ads::AdVariantReference(kGetNowPlacement), "");
    SetClickable(saleRVButton, saleX3);
    SetClickable(getNowButton, getNow);
    // Polling stops once both videos are ready; until then the check schedules itself again, and
    // the weak reference ends the chain when the screen is gone.
    if (saleX3 && getNow) return;
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UILevelSetDisplay>(*this)] {
            if (UILevelSetDisplay* screen = self.Get()) screen->GetRv();
        },
        kRewardedPollSeconds, "");
}

void UILevelSetDisplay::OnClickSell()
{
    Sell(1, *this);
}

void UILevelSetDisplay::OnClickSellX3()
{
    Drosk::Ads::AdManager::ShowRewarded(
        Drosk::Ads::AdVariantReference(kSaleX3Placement),
        [self = Engine::Ref<UILevelSetDisplay>(*this)](bool watched) {
            // The screen is passed on as a weak reference, so a watched video still pays out if
            // the screen was destroyed meanwhile.
            if (watched) Sell(kSaleX3Multiplier, self);
        },
        "", nullptr);
}

void UILevelSetDisplay::Sell(int multiplier, Engine::Ref<UILevelSetDisplay> screen)
{
    LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    if (!IsSellable(level)) return;  // sold already, or a late video for a set that changed
    if (ICurrencies* currencies = UpwardHook<ICurrencies>::Current())
        currencies->AddMoney(static_cast<double>(level->sellPrice) * multiplier, false);
    // The flag is written and saved through `level` before moving on, because after
    // `GoToNextLevel` the current level may be a different one. The multiplier affects the money
    // alone: a sell price of 200 with a multiplier of 3 adds 600.
    level->packPurchased = true;
    level->Save();
    LevelProgressionManager::GoToNextLevel();
    UILevelSetDisplay* shown = screen.Get();
    if (shown == nullptr) return;
    // The sale buttons go at once, while the rebuild waits for the delay, so they cannot be tapped
    // again in between.
    SetShown(shown->saleButton, false);
    SetShown(shown->saleRVButton, false);
    CInvoker::InvokeDelayed(
        [screen] {
            if (UILevelSetDisplay* alive = screen.Get()) alive->Refresh();
        },
        kRefreshAfterSaleSeconds, "");
}

void UILevelSetDisplay::ClickGetCardNow()
{
    Drosk::Ads::AdManager::ShowRewarded(
        Drosk::Ads::AdVariantReference(kGetNowPlacement),
        [self = Engine::Ref<UILevelSetDisplay>(*this)](bool watched) {
            if (!watched) return;
            LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
            CardDatabase* database = CardDatabase::instance.Get();
            if (level == nullptr || database == nullptr) return;
            // The first missing slot in the level's order is granted: with owned, missing,
            // missing, it is the second. The search runs after the video, so a card gained in the
            // meantime is not granted again.
            const auto missing = std::find_if(level->requiredCards.begin(), level->requiredCards.end(),
                                              [](const Slot& slot) { return !slot.hasCard && slot.requiredCard; });
            if (missing == level->requiredCards.end()) return;
            std::shared_ptr<CardInstanceData> granted = NewInstance(PackOf(*missing->requiredCard), *missing);
            // The copy is saved before the flag is set, because `Refresh` resets an owned slot
            // whose variant it cannot find among the saved cards.
            database->SavePulledCard(*missing->requiredCard, granted);
            missing->hasCard = true;
            level->Save();
            // The grant is already stored here, so it stands even when no screen is left to show
            // it.
            if (UILevelSetDisplay* screen = self.Get()) screen->Refresh();
        },
        "", nullptr);
}

void UILevelSetDisplay::OnClickClose()
{
    Hide();
}

}  // namespace Game
