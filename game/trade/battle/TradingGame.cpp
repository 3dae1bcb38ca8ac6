/*
 * Runs a card trade as a state machine that passes the turn between the opponent and the player. A
 * move sets the trade states and hands on through timed steps (`Later`, `Glide`, `Move`) instead
 * of waiting, so the battle is a chain of callbacks. Those steps carry the epoch they were made in
 * and do nothing once `StartBattle`, `Win` or `OnDestroy` has raised it. Cards move between a hand
 * list and a table list for each side, while cards kept out of the trade wait in `unusedCards`. A
 * closed trade and a skip both end in `Win`, which pays out.
 */
#include "game/trade/battle/TradingGame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "device/HapticType.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/runtime/Random.h"
#include "game/cards/database/BattleCards.h"
#include "game/cards/hooks/IBattleCards.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/cards/view/Card.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/utility/IListExtensions.h"
#include "game/trade/battle/internal/BestRoll.h"
#include "game/trade/internal/RunScoped.h"
#include "game/trade/kit/LevelManager.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace Game {

namespace {

using Cards = CardDatabase::Cards;
using Sound = SoundManager::SoundEventType;
using Stage = FTUEManager::FTUEStage;

// Lives outside any `TradingGame`, so the static `isActive()` can be asked when no battle object
// exists.
struct BattleRun {
    bool isActive = false;
};

// The card viewer's view of the battle-card rule: stateless, so one object serves every engine run.
class BattleCardsHook final : public IBattleCards {
public:
    bool IsBattleCard(const CardMetaData& card, const CardInstanceData& instance) override
    {
        return BattleCards::IsBattleCard(card, instance);
    }
};

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

// Asked anew at each use, so a tutorial that completes during the battle lifts the script from the
// next step on.
bool InFirstTrade()
{
    return !FTUEManager::isFTUEComplete();
}

// Once the tutorial is complete this is false, whatever the stage still holds.
bool AtStage(Stage stage)
{
    return InFirstTrade() && FTUEManager::stage() == stage;
}

// The card's plain value, without counting it as new. Both pointers are dereferenced, so an entry
// must have a design and an instance.
double ValueOf(const Cards& card)
{
    return card.cardInstanceData->GetValue(*card.cardMetaData, false);
}

// Index of the cheapest (or dearest) card; the first of equal values. The list is not empty.
std::size_t IndexByValue(const std::vector<Cards>& cards, bool dearest)
{
    std::size_t found = 0;
    double foundValue = ValueOf(cards[0]);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const double value = ValueOf(cards[i]);
        if (dearest ? value > foundValue : value < foundValue) {
            found = i;
            foundValue = value;
        }
    }
    return found;
}

// The rolled designs and instances, card by card.
std::vector<Cards> Paired(const CardGameManager::RolledPack& pack)
{
    std::vector<Cards> cards;
    // Stops at the shorter list, so a design without an instance, or the reverse, is dropped.
    for (std::size_t i = 0; i < pack.cards.size() && i < pack.cardsData.size(); ++i)
        cards.push_back({pack.cards[i], pack.cardsData[i]});
    return cards;
}

float OfferValue(const std::vector<Cards>& offer)
{
    // Each value is narrowed to float before it is added; an empty offer is worth 0.
    float sum = 0;
    for (const Cards& card : offer)
        sum += static_cast<float>(ValueOf(card));
    return sum;
}

bool ContainsDesign(const std::vector<Cards>& cards, const CardMetaData& design)
{
    // Compares designs and not copies, so another copy of the same design counts as a match.
    return std::any_of(cards.begin(), cards.end(),
                       [&design](const Cards& card) { return card.cardMetaData->Equals(design); });
}

void Haptic()
{
    HapticUtil::Haptic(Device::HapticType::LightImpact);
}

void DestroyViews(std::vector<Engine::Ref<Engine::GameObject>>& views)
{
    // Views that are already gone are skipped, and the list is emptied in either case.
    for (const auto& view : views) {
        if (Engine::GameObject* alive = view.Get()) Engine::Destroy(*alive);
    }
    views.clear();
}

}  // namespace

bool& TradingGame::isActive()
{
    // A reference, because the battle also writes through it: `StartBattle` sets the flag, `Win`
    // and `OnDestroy` clear it.
    return internal::RunScoped<BattleRun>().isActive;
}

// ---- Guarded steps ----------------------------------------------------------------------------------------------

std::function<void()> TradingGame::whileActive(Engine::Ref<TradingGame> battle, int epoch, Step fn)
{
    // The epoch is captured now and compared when the callback fires: a step made at epoch 3 does
    // nothing once `Win` has raised it to 4. The game is looked up at that moment too, so one that
    // was destroyed, or replaced as `instance`, is left alone.
    return [battle = std::move(battle), epoch, fn = std::move(fn)] {
        TradingGame* game = battle.Get();
        if (game == nullptr || game != instance.Get() || game->epoch != epoch || !isActive()) return;
        fn(*game);
    };
}

