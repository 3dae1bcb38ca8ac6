#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/json/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/studio/SDKManager.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/platform/QuillonManager.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/CardFan.h"
#include "game/trade/table/DraggableCard.h"
#include "game/trade/table/TradeTable.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/e2e/game/ShopLoopRun.h"
#include "tests/support/FakeLxSDK.h"

// The first trade of a new player, end to end: the shop, the pack, the viewer, the trade table's script and the win
// screen's collect, played through the screen. The haul is recomputed here from the shipped balance data and
// catalogue with the cards' value rule, never through the game's own value.

namespace {

using Game::CardDatabase;
using Game::CardGameManager;
using Game::TradingGame;
using Cards = CardDatabase::Cards;
using Strings = std::vector<std::string>;

// A seed of the run's random source whose first Starter pack draws three distinct designs, and whose dealer then
// holds cards of two values, the cheapest of them new to the player.
constexpr int kDistinctDrawsSeed = 33;
constexpr double kStartMoney = 10;
constexpr int kCardsPerPack = 6;
constexpr const char* kIntroPrompt = "Your first trade! Swap cards with the dealer.";
constexpr const char* kAddCardPrompt = "Drag a card onto the table";
constexpr const char* kRequestPrompt = "Tap REQUEST to ask for more";
constexpr const char* kAcceptPrompt = "Good deal! Tap ACCEPT";
constexpr const char* kFixedCollect = "WATCH AD  x3";
constexpr const char* kTimerCollect = "WATCH AD, STOP THE POINTER";
constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Color kRed{1, 0, 0, 1};
// Real seconds a test lets pass after the win before anything is collected.
constexpr double kIdleAfterWinSeconds = 5;

// ---- The value rule, from the shipped data ----------------------------------------------------------------------

// The balance data, pack list and catalogue as the content files hold them, and a card's coin value by the cards'
// rule: a gold card is worth its gold price; any other ceiling(first x (((base x factor) x rarity) x shiny) x new),
// in double precision in that order, the balance's float multipliers widened first.
class Prices {
public:
    Prices()
    {
        const Engine::JsonNode balance = Read(Game::CardContent::kBalanceResource).at("data");
        for (const Engine::JsonNode& packet : balance.at("packets"))
            packets.push_back({packet.at("baseValue").get<double>(), packet.at("cost").get<double>()});
        for (const Engine::JsonNode& rarity : balance.at("cards"))
            rarities.push_back(Widened(rarity.at("multiplier")));
        shiny = Widened(balance.at("shiny").at("multiplier"));
        firstEdition = Widened(balance.at("firstEdition").at("multiplier"));
        cardsPerPack = balance.at("cardsPerPack").get<int>();
        const Engine::JsonNode packs = Read(Game::CardContent::kPacksResource);
        for (const Engine::JsonNode& pack : packs.at("cardPackets"))
            tiers[pack.at("id").get<std::string>()] = pack.at("tier").get<int>();
        const Engine::JsonNode catalogue = Read(Game::CardContent::kCatalogueResource);
        for (const Engine::JsonNode& card : catalogue.at("cards")) {
            const std::string name = card.at("name").get<std::string>();
            if (card.at("isGold").get<bool>()) goldPrices[name] = card.at("goldPrice").get<double>();
            minimumTiers[name] = card.at("minimumPacketTier").get<int>();
        }
        const Engine::JsonNode parameters = Read("Game/remoteParameters");
        for (const Engine::JsonNode& parameter : parameters) {
            if (parameter.at("id") == "cardValueFactor") factor = Widened(parameter.at("floatValue"));
        }
    }

    /// Return the price of the pack of `tier`.
    [[nodiscard]] double PackCost(int tier) const { return packets.at(static_cast<std::size_t>(tier - 1)).cost; }

    /// Return what `card` is worth, as a new card (x 1.25) or not.
    [[nodiscard]] double Value(const Cards& card, bool asNew) const
    {
        const Game::CardInstanceData& instance = *card.cardInstanceData;
        if (const auto gold = goldPrices.find(card.cardMetaData->name); gold != goldPrices.end()) return gold->second;
        // A card that names no pack is priced as one of the first pack of its design's lowest tier.
        const std::string pack = instance.packet ? instance.packet->id : instance.packetID;
        const int tier = pack.empty() ? minimumTiers.at(card.cardMetaData->name) : tiers.at(pack);
        const double base = packets.at(static_cast<std::size_t>(tier - 1)).baseValue;
        const double rarity = rarities.at(static_cast<std::size_t>(instance.valueRarity - 1));
        const double first = instance.isFirstEdition ? firstEdition : 1;
        const double shine = instance.isShiny ? shiny : 1;
        const double news = asNew ? 1.25 : 1;
        return std::ceil(first * (((base * factor) * rarity) * shine) * news);
    }

    int cardsPerPack = 0;

private:
    struct Packet {
        double baseValue;
        double cost;
    };

    static Engine::JsonNode Read(std::string_view resource)
    {
        const std::optional<std::string> text = Engine::Resources::LoadText(std::string(resource));
        EXPECT_TRUE(text.has_value()) << resource;
        std::optional<Engine::JsonNode> node = Engine::ParseJson(text.value_or(""));
        EXPECT_TRUE(node.has_value()) << resource;
        return node.value_or(Engine::JsonNode::object());
    }

    static double Widened(const Engine::JsonNode& number) { return static_cast<double>(number.get<float>()); }

    std::vector<Packet> packets;
    std::vector<double> rarities;
    double shiny = 1;
    double firstEdition = 1;
    double factor = 1;
    std::map<std::string, int> tiers;
    std::map<std::string, double> goldPrices;
    std::map<std::string, int> minimumTiers;
};

// ---- Which cards are new -----------------------------------------------------------------------------------------

bool IsPlain(const Game::CardInstanceData& card)
{
    return !card.isShiny && !card.isFirstEdition;
}

// Whether the collection `owned` takes `card` as new (card-set mode off): a name not owned yet; else a plain or a
// shiny card above the value rarity of the oldest owned copy of its variant, or a first edition unless the oldest
// owned first edition is shiny and the card is not shiny or not above its value rarity.
bool NewToCollection(const std::vector<CardDatabase::SavedCard>& owned, const Cards& card)
{
    const Game::CardInstanceData& instance = *card.cardInstanceData;
    auto oldest = [&](auto&& variant) -> const Game::CardInstanceData* {
        for (const CardDatabase::SavedCard& entry : owned) {
            if (entry.cardName == card.cardMetaData->name && variant(*entry.instance)) return entry.instance.get();
        }
        return nullptr;
    };
    if (oldest([](const Game::CardInstanceData&) { return true; }) == nullptr) return true;
    if (IsPlain(instance)) {
        const Game::CardInstanceData* plain = oldest(IsPlain);
        return plain == nullptr || instance.valueRarity > plain->valueRarity;
    }
    if (!instance.isFirstEdition) {
        const Game::CardInstanceData* shiny =
            oldest([](const Game::CardInstanceData& entry) { return entry.isShiny && !entry.isFirstEdition; });
        return shiny == nullptr || instance.valueRarity > shiny->valueRarity;
    }
    const Game::CardInstanceData* first =
        oldest([](const Game::CardInstanceData& entry) { return entry.isFirstEdition; });
    return first == nullptr || !first->isShiny || (instance.isShiny && instance.valueRarity > first->valueRarity);
}

// Whether the value rule counts `card` as new: new to the collection, or a variant that came this round.
bool CountsAsNew(const CardDatabase& database, const Cards& card)
{
    const auto& round = database.newCardsThisRound.list;
    return NewToCollection(database.savedCards.list, card) ||
           std::any_of(round.begin(), round.end(), [&card](const CardDatabase::SavedCard& entry) {
               return entry.cardName == card.cardMetaData->name &&
                      entry.instance->isShiny == card.cardInstanceData->isShiny &&
                      entry.instance->isFirstEdition == card.cardInstanceData->isFirstEdition;
           });
}

bool SameVariant(const Cards& a, const Cards& b)
{
    return a.cardMetaData->name == b.cardMetaData->name && a.cardInstanceData->isShiny == b.cardInstanceData->isShiny &&
           a.cardInstanceData->isFirstEdition == b.cardInstanceData->isFirstEdition &&
           a.cardInstanceData->valueRarity == b.cardInstanceData->valueRarity;
}

// ---- What the screen shows ---------------------------------------------------------------------------------------

using Instances = std::multiset<const Game::CardInstanceData*>;

Instances InstancesOf(const std::vector<Cards>& cards)
{
    Instances instances;
    for (const Cards& card : cards)
        instances.insert(card.cardInstanceData.get());
    return instances;
}

// The cards the live views of `views` show.
std::vector<Cards> Shown(const std::vector<Engine::Ref<Engine::GameObject>>& views)
{
    std::vector<Cards> cards;
    for (const Engine::Ref<Engine::GameObject>& view : views) {
        const Engine::GameObject* object = view.Get();
        const Game::Card* card = object != nullptr ? object->GetComponent<Game::Card>() : nullptr;
        if (card != nullptr && card->metaData && card->instance) cards.push_back({card->metaData, card->instance});
    }
    return cards;
}

template <typename T>
const T& Named(const char* name)
{
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    const T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
}

// The live objects of `views`.
std::size_t Live(const std::vector<Engine::Ref<Engine::GameObject>>& views)
{
    return static_cast<std::size_t>(
        std::count_if(views.begin(), views.end(), [](const auto& view) { return view.Get() != nullptr; }));
}

// The opponent's cards lying on the table.
int TableCards()
{
    int count = 0;
    for (const Game::Card* card : Engine::FindObjectsOfType<Game::Card>()) {
        if (card->gameObject().name == "TableCard(Clone)") ++count;
    }
    return count;
}

bool AnyPromptShown()
{
    return App::TextShown(kIntroPrompt) || App::TextShown(kAddCardPrompt) || App::TextShown(kRequestPrompt) ||
           App::TextShown(kAcceptPrompt);
}

double StoredMoney()
{
    return std::stod(Engine::PlayerPrefs::GetString(Game::Money::kId, "nan"));
}

// The run of a first trade: the shared shop run, and what it notes of the trade as the frames go: the win screen's
// shows, the hands' slams and the level completions.
class FirstTradeRun final : public E2e::ShopLoopRun {
public:
    explicit FirstTradeRun(E2e::RunSetup setup) : ShopLoopRun(Seeded(std::move(setup)))
    {
        Game::GameEvents::onLevelComplete().Connect([this](const std::string& id) { completions.push_back(id); });
    }