void TradingGame::Later(double seconds, Step fn)
{
    // Steps are not cancelled when a battle ends. They still fire at their time, and the wrapper
    // drops them.
    CInvoker::InvokeDelayed(whileActive(*this, epoch, std::move(fn)), seconds, "");
}

void TradingGame::Glide(Side side, HandPose pose, float seconds, bool fromRest, Step then)
{
    std::function<void()> done;
    // An empty `then` must stay an empty completion: wrapped, it would look callable and throw
    // when the glide ends.
    if (then) done = whileActive(*this, epoch, std::move(then));
    if (ITradeTableView* view = table.Get()) {
        view->GlideHand(side, pose, seconds, fromRest, std::move(done));
    } else if (done) {
        done();  // nothing to glide: the move goes on at once
    }
}

// ---- Lifecycle --------------------------------------------------------------------------------------------------

void TradingGame::Awake()
{
    // Needed before the first step fires, since `whileActive` refuses a game that is not
    // `instance`.
    instance = *this;
    const bool complete = FTUEManager::isFTUEComplete();
    // Both modes stay off until the tutorial is complete. The switches are read here and not at
    // each decision, so a change during the battle has no effect on it.
    useHarderAI = complete && Switch("useHarderAI");
    useRealisticAI = complete &&
                     LevelManager::level() >= RemoteParameterManager::GetConfig("minimumLevelRealisticAI").intValue &&
                     Switch("useRealisticAI");
    ZoomCard::onZoomCard().Connect(*this, [this](const auto&, const auto&) { OnZoom(true); });
    ZoomCard::onUnzoomCard().Connect(*this, [this] { OnZoom(false); });
}

void TradingGame::Start()
{
    // A missing part is logged and the battle goes on, because each use of `table` and `overlay`
    // tests for null.
    if (!table) Engine::Debug::LogError("TradingGame on '" + gameObject().name + "' has no table view.", this);
    if (!overlay) Engine::Debug::LogError("TradingGame on '" + gameObject().name + "' has no battle overlay.", this);
    UILevelCompleteScreen::ShowLoading(false);
    StartBattle();
}

void TradingGame::OnDestroy()
{
    // Only the published game clears the flag, so an older object destroyed after its successor
    // took over `instance` does not end the new battle.
    if (instance.Get() == this) isActive() = false;
    ++epoch;
}

void TradingGame::OnZoom(bool zoomed)
{
    if (ITradeTableView* view = table.Get()) view->ShowZoom(zoomed);
    if (IBattleOverlay* screens = overlay.Get()) screens->ShowPanel(!zoomed);
}

// ---- Set-up -----------------------------------------------------------------------------------------------------

void TradingGame::StartBattle()
{
    // Raised before anything is queued: steps left from an earlier battle fail the epoch test,
    // while those queued below pass it.
    ++epoch;
    isActive() = true;
    haul = 0;
    enemyGenerosity = RollGenerosity(RemoteParameterManager::GetConfig("maxGenerosity").floatValue);
    if (ITradeTableView* view = table.Get()) view->SetCardCameraDepth(kBattleCameraDepth);
    playerCards.clear();
    enemyCards.clear();
    playerOfferedCards.clear();
    enemyOfferedCards.clear();
    playerOfferedCardObjects.clear();
    enemyOfferedCardObjects.clear();
    unusedCards.clear();
    playerTradeState = TradeState::INIT;
    enemyTradeState = TradeState::INIT;
    hasTradeIndex = false;
    // NaN goes together with `hasTradeIndex` being false: with both tables empty there is no ratio
    // yet.
    tradeScoreIndex = std::numeric_limits<float>::quiet_NaN();
    // No turn until the first one starts: a card dropped during the intro must not race it.
    gameState = GameState::ENEMY_TURN;
    SetDraggable(false);

    CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr) {
        Engine::Debug::LogError("TradingGame: there is no card database; the trade ends at once.", this);
    } else {
        playerCards = DealPlayerHand(*database);
    }
    // Counts the hand alone, after the kept cards were set aside.
    totalCardCount = static_cast<int>(playerCards.size());
    if (ITradeTableView* view = table.Get()) view->ListHand(playerCards);
    if (playerCards.empty()) {
        // Nothing to trade with: the kept cards are paid at once.
        Win();
        return;
    }

    // Must follow the player's deal: the size of that hand and, in the first trade, its dearest
    // card decide what is rolled.
    DealEnemyHand();
    ShowEnemyBacks();
    // The opponent opens a normal trade. In the first trade the player moves first, once the intro
    // has run, and the stage `ADD_CARD` makes `TakePress` refuse the buttons until the script
    // moves on.
    if (!InFirstTrade()) {
        EnemyTurn();
        return;
    }
    FTUEManager::stage() = Stage::ADD_CARD;
    if (IBattleOverlay* screens = overlay.Get()) screens->ShowIntroFTUE(true);
    Later(kIntroSeconds, [](TradingGame& game) {
        if (IBattleOverlay* screens = game.overlay.Get()) screens->ShowAddCardFTUE(true);
        game.PlayerTurn();
    });
}