    Strings completions;              // level ids, in turn
    int winShows = 0;                 // the win screen went from hidden to shown
    std::vector<double> playerSlams;  // virtual real times the player's hand began a "Slam"
    std::vector<double> enemySlams;   // ... and the dealer's

protected:
    void Watch() override
    {
        ShopLoopRun::Watch();
        const Game::UIBattleWin* win = Game::UIBattleWin::instance.Get();
        const bool shown = win != nullptr && win->isVisible();
        if (shown && !winShown) ++winShows;
        winShown = shown;
        const std::vector<Game::TradeTable*> tables = Engine::FindObjectsOfType<Game::TradeTable>();
        const Game::TradeTable* table = tables.empty() ? nullptr : tables.front();
        NoteSlam(table != nullptr ? table->playerHandAnim.Get() : nullptr, playerSlamming, playerSlams);
        NoteSlam(table != nullptr ? table->enemyHandAnim.Get() : nullptr, enemySlamming, enemySlams);
    }

private:
    static E2e::RunSetup Seeded(E2e::RunSetup setup)
    {
        setup.seed = kDistinctDrawsSeed;
        return setup;
    }

    static void NoteSlam(const Engine::Animator* hand, bool& slamming, std::vector<double>& slams)
    {
        const bool now = hand != nullptr && hand->GetCurrentAnimatorStateInfo(0).IsName(Game::TradeTable::kSlamState);
        if (now && !slamming) slams.push_back(Engine::Time::realtimeSinceStartup());
        slamming = now;
    }

    bool winShown = false;
    bool playerSlamming = false;
    bool enemySlamming = false;
};

// ---- The first trade, step by step -------------------------------------------------------------------------------

// What the run saw of the trade, for the checks after it.
struct TradeSeen {
    double price = 0;                  // P, the Starter pack's price
    std::vector<Cards> pack;           // as rolled
    std::vector<Cards> kept;           // the first copy of each design, kept out of the trade
    std::vector<Cards> hand;           // at the start
    std::vector<Cards> given;          // the player's card on the table
    std::vector<Cards> received;       // the dealer's cards on the table
    std::vector<Cards> receivedNew;    // ... those new to the collection before the trade (the round's new cards)
    std::vector<Cards> receivedSaved;  // ... those the collection takes, one after the other
    double haul = 0;                   // H, recomputed
};

// 1. The shop shows 10 coins; the Starter shelf's buy button shows P; the pack is bought (still 10), picked, opened
// and viewed, all six cards.
void OpenTheFirstPack(FirstTradeRun& run, const Prices& prices, TradeSeen& seen)
{
    ASSERT_EQ(prices.cardsPerPack, kCardsPerPack);
    seen.price = prices.PackCost(1);
    ASSERT_LE(seen.price, kStartMoney);
    ASSERT_TRUE(run.UntilStage(0, 14)) << run.engine->Log().Dump();
    const Engine::Text& counter =
        *Game::UIHUD::instance->transform().Find("Panel/Money/Amount")->gameObject().GetComponent<Engine::Text>();
    ASSERT_TRUE(run.RunUntil([&] { return counter.text == "10"; }, 2));
    E2e::BuyTheStarterPack(run, Game::Currency::Format(seen.price, 1, false));
    EXPECT_EQ(Game::Currencies::money().amount(), kStartMoney);  // the pack is paid for after the trade
    E2e::OpenThePackAndViewIt(run);

    for (std::size_t i = 0; i < CardGameManager::cards().size(); ++i)
        seen.pack.push_back({CardGameManager::cards()[i], CardGameManager::cardsData()[i]});
    ASSERT_EQ(seen.pack.size(), static_cast<std::size_t>(kCardsPerPack));
    for (const Cards& card : seen.pack) {
        const bool first = std::none_of(seen.kept.begin(), seen.kept.end(),
                                        [&card](const Cards& kept) { return SameVariant(kept, card); });
        (first ? seen.kept : seen.hand).push_back(card);
    }
    // The seed's three draws are distinct designs, so the three copies of the pack join them.
    ASSERT_EQ(seen.kept.size(), 3u);
    ASSERT_EQ(seen.hand.size(), 3u);
}

// Press Continue and wait, through the partner search, for the trade table's battle.
void GoToTheTable(FirstTradeRun& run)
{
    ASSERT_TRUE(run.Press("Continue"));
    ASSERT_TRUE(run.RunUntil([] { return TradingGame::instance.Get() != nullptr; }, 12)) << run.engine->Log().Dump();
}

// 2-5. The table, the script and the win screen.
void TradeToTheWin(FirstTradeRun& run, const Prices& prices, TradeSeen& seen)
{
    ASSERT_NO_FATAL_FAILURE(GoToTheTable(run));
    ASSERT_TRUE(run.RunUntil([] { return App::TextShown(kIntroPrompt); }, 1));
    const double introAt = Engine::Time::realtimeSinceStartup();
    EXPECT_EQ(run.overlay.back(), "hidden");
    TradingGame& battle = *TradingGame::instance;
    const CardDatabase& database = *CardDatabase::instance;

    // 2. The hand face up (the pack less the first copy of each design), the dealer's backs, the intro prompt.
    const Game::CardFan& fan = Named<Game::CardFan>("CardFan");
    ASSERT_TRUE(run.RunUntil([&] { return App::FindVisibleObjects("HandCard(Clone)").size() == seen.hand.size(); }, 1));
    EXPECT_EQ(InstancesOf(Shown(fan.list)), InstancesOf(seen.hand));
    EXPECT_EQ(Live(Named<Game::CardBackFan>("CardBackFan").list), seen.hand.size());
    // The dealer's roll can match the player's dearest card with its cheapest and dearest.
    const std::vector<Cards> roll = battle.enemyCards;
    ASSERT_EQ(roll.size(), seen.hand.size());
    std::vector<double> rollValues;
    for (const Cards& card : roll)
        rollValues.push_back(prices.Value(card, CountsAsNew(database, card)));
    double dearestHand = 0;
    for (const Cards& card : seen.hand)
        dearestHand = std::max(dearestHand, prices.Value(card, CountsAsNew(database, card)));
    EXPECT_GE(*std::min_element(rollValues.begin(), rollValues.end()) +
                  *std::max_element(rollValues.begin(), rollValues.end()),
              dearestHand);

    // 3 s later: drag a card.
    ASSERT_TRUE(run.RunUntil([] { return App::TextShown(kAddCardPrompt); }, 4));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - introAt, 3.0, 0.05);
    EXPECT_FALSE(App::TextShown(kIntroPrompt));

    // 3. The cheapest card dragged past the play line lies on the table and drops.
    double cheapestHand = dearestHand;
    for (const Cards& card : seen.hand)
        cheapestHand = std::min(cheapestHand, prices.Value(card, CountsAsNew(database, card)));
    ASSERT_TRUE(run.Drag("HandCard(Clone)", {0, 0.3f}));
    const double droppedAt = Engine::Time::realtimeSinceStartup();
    ASSERT_EQ(battle.playerOfferedCards.size(), 1u);
    seen.given = battle.playerOfferedCards;
    EXPECT_EQ(prices.Value(seen.given.front(), CountsAsNew(database, seen.given.front())), cheapestHand);
    ASSERT_EQ(battle.playerOfferedCardObjects.size(), 1u);
    const Engine::GameObject& played = *battle.playerOfferedCardObjects.front();
    EXPECT_TRUE(played.GetComponent<Game::DraggableCard>()->played);
    const float releasedAtY = played.transform().position().y;