std::vector<Cards> TradingGame::DealPlayerHand(CardDatabase& database)
{
    // The hand is what remains of the recent pack after two reductions: the cards the check
    // reports as non-duplicates and, in level mode, those the current set needs go to
    // `unusedCards`. They cannot be played, and `Win` gives them back at the end.
    std::vector<Cards> pack;
    for (const CardDatabase::SavedCard& saved : database.recentPack.list) {
        auto [design, card] = saved.GetCard();
        if (design) pack.push_back({design, card});
    }
    if (pack.empty()) {
        // No pack to trade: the strongest battle cards, as copies, so the views' bindings leave the record alone.
        std::vector<Cards> hand;
        for (const CardDatabase::SavedCard& saved : BattleCards::Strongest()) {
            auto [design, card] = saved.GetCard();
            if (design) hand.push_back({design, card->CopyForDuplicate()});
        }
        return hand;
    }

    // Values are computed once per card and indices are sorted instead of cards, so comparing does
    // not call `GetValue` again. The sort is stable: values 5, 2, 5 give the order 1, 0, 2, and
    // equal cards keep their pack order.
    std::vector<double> values;
    values.reserve(pack.size());
    for (const Cards& card : pack)
        values.push_back(ValueOf(card));
    std::vector<std::size_t> order(pack.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<Cards> sorted;
    sorted.reserve(pack.size());
    for (std::size_t index : order)
        sorted.push_back(pack[index]);

    // The check receives the cards cheapest first. Its value opens the haul, to which `Win` adds
    // the value of the final cards.
    CardDatabase::DuplicateCheck check = database.CheckForDuplicates(sorted);
    haul += check.value;
    unusedCards.insert(unusedCards.end(), check.nonDupes.begin(), check.nonDupes.end());
    std::vector<Cards> hand = std::move(check.dupes);
    if (Switch("uselevelProgressionMode")) {
        // A card the current set needs stays out of the trade: that very copy, not an equal one before it.
        for (auto it = hand.begin(); it != hand.end();) {
            if (it->cardInstanceData->neededForSet) {
                unusedCards.push_back(*it);
                // `erase` returns the element after the removed one, so the iterator is advanced
                // by hand only in the other branch.
                it = hand.erase(it);
                Engine::Debug::Log(kRemovedCardLog);
            } else {
                ++it;
            }
        }
    }
    return hand;
}

void TradingGame::DealEnemyHand()
{
    // The opponent's roll is asked for as many cards as the player holds. `unowned` is drawn once,
    // outside the lambda, so repeated tutorial rolls share the same count.
    const int handSize = static_cast<int>(playerCards.size());
    const int unowned = RollUnownedCount(handSize);
    auto roll = [handSize, unowned] { return CardGameManager::RollCurrentPack(handSize, unowned, 0, true, 0); };
    CardGameManager::RolledPack rolled;
    if (InFirstTrade()) {
        // The first trade rolls until the opponent's cheapest and dearest cards together reach the
        // player's dearest one. Cards worth 2, 5 and 9 score 11, which meets a target of 10. These
        // are the first two cards that `EnemyOffer` lays down in the script.
        const double target = ValueOf(playerCards[IndexByValue(playerCards, true)]);
        auto score = [](const CardGameManager::RolledPack& pack) {
            const std::vector<Cards> cards = Paired(pack);
            // `IndexByValue` needs at least one card, so an empty roll scores 0 without calling
            // it.
            return cards.empty()
                       ? 0.0
                       : ValueOf(cards[IndexByValue(cards, false)]) + ValueOf(cards[IndexByValue(cards, true)]);
        };
        internal::BestRoll best = internal::RollAtLeast(roll, score, target, kMaxTutorialRolls);
        if (!best.met && !best.pack.cards.empty()) {
            Engine::Debug::LogWarning("TradingGame: no opponent hand reached the player's dearest card in " +
                                          std::to_string(best.rolls) + " rolls; the best one is kept.",
                                      this);
        }
        rolled = std::move(best.pack);
    } else {
        rolled = roll();
    }
    enemyCards = Paired(rolled);
}

// ---- Turns ------------------------------------------------------------------------------------------------------

void TradingGame::PlayerTurn()
{
    if (ITradeTableView* view = table.Get()) view->TriggerButtons(Side::PLAYER, "Reset");
    // The prompt follows the script's stage, so at most one of the two shows, and neither does
    // outside the first trade.
    if (IBattleOverlay* screens = overlay.Get()) {
        if (AtStage(Stage::REQUEST_CARD)) screens->ShowRequestCardFTUE(true);
        if (AtStage(Stage::ACCEPT_OFFER)) screens->ShowAcceptOfferFTUE(true);
    }
    // From here on `PlayCard` and `TakePress` let the player act; in any other state they refuse.
    gameState = GameState::PLAYER_TURN;
    SetDraggable(true);
    // The opponent's hand model leaves while the player can already move, so the turn does not
    // wait for it.
    Later(kHandBackDelaySeconds, [](TradingGame& game) { game.EnemyHandReturn(); });
}

void TradingGame::EnemyReact()
{
    // Closes the player's turn at once although the answer comes after a delay, so a card or a
    // press in between is refused.
    gameState = GameState::ENEMY_TURN;
    if (ITradeTableView* view = table.Get()) view->TriggerButtons(Side::ENEMY, "Reset");
    PlayerHandReturn();
    Later(InFirstTrade() ? kTutorialReactionSeconds : kReactionSeconds, [](TradingGame& game) { game.EnemyDecide(); });
}

void TradingGame::EnemyDecide()
{
    // Collects the state into a plain value, so the choice itself is made by `Decide` without
    // touching the battle. Whichever reaction comes back, its chain leads to another player's turn
    // or to the end of the trade.
    ReactionInput input;
    input.acceptOfferStage = AtStage(Stage::ACCEPT_OFFER);
    input.harder = useHarderAI;
    // `PlayCard` and `EnemyOffer` reset this state, so a request counts only until the next card
    // is laid.
    input.playerRequestedMore = playerTradeState == TradeState::REQUESTED_MORE;
    input.enemyHasTableCards = !enemyOfferedCards.empty();
    input.playerHasHandCards = !playerCards.empty();
    input.hasIndex = hasTradeIndex;
    input.tradeScoreIndex = tradeScoreIndex;
    input.enemyGenerosity = enemyGenerosity;
    switch (Decide(input)) {
        case Reaction::TAKE_TURN:
            EnemyTurn();
            break;
        case Reaction::ASK_FOR_MORE:
            EnemyAskForMore();
            break;
        case Reaction::ASK_FOR_MORE_DISPLEASED: {
            EnemyAskForMore();
            IBattleOverlay* screens = overlay.Get();
            // The asking move has already started and goes on. On the last stage the skip is
            // queued beside it and can end the trade during the player's next turn; if the trade
            // has ended by then, the epoch test drops the skip.
            if (screens != nullptr && screens->IncreaseDispleasure()) {
                Later(kDispleasureSkipSeconds, [](TradingGame& game) { game.SkipTrade(); });
            }
            break;
        }
        case Reaction::ACCEPT:
            EnemyAccept();
            break;
    }
}

void TradingGame::EnemyTurn()
{
    // Tries three cases in order: lay a card if the hand has one, end the trade if the table is
    // empty too, otherwise leave the offer as it is, show the notice and pass the turn.
    SetDraggable(false);
    if (!enemyCards.empty()) {
        EnemyOffer();
        return;
    }
    if (enemyOfferedCards.empty()) {
        // Nothing in hand and nothing on the table: the opponent cannot trade, so the trade ends as a skip.
        EndAsSkip();
        return;
    }
    // In the first trade an opponent out of cards accepts at the next reaction, so the script cannot stall.
    if (InFirstTrade()) FTUEManager::stage() = Stage::ACCEPT_OFFER;
    if (IBattleOverlay* screens = overlay.Get()) {
        screens->ShowNoCardsLeft(true);
        // Bypasses `Later` on purpose: the notice has to be hidden even when the battle ends in
        // the meantime, and for that only the overlay must still be alive.
        CInvoker::InvokeDelayed(
            [shown = overlay] {
                if (IBattleOverlay* alive = shown.Get()) alive->ShowNoCardsLeft(false);
            },
            kNoCardsLeftSeconds, "");
    }
    PlayerTurn();
}

void TradingGame::EnemyOffer()
{
    CardDatabase* database = CardDatabase::instance.Get();
    const bool firstTrade = InFirstTrade();
    std::size_t pick = 0;
    if (!firstTrade) {
        // `RandomItem` returns a reference into the vector, so the pointer difference is the
        // index: the item at `data() + 2` gives 2. The subtraction would be meaningless on a copy.
        pick = static_cast<std::size_t>(&IListExtensions::RandomItem(enemyCards) - enemyCards.data());
    } else {
        // The script: the cheapest card first, then the dearest left.
        pick = IndexByValue(enemyCards, !enemyOfferedCards.empty());
    }
    // A copy, because `erase` below removes the element from the vector while the card is still
    // needed.
    const Cards card = enemyCards[pick];
    const CardMetaData& design = *card.cardMetaData;
    // Worked out before the card joins `enemyOfferedCards`; after that its own design would be
    // found on the table and no card would count as new.
    const bool isNew = database != nullptr && database->IsNewCard(design, card.cardInstanceData, false, false) &&
                       !ContainsDesign(enemyOfferedCards, design) && !ContainsDesign(playerCards, design) &&
                       !ContainsDesign(playerOfferedCards, design);
    enemyCards.erase(enemyCards.begin() + static_cast<std::ptrdiff_t>(pick));
    enemyOfferedCards.push_back(card);
    // A further card changes the deal, so requests and acceptances made for the earlier table no
    // longer count.
    playerTradeState = TradeState::INIT;
    enemyTradeState = TradeState::INIT;
    UpdateTradeIndex();

    ITradeTableView::EnemyCard shown;
    shown.card = card;
    // A card that carries no pack of its own is bound with the currently selected one.
    shown.pack = card.cardInstanceData->packet ? card.cardInstanceData->packet : CardGameManager::selectedPacket();
    shown.alternative = Switch("isAlternativecards");
    shown.isNew = isNew;
    if (Switch("uselevelProgressionMode")) {
        // Kept on the instance and not only in `shown`, because `Win` reads it again to tell
        // whether the card fills the set.
        card.cardInstanceData->neededForSet =
            CardDatabase::isCardForCurrentSet(design, *card.cardInstanceData, false, false);
        int filled = 0;
        if (const LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel()) {
            // A required card counts once, whether it is owned, on offer or both. One owned and
            // another on offer make the banner read "2/3 Set".
            for (const auto& required : level->requiredCards)
                filled += required.hasCard || required.enemyOfferedCard ? 1 : 0;
        }
        shown.setBannerText = std::to_string(filled) + "/3 Set";
    }
    shown.neededForSet = card.cardInstanceData->neededForSet;
    Engine::Ref<Engine::GameObject> view;
    if (ITradeTableView* tableView = table.Get()) {
        // Held at 1 or more, since the remainder below would otherwise divide by zero.
        const int points = std::max(1, tableView->DropPointCount());
        // The card is already in the list, so counting starts at 1: with three drop points the
        // first offer lands at point 1, the second at 2 and the third at 0.
        shown.dropPoint = static_cast<int>(enemyOfferedCards.size()) % points;
        view = tableView->SpawnEnemyCard(shown);
        // A card whose view could not be made still counts as offered, so this list can be shorter
        // than `enemyOfferedCards` and its indices need not match.
        if (view) enemyOfferedCardObjects.push_back(view);
    }
    const bool firstEdition = card.cardInstanceData->isFirstEdition;
    if (isNew || firstEdition) {
        // The view may be destroyed during the delay, so it is looked up again when the step runs.
        // The drop sound needs no view and plays for a new card in any case.
        Later(kCardEffectSeconds, [view, isNew, firstEdition](TradingGame& game) {
            Engine::GameObject* alive = view.Get();
            ITradeTableView* tableView = game.table.Get();
            if (isNew && alive != nullptr && tableView != nullptr) tableView->ShowNeed(*alive);
            if (isNew) SoundManager::PlaySound(Sound::DROP_CARD);
            if (firstEdition && alive != nullptr && tableView != nullptr) tableView->PlayFirstEditionEffect(*alive);
        });
    }
    // With two cards on the table the script moves on: of the player's buttons only accept is
    // taken now.
    if (firstTrade && enemyOfferedCards.size() > 1) FTUEManager::stage() = Stage::ACCEPT_OFFER;
    ShowEnemyBacks();
    Later(kTurnAfterOfferSeconds, [](TradingGame& game) { game.PlayerTurn(); });
}

void TradingGame::Move(Side side, HandPose pose, bool fromRest, Sound sound, const char* trigger, Step then)
{
    // A move is a chain: glide to the pose, slam and sound on arrival, then after `kMoveSeconds`
    // the button trigger and `then`. Both waits carry the epoch, so a battle that ends midway
    // stops the chain before `then` can change any state.
    Glide(side, pose, kMoveGlideSeconds, fromRest, [side, sound, trigger, then = std::move(then)](TradingGame& game) {
        if (ITradeTableView* view = game.table.Get()) view->PlaySlam(side);
        SoundManager::PlaySound(sound);
        // `trigger` is captured as a bare pointer and read after the delay, so it must outlive the
        // move; the callers pass string literals.
        game.Later(kMoveSeconds, [side, trigger, then](TradingGame& later) {
            if (side == Side::PLAYER) Haptic();
            if (ITradeTableView* view = later.table.Get()) view->TriggerButtons(side, trigger);
            then(later);
        });
    });
}

void TradingGame::EnemyAskForMore()
{
    Move(Side::ENEMY, HandPose::REQUEST, true, Sound::TRADE_REQUEST, "Request", [](TradingGame& game) {
        // Replaces an earlier acceptance, so when the player accepts next, the opponent has to
        // decide again instead of the trade closing at once.
        game.enemyTradeState = TradeState::REQUESTED_MORE;
        game.PlayerTurn();
    });
}

void TradingGame::EnemyAccept()
{
    Move(Side::ENEMY, HandPose::ACCEPT, false, Sound::TRADE_ACCEPT, "Accept", [](TradingGame& game) {
        game.enemyTradeState = TradeState::ACCEPTED;
        // The trade closes only when both sides have accepted. If the player did so first it ends
        // here; otherwise the player gets the turn and can close it in `PlayerAcceptTrade`.
        if (game.playerTradeState == TradeState::ACCEPTED) {
            game.Win();
        } else {
            game.PlayerTurn();
        }
    });
}

void TradingGame::EnemyClearCards()
{
    if (!isActive()) return;
    Move(Side::ENEMY, HandPose::CLEAR, false, Sound::TRADE_CLEAR, "Clear", [](TradingGame& game) {
        game.playerTradeState = TradeState::INIT;
        game.ReturnOffers();
        game.PlayerTurn();
        // May follow `PlayerTurn`, which leaves the gauge alone. In `PlayerClearCards` the order
        // matters, because the opponent's new offer redraws it.
        if (IBattleOverlay* screens = game.overlay.Get()) screens->ResetTradeGauge();
        game.Later(kHandBackDelaySeconds, [](TradingGame& later) { later.EnemyHandReturn(); });
    });
}

// ---- The player's actions ---------------------------------------------------------------------------------------

void TradingGame::PlayCard(Engine::GameObject& cardObject, const std::shared_ptr<CardMetaData>& card)
{
    const std::string name = card ? card->name : cardObject.name;
    // A card can be released after the turn has passed. It is refused here before any list
    // changes.
    if (!isActive() || gameState != GameState::PLAYER_TURN) {
        Engine::Debug::LogWarning("TradingGame: " + name + " was played outside the player's turn; refused.", this);
        return;
    }
    const Card* view = cardObject.GetComponent<Card>();
    // Matched by the instance pointer and not by the design, so with two copies of a design in
    // hand the one that was dragged leaves. An object without a `Card` takes the same refusal as a
    // card that is not held.
    auto played = view == nullptr ? playerCards.end()
                                  : std::find_if(playerCards.begin(), playerCards.end(), [view](const Cards& held) {
                                        return held.cardInstanceData == view->instance;
                                    });
    if (played == playerCards.end()) {
        Engine::Debug::LogWarning("TradingGame: " + name + " is not in the player's hand; refused.", this);
        return;
    }
    // Switched off until the next player's turn, so one card is played per turn.
    SetDraggable(false);
    // Copied to the table before `erase`, which invalidates the iterator.
    playerOfferedCards.push_back(*played);
    playerCards.erase(played);
    playerOfferedCardObjects.emplace_back(cardObject);
    Later(kCardEffectSeconds, [](TradingGame&) { SoundManager::PlaySound(Sound::DROP_CARD); });
    playerTradeState = TradeState::INIT;
    enemyTradeState = TradeState::INIT;
    UpdateTradeIndex();
    IBattleOverlay* screens = overlay.Get();
    if (screens != nullptr) screens->ShowAddCardFTUE(false);
    // With the opponent's hand empty the stage stays as it is, since a request could bring no
    // further card.
    if (InFirstTrade() && !enemyCards.empty()) FTUEManager::stage() = Stage::REQUEST_CARD;
    if (screens != nullptr) screens->ResetDispleasure();
    EnemyReact();
}

bool TradingGame::TakePress(std::optional<FTUEManager::FTUEStage> scriptStage)
{
    // The gate of the request, accept and clear buttons. A refused press changes nothing and makes
    // no sound.
    if (!isActive() || gameState != GameState::PLAYER_TURN) return false;
    // The first trade takes only the button that belongs to the current stage; a button that
    // passes no stage is refused throughout it.
    if (InFirstTrade() && (!scriptStage || FTUEManager::stage() != *scriptStage)) return false;
    // Ends the turn at the press and not at the end of the move, so a second press is refused
    // meanwhile. `PlayCard` tests the same state, which matters because dragging is not switched
    // off here.
    gameState = GameState::ENEMY_TURN;
    SoundManager::PlaySound(Sound::CLICK);
    return true;
}

void TradingGame::PlayerRequestMore()
{
    if (!TakePress(Stage::REQUEST_CARD)) return;
    if (IBattleOverlay* screens = overlay.Get()) screens->ShowRequestCardFTUE(false);
    // Unlike in `Move`, the slam and the sound come at the start of the glide and not on arrival.
    if (ITradeTableView* view = table.Get()) view->PlaySlam(Side::PLAYER);
    SoundManager::PlaySound(Sound::TRADE_REQUEST);
    Glide(Side::PLAYER, HandPose::REQUEST, kRequestGlideSeconds, true, [](TradingGame& game) {
        game.Later(kRequestSeconds, [](TradingGame& later) {
            Haptic();
            if (ITradeTableView* view = later.table.Get()) view->TriggerButtons(Side::PLAYER, "Request");
            // Makes `Decide` consider laying another card even though the opponent already has
            // some on the table.
            later.playerTradeState = TradeState::REQUESTED_MORE;
            later.EnemyReact();
        });
    });
}

void TradingGame::PlayerAcceptTrade()
{
    if (!TakePress(Stage::ACCEPT_OFFER)) return;
    if (IBattleOverlay* screens = overlay.Get()) screens->ShowAcceptOfferFTUE(false);
    // Stands until a card is laid, the offers go back or the player asks for more, so an
    // `EnemyAccept` that follows finds it and ends the trade.
    playerTradeState = TradeState::ACCEPTED;
    Move(Side::PLAYER, HandPose::ACCEPT, false, Sound::TRADE_ACCEPT, "Accept", [](TradingGame& game) {
        if (game.enemyTradeState == TradeState::ACCEPTED) {
            game.Win();
        } else {
            game.EnemyReact();
        }
    });
}

void TradingGame::PlayerClearCards()
{
    if (!TakePress(std::nullopt)) return;  // never in the first trade
    Move(Side::PLAYER, HandPose::CLEAR, false, Sound::TRADE_CLEAR, "Clear", [](TradingGame& game) {
        game.playerTradeState = TradeState::INIT;
        game.ReturnOffers();
        // The gauge resets first, so the gauge of the new offer is the one that stays.
        if (IBattleOverlay* screens = game.overlay.Get()) screens->ResetTradeGauge();
        game.EnemyTurn();
        game.Later(kHandBackDelaySeconds, [](TradingGame& later) { later.PlayerHandReturn(); });
    });
}

void TradingGame::SkipTrade()
{
    // Leaves before `ReturnOffers` when the battle is over, since the lists then already hold the
    // traded result.
    if (!isActive()) return;
    SoundManager::PlaySound(Sound::CLICK);
    EndAsSkip();
}

void TradingGame::PlayerHandReturn()
{
    // No completion is passed, because no step waits for the hand to be back.
    Glide(Side::PLAYER, HandPose::REST, kReturnGlideSeconds, false, {});
}

void TradingGame::EnemyHandReturn()
{
    Glide(Side::ENEMY, HandPose::REST, kReturnGlideSeconds, false, {});
}

// ---- Offers and the end -----------------------------------------------------------------------------------------

void TradingGame::ReturnOffers()
{
    // Puts both table lists back into the hands and clears what either side had requested or
    // accepted, so play can go on as if nothing had been offered.
    playerTradeState = TradeState::INIT;
    playerCards.insert(playerCards.end(), playerOfferedCards.begin(), playerOfferedCards.end());
    playerOfferedCards.clear();
    // The views of the player's table cards belong to the fan, which lays the hand out anew.
    if (ITradeTableView* view = table.Get()) view->ListHand(playerCards);
    // Dropping the references is enough here, while the opponent's views are kept by the rules and
    // have to be destroyed below.
    playerOfferedCardObjects.clear();

    enemyTradeState = TradeState::INIT;
    if (Switch("uselevelProgressionMode")) {
        if (LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel()) {
            bool changed = false;
            // `exchange` stands before `||` so that the mark is cleared on every required card.
            // The other way round, the first change would short-circuit the rest. The level is
            // saved only if a mark was really set.
            for (auto& required : level->requiredCards)
                changed = std::exchange(required.enemyOfferedCard, false) || changed;
            if (changed) level->Save();
        }
    }
    enemyCards.insert(enemyCards.end(), enemyOfferedCards.begin(), enemyOfferedCards.end());
    enemyOfferedCards.clear();
    DestroyViews(enemyOfferedCardObjects);
    ShowEnemyBacks();
}

void TradingGame::EndAsSkip()
{
    // Must come before `Win`: with both tables empty no cards change owner, and the player ends
    // with the same cards as at the start.
    ReturnOffers();
    Win();
}

void TradingGame::Win()
{
    // Together with the flag cleared next, this makes the payout happen once per battle. Raising
    // the epoch also drops steps still queued, such as a pending skip from displeasure.
    if (!isActive()) return;
    isActive() = false;
    ++epoch;
    ITradeTableView* view = table.Get();
    if (view != nullptr) view->SetCardCameraDepth(kWonCameraDepth);
    SoundManager::PlaySound(Sound::TRADE_COMPLETE);
    DestroyViews(enemyOfferedCardObjects);
    DestroyViews(playerOfferedCardObjects);
    if (view != nullptr) view->ClearHands();

    // The player gives the offered cards away, receives the opponent's and gets the kept ones back.
    CardDatabase* database = CardDatabase::instance.Get();
    // `PlayCard` has already moved the offered cards out of `playerCards`, so they are given away
    // simply by not being put back.
    playerCards.insert(playerCards.end(), enemyOfferedCards.begin(), enemyOfferedCards.end());
    if (database != nullptr) database->SaveTradedCards(enemyOfferedCards);
    playerCards.insert(playerCards.end(), unusedCards.begin(), unusedCards.end());
    std::vector<CardDatabase::SavedCard> finalCards;
    finalCards.reserve(playerCards.size());
    for (const Cards& card : playerCards)
        finalCards.push_back({card.cardMetaData->name, card.cardInstanceData});

    const bool setMode = Switch("uselevelProgressionMode");
    const LevelProgressionManager::Level* level = LevelProgressionManager::currentLevel();
    for (const Cards& received : enemyOfferedCards) {
        const std::string& name = received.cardMetaData->name;
        // Four things must hold: the mode is on, a level exists, the card was marked as needed,
        // and its design is required and not yet owned. A design the level already has is
        // therefore not listed as new for the round.
        const bool fillsSet =
            setMode && level != nullptr && received.cardInstanceData->neededForSet &&
            std::any_of(level->requiredCards.begin(), level->requiredCards.end(), [&name](const auto& required) {
                return required.requiredCard && required.requiredCard->name == name && !required.hasCard;
            });
        // Without a database nothing can be recorded, but the win screen is still shown.
        if (database == nullptr) continue;
        if (fillsSet) database->newCardsThisRound.list.push_back({name, received.cardInstanceData});
        database->SavePulledCard(*received.cardMetaData, received.cardInstanceData);
    }

    // The kept cards were counted at their plain value at the start; here every final card counts as new.
    double finalHaul = haul;
    // By now `playerCards` holds the unplayed hand, the received cards and the kept ones. With 10
    // from the opening check and two final cards worth 3 and 4, the haul is 17.
    for (const Cards& card : playerCards)
        finalHaul += card.cardInstanceData->GetValue(*card.cardMetaData, true);
    const bool alternative = Switch("useAlternativeEndScreen");
    // Used when there is no database, so the win screen still gets a valid, empty list.
    static const std::vector<CardDatabase::SavedCard> noCards;
    if (IBattleOverlay* screens = overlay.Get()) {
        // The alternative screen lists all the final cards; the plain one lists the round's new
        // cards, one per design.
        if (alternative) {
            screens->ShowWin(finalHaul, finalCards, true);
        } else {
            screens->ShowWin(finalHaul, database != nullptr ? database->newCardsThisRound.list : noCards, false);
        }
    }
}

// ---- Small parts ------------------------------------------------------------------------------------------------

void TradingGame::UpdateTradeIndex()
{
    const float received = OfferValue(enemyOfferedCards);
    const float given = OfferValue(playerOfferedCards);
    // The index is the player's share of all that lies on the table. Receiving 30 for 10 gives
    // 0.75 and a difference of 20; equal offers give 0.5. With nothing of value on either side the
    // division would be 0 / 0, so the flag goes false and the gauge is passed NaN.
    hasTradeIndex = received + given != 0;
    tradeScoreIndex = hasTradeIndex ? received / (received + given) : std::numeric_limits<float>::quiet_NaN();
    if (IBattleOverlay* screens = overlay.Get()) screens->UpdateTradeGauge(tradeScoreIndex, received - given);
}

void TradingGame::SetDraggable(bool on)
{
    if (ITradeTableView* view = table.Get()) view->SetDraggable(on);
}

void TradingGame::ShowEnemyBacks()
{
    // Reads the current size of `enemyCards`, so it has to be called after that list has changed.
    if (ITradeTableView* view = table.Get()) view->FanEnemyBacks(static_cast<int>(enemyCards.size()));
}

// ---- Rules ------------------------------------------------------------------------------------------------------

bool TradingGame::IsBattleCard(const CardMetaData& card, const CardInstanceData& instance)
{
    return BattleCards::IsBattleCard(card, instance);
}

void TradingGame::RegisterBattleCardsHook()
{
    // Static, so the pointer handed out by the lambda stays valid after this function has
    // returned.
    static BattleCardsHook hook;
    UpwardHook<IBattleCards>::Set([] { return &hook; });
}

TradingGame::Reaction TradingGame::Decide(const ReactionInput& input)
{
    // The script's accept stage comes before every other rule, so the first trade can close
    // whatever the offers are worth.
    if (input.acceptOfferStage) return Reaction::ACCEPT;
    // Without an index (both offers worth nothing) no "greater" test holds.
    auto above = [&input](float limit) { return input.hasIndex && input.tradeScoreIndex > limit; };
    // After a request, or with nothing of its own on the table, the opponent leans toward laying a
    // card. Otherwise it judges the offer as it stands.
    const bool turnFirst = input.playerRequestedMore || !input.enemyHasTableCards;
    if (!turnFirst) {
        // The index is the player's share, so the opponent asks for more only when that share
        // exceeds its generosity: at a generosity of 0.6 an index of 0.75 makes it ask, while 0.5
        // makes it accept. If the player has no cards left to add, it accepts either way.
        return above(input.enemyGenerosity) && input.playerHasHandCards ? Reaction::ASK_FOR_MORE : Reaction::ACCEPT;
    }
    // Only the harder opponent can refuse to lay another card, and only when the player's share is
    // above `kDispleasureIndex`. Without an index it takes its turn.
    if (!input.harder || !above(kDispleasureIndex)) return Reaction::TAKE_TURN;
    // An empty hand has nothing more to give, so the opponent accepts instead of asking.
    return input.playerHasHandCards ? Reaction::ASK_FOR_MORE_DISPLEASED : Reaction::ACCEPT;
}

// The lower end of the roll is minus a quarter of the hand: 4 cards give -1, 6 cards give -1.5 and
// so -2, 10 cards give -2.5 and also -2.
int TradingGame::UnownedCountFloor(int handSize)
{
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(handSize) * -0.25));
}

int TradingGame::RollUnownedCount(int handSize)
{
    // Draws below zero count as 0, which makes a hand without unowned cards more likely. With 8
    // cards the range starts at -2, so -2, -1 and 0 all mean none.
    return std::max(0, Engine::Random::Range(UnownedCountFloor(handSize), handSize));
}

// The configured maximum is held between the two constants, so the range cannot be reversed. A
// maximum below `kMinGenerosity` leaves that minimum as both ends, and one above `kMaxGenerosity`
// is cut to it.
float TradingGame::RollGenerosity(float maxGenerosity)
{
    // NaN reads as the lower end too.
    const float upper = maxGenerosity >= kMinGenerosity ? std::min(maxGenerosity, kMaxGenerosity) : kMinGenerosity;
    return Engine::Random::Range(kMinGenerosity, upper);
}

}  // namespace Game