    // 2 s later the dealer lays its cheapest card, "NEED!" over it when it is new, and asks for the request.
    ASSERT_TRUE(run.RunUntil([&] { return battle.enemyOfferedCards.size() == 1; }, 3));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - droppedAt, 2.0, 0.05);
    EXPECT_LT(played.transform().position().y, releasedAtY);  // it fell onto the cloth meanwhile
    const Cards first = battle.enemyOfferedCards.front();
    EXPECT_EQ(prices.Value(first, CountsAsNew(database, first)),
              *std::min_element(rollValues.begin(), rollValues.end()));
    std::vector<Cards> handNow = battle.playerCards;
    handNow.insert(handNow.end(), seen.given.begin(), seen.given.end());
    const bool needed = NewToCollection(database.savedCards.list, first) &&
                        std::none_of(handNow.begin(), handNow.end(), [&first](const Cards& card) {
                            return card.cardMetaData->Equals(*first.cardMetaData);
                        });
    EXPECT_EQ(run.RunUntil([] { return App::TextShown(Game::TradeTable::kNeedText); }, 0.5), needed);
    ASSERT_TRUE(run.RunUntil([] { return App::TextShown(kRequestPrompt); }, 1));
    EXPECT_EQ(TableCards(), 1);

    // 4. Request: the player's hand slams, and the dealer lays its dearest card left; then the accept prompt.
    const std::size_t playerSlams = run.playerSlams.size();
    ASSERT_TRUE(run.TapLabel("REQUEST"));
    EXPECT_TRUE(run.RunUntil([&] { return run.playerSlams.size() == playerSlams + 1; }, 0.1));
    ASSERT_TRUE(run.RunUntil([&] { return battle.enemyOfferedCards.size() == 2; }, 4));
    double dearestLeft = 0;
    for (std::size_t i = 0; i < roll.size(); ++i) {
        if (roll[i].cardInstanceData != first.cardInstanceData) dearestLeft = std::max(dearestLeft, rollValues[i]);
    }
    const Cards second = battle.enemyOfferedCards.back();
    EXPECT_EQ(prices.Value(second, CountsAsNew(database, second)), dearestLeft);
    ASSERT_TRUE(run.RunUntil([] { return App::TextShown(kAcceptPrompt); }, 1));
    EXPECT_EQ(TableCards(), 2);
    seen.received = battle.enemyOfferedCards;
    std::vector<CardDatabase::SavedCard> collection = database.savedCards.list;
    for (const Cards& card : seen.received) {
        if (NewToCollection(database.savedCards.list, card)) seen.receivedNew.push_back(card);
        if (!NewToCollection(collection, card)) continue;
        seen.receivedSaved.push_back(card);
        collection.push_back({card.cardMetaData->name, card.cardInstanceData});
    }

    // H: each kept card once, then every final card once (the hand left, the received and the kept cards), each
    // at the new-card value: the kept cards are new this round, and the final count takes every card as new.
    std::vector<Cards> finalCards = battle.playerCards;
    finalCards.insert(finalCards.end(), seen.received.begin(), seen.received.end());
    finalCards.insert(finalCards.end(), seen.kept.begin(), seen.kept.end());
    seen.haul = 0;
    for (const Cards& card : seen.kept)
        seen.haul += prices.Value(card, true);
    for (const Cards& card : finalCards)
        seen.haul += prices.Value(card, true);

    // 5. Accept: the dealer's 2 s reaction, its own accept, and the win screen.
    const std::vector<CardDatabase::SavedCard> savedBefore = database.savedCards.list;
    const std::vector<CardDatabase::SavedCard> newBefore = database.newCardsThisRound.list;
    ASSERT_TRUE(run.TapLabel("ACCEPT"));
    const Game::UIBattleWin& win = *Game::UIBattleWin::instance;
    ASSERT_TRUE(run.RunUntil([&] { return win.isVisible(); }, 6));
    ASSERT_EQ(run.enemySlams.size(), 1u);
    ASSERT_FALSE(run.playerSlams.empty());
    EXPECT_GE(run.enemySlams.back() - run.playerSlams.back(), 2.0);
    EXPECT_EQ(win.money, seen.haul);
    EXPECT_EQ(InstancesOf(battle.playerCards), InstancesOf(finalCards));
    for (const Cards& given : seen.given)
        EXPECT_EQ(InstancesOf(battle.playerCards).count(given.cardInstanceData.get()), 0u);

    // The collection and the round's new cards gained exactly the received cards that were new.
    auto gained = [](const std::vector<CardDatabase::SavedCard>& before,
                     const std::vector<CardDatabase::SavedCard>& after) {
        Instances added;
        EXPECT_GE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i < before.size()) {
                EXPECT_EQ(after[i].instance, before[i].instance) << "entry " << i << " changed";
            } else {
                added.insert(after[i].instance.get());
            }
        }
        return added;
    };
    EXPECT_EQ(gained(savedBefore, database.savedCards.list), InstancesOf(seen.receivedSaved));
    EXPECT_EQ(gained(newBefore, database.newCardsThisRound.list), InstancesOf(seen.receivedNew));
    EXPECT_EQ(E2e::Stored(CardDatabase::kSavedCardsKey).list.size(), database.savedCards.list.size());
    EXPECT_EQ(E2e::Stored(CardDatabase::kNewCardsKey).list.size(), database.newCardsThisRound.list.size());

    // The win screen: the haul, the number of cards and, a moment later, the cards in its own fan.
    const bool alternative = win.altInfoBox->activeSelf();
    if (!alternative) EXPECT_EQ(win.moneyAmount->text, Game::Currency::Format(seen.haul, 2, false));
    const Game::CardFan& winFan = Named<Game::CardFan>("WinCardFan");
    if (alternative) {
        EXPECT_EQ(win.newCardsAmount->text, std::to_string(finalCards.size()));
        ASSERT_TRUE(run.RunUntil([&] { return Shown(winFan.list).size() == finalCards.size(); }, 2));
        EXPECT_EQ(InstancesOf(Shown(winFan.list)), InstancesOf(finalCards));
    } else {
        // The cards new this round: the pack's six and the received new ones, each design once in the fan.
        EXPECT_EQ(win.newCardsAmount->text, std::to_string(seen.pack.size() + seen.receivedNew.size()));
        std::set<std::string> designs;
        for (const std::vector<Cards>* cards : {&seen.pack, &seen.receivedNew}) {
            for (const Cards& card : *cards)
                designs.insert(card.cardMetaData->name);
        }
        ASSERT_TRUE(run.RunUntil([&] { return Shown(winFan.list).size() == designs.size(); }, 2));
        std::set<std::string> shownDesigns;
        for (const Cards& card : Shown(winFan.list))
            shownDesigns.insert(card.cardMetaData->name);
        EXPECT_EQ(shownDesigns, designs);
    }
}

// After the win the table is still: no table card, no turn, nothing paid or saved, one win screen.
void NothingMovesAfterTheWin(FirstTradeRun& run)
{
    const Game::UIBattleWin& win = *Game::UIBattleWin::instance;
    const TradingGame& battle = *TradingGame::instance;
    const std::string saved = Engine::PlayerPrefs::GetString(CardDatabase::kSavedCardsKey);
    const std::string news = Engine::PlayerPrefs::GetString(CardDatabase::kNewCardsKey);
    const double haul = win.money;
    const std::size_t hand = battle.playerCards.size();
    run.Wait(kIdleAfterWinSeconds);
    const std::vector<Game::TradeTable*> tables = Engine::FindObjectsOfType<Game::TradeTable>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Live(tables.front()->fan->list), 0u);  // the hand, the played card with it
    EXPECT_EQ(Live(tables.front()->enemyCardFan->list), 0u);
    EXPECT_EQ(TableCards(), 0);
    EXPECT_TRUE(battle.enemyOfferedCardObjects.empty());
    EXPECT_FALSE(TradingGame::isActive());
    EXPECT_FALSE(Game::DraggableCard::canDrag());
    EXPECT_FALSE(AnyPromptShown());
    EXPECT_EQ(battle.playerCards.size(), hand);
    EXPECT_EQ(win.money, haul);
    EXPECT_EQ(Game::Currencies::money().amount(), kStartMoney);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kSavedCardsKey), saved);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kNewCardsKey), news);
    EXPECT_EQ(run.winShows, 1);
    // The player lingers over the haul until a minute of play has passed, when the studio lets an interstitial show.
    run.Wait(std::max(0, E2e::kInterstitialPlaySeconds + 1 - Drosk::Core::SDKManager::timeInGame()));
    EXPECT_TRUE(run.adsSeen.empty());
}

// How the player collects.
enum class Collect {
    Plain,  // "Collect": an interstitial, the haul once
    Fixed,  // the x3 button: a video
    Timer,  // the timer button, pressed as the pointer reaches `stopAt`: a video
};

// Press the timer button in the frame that brings the pointer to `x`, so the press freezes it there.
void StopThePointerAt(FirstTradeRun& run, float x)
{
    const Engine::RectTransform& pointer = *Game::UIBattleWin::instance->timerCollectPointer;
    float previous = pointer.anchoredPosition().x;
    float step = 0;  // the pointer's last move in a frame
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const float now = pointer.anchoredPosition().x;
            if (now != previous) step = now - std::exchange(previous, now);
            return step != 0 && std::abs(now + step - x) < 1;
        },
        3));
    ASSERT_TRUE(run.Press(kTimerCollect, 0));
}

// 6. The shop again, with the skin-shop button, and everything the first trade leaves behind.
void BackInTheShop(FirstTradeRun& run, const TradeSeen& seen, double paid, int rewardedBefore)
{
    ASSERT_TRUE(run.UntilStage(0, 12)) << run.engine->Log().Dump();
    const Engine::GameObject& skins = Game::UIHUD::instance->transform().Find("Panel/Buttons/ShopButton")->gameObject();
    EXPECT_TRUE(run.RunUntil([&] { return skins.activeInHierarchy(); }, 2));
    const double money = kStartMoney - seen.price + paid;
    EXPECT_EQ(Game::Currencies::money().amount(), money);
    EXPECT_EQ(StoredMoney(), money);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Game::FTUEManager::kCompleteKey), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level"), 2);
    EXPECT_EQ(std::count(run.completions.begin(), run.completions.end(), Game::UIBattleWin::kLevelId), 1);
    EXPECT_EQ(Game::QuillonManager::rewardedActions(), rewardedBefore + 1);
    EXPECT_EQ(run.winShows, 1);
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();
}

// ---- The money of the collect ------------------------------------------------------------------------------------

struct CollectCase {
    const char* name;
    E2e::RunSetup setup;
    Collect collect = Collect::Plain;
    Lx::FakeLxSDK::VideoOutcome video = Lx::FakeLxSDK::VideoOutcome::Success;
    int multiplier = 1;  // what the collect pays, in hauls
};

void PrintTo(const CollectCase& row, std::ostream* out)
{
    *out << row.name;
}

class FirstTradeCollect : public testing::TestWithParam<CollectCase> {};

TEST_P(FirstTradeCollect, PaysTheHaulLessThePackAndEndsTheFirstTrade)
{
    const CollectCase& row = GetParam();
    const Prices prices;
    FirstTradeRun run(row.setup);
    run.sdk->videoOutcome = row.video;
    TradeSeen seen;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstPack(run, prices, seen));
    ASSERT_NO_FATAL_FAILURE(TradeToTheWin(run, prices, seen));
    ASSERT_NO_FATAL_FAILURE(NothingMovesAfterTheWin(run));

    const Game::UIBattleWin& win = *Game::UIBattleWin::instance;
    if (win.altInfoBox->activeSelf()) {
        const double difference = std::nearbyint(seen.haul) - seen.price;
        const bool profit = difference >= 0;
        EXPECT_EQ(win.valueDifferentialLabel->text,
                  (profit ? "PROFIT: " : "SPENT: ") + Game::Currency::Format(difference, 2, false));
        EXPECT_EQ(win.valueDifferentialLabel->color, profit ? kWhite : kRed);
    }
    const int rewardedBefore = Game::QuillonManager::rewardedActions();
    switch (row.collect) {
        case Collect::Plain:
            ASSERT_TRUE(run.Press("Collect"));
            break;
        case Collect::Fixed:
            EXPECT_EQ(win.collectButtonX3Text->text, Game::Currency::Format(seen.haul * 3, 1, false));
            ASSERT_TRUE(run.Press(kFixedCollect));
            break;
        case Collect::Timer:
            ASSERT_NO_FATAL_FAILURE(StopThePointerAt(run, 400));
            EXPECT_NEAR(win.timerCollectPointer->anchoredPosition().x, 400, 1);
            break;
    }
    if (row.collect == Collect::Plain) {
        ASSERT_TRUE(run.RunUntil([&] { return run.adsSeen.size() == 2; }, 2));
        EXPECT_EQ(run.adsSeen, (Strings{"interstitial shown", "interstitial closed"}));
        EXPECT_EQ(run.sdk->interstitialsShown, Strings{Game::UIBattleWin::kCollectInterstitial});
        EXPECT_TRUE(run.sdk->rewardedShown.empty());
    } else {
        ASSERT_TRUE(run.RunUntil([&] { return !run.sdk->rewardedShown.empty(); }, 2));
        EXPECT_EQ(run.sdk->rewardedShown, Strings{Game::UIBattleWin::kCollectVideo});
        EXPECT_TRUE(run.adsSeen.empty());
    }
    ASSERT_NO_FATAL_FAILURE(BackInTheShop(run, seen, row.multiplier * seen.haul, rewardedBefore));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FirstTradeCollect,
    testing::Values(
        CollectCase{.name = "Plain", .setup = {}, .collect = Collect::Plain, .multiplier = 1},
        CollectCase{.name = "FixedTimesThreeWatched",
                    .setup = {.remote = {{"useTimerMultiplier", "false"}}},
                    .collect = Collect::Fixed,
                    .multiplier = 3},
        CollectCase{.name = "TimerStoppedAtTheMiddleWatched", .setup = {}, .collect = Collect::Timer, .multiplier = 5},
        CollectCase{.name = "TimerVideoRefused",
                    .setup = {},
                    .collect = Collect::Timer,
                    .video = Lx::FakeLxSDK::VideoOutcome::Cancel,
                    .multiplier = 1},
        CollectCase{.name = "AlternativeEndScreen",
                    .setup = {.remote = {{"useAlternativeEndScreen", "true"}}},
                    .collect = Collect::Plain,
                    .multiplier = 1}),
    [](const testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

// ---- Small tutorial hands ----------------------------------------------------------------------------------------

struct SmallHandCase {
    const char* name;
    std::size_t hand;  // cards the fixture pack leaves in the hand: 1 or 0
};

void PrintTo(const SmallHandCase& row, std::ostream* out)
{
    *out << row.name;
}

class FirstTradeSmallHand : public testing::TestWithParam<SmallHandCase> {};

// The fixture replaces the opened pack before Continue: its three designs alone, all new this round (a hand of 0),
// or with one of its copies (a hand of 1).
TEST_P(FirstTradeSmallHand, ReachesTheWinAndCollects)
{
    const SmallHandCase& row = GetParam();
    const Prices prices;
    FirstTradeRun run({});
    TradeSeen seen;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstPack(run, prices, seen));
    CardDatabase& database = *CardDatabase::instance;
    std::vector<Cards> fixture = seen.kept;
    if (row.hand == 1) fixture.push_back(seen.hand.back());
    database.recentPack.list.clear();
    database.newCardsThisRound.list.clear();
    for (const Cards& card : fixture) {
        database.recentPack.list.push_back({card.cardMetaData->name, card.cardInstanceData});
        database.newCardsThisRound.list.push_back({card.cardMetaData->name, card.cardInstanceData});
    }
    database.UpdateRecentPackSave();

    ASSERT_NO_FATAL_FAILURE(GoToTheTable(run));
    TradingGame& battle = *TradingGame::instance;
    EXPECT_EQ(static_cast<std::size_t>(battle.totalCardCount), row.hand);
    std::vector<Cards> received;
    if (row.hand == 1) {
        ASSERT_EQ(battle.enemyCards.size(), 1u);
        ASSERT_TRUE(run.PlayFirstTrade());
        received = battle.enemyOfferedCards;
    }
    const Game::UIBattleWin& win = *Game::UIBattleWin::instance;
    ASSERT_TRUE(run.RunUntil([&] { return win.isVisible(); }, 6));
    // The kept cards twice, the received one once; the given card not at all.
    double haul = 0;
    for (const Cards& card : seen.kept)
        haul += 2 * prices.Value(card, true);
    for (const Cards& card : received)
        haul += prices.Value(card, true);
    EXPECT_EQ(win.money, haul);
    seen.haul = haul;

    ASSERT_NO_FATAL_FAILURE(NothingMovesAfterTheWin(run));
    const int rewardedBefore = Game::QuillonManager::rewardedActions();
    ASSERT_TRUE(run.Press("Collect"));
    ASSERT_NO_FATAL_FAILURE(BackInTheShop(run, seen, haul, rewardedBefore));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FirstTradeSmallHand,
                         testing::Values(SmallHandCase{"HandOfOne", 1}, SmallHandCase{"HandOfNone", 0}),
                         [](const testing::TestParamInfo<SmallHandCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
