#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/RenderTexture.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/cards/achievements/CardAchievementHelper.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/booster/BoxCard.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/cards/shop/ShopKeeperIK.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/UnownedCard.h"
#include "game/cards/viewer/CardViewer.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/platform/QuillonManager.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "monetization/crosspromo/UICrossPromoController.h"
#include "tests/e2e/game/ShopLoopRun.h"

namespace {

using E2e::ShopLoopRun;
using E2e::Stored;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Game::CardDatabase;
using Game::CardGameManager;
using Game::GlobalScene;
using Game::SimpleStageManager;
using Halvern::CrossPromo::UICrossPromoController;
using Strings = std::vector<std::string>;

// A float draw below the shiny chance only when it is doubled (0.05 shipped).
constexpr float kShinyDraw = 0.08f;

// A card as the player tells it apart: name, shiny, first edition and value rarity.
using Variant = std::tuple<std::string, bool, bool, int>;

Variant VariantOf(const Game::CardMetaData& card, const Game::CardInstanceData& instance)
{
    return {card.name, instance.isShiny, instance.isFirstEdition, instance.valueRarity};
}

// ---- What the player sees -------------------------------------------------------------------------------------

// Return the object at `path` below the main overlay.
GameObject& OverlayPart(const char* path)
{
    Engine::Transform* found = Game::UIHUD::instance->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
}

// Which of the overlay's four visit buttons show: binder, settings, achievements, wheel.
std::vector<bool> VisitButtons()
{
    std::vector<bool> shown;
    for (const char* path : {"Panel/Buttons/BinderButton", "Panel/Buttons/SettingsButton",
                             "Panel/Buttons/AchievementSlot", "Panel/Buttons/WheelSlot"})
        shown.push_back(OverlayPart(path).activeInHierarchy());
    return shown;
}

// Return the number a counter text shows ("1,234" reads 1234).
double Amount(const std::string& text)
{
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != ','; });
    return digits.empty() ? -1 : std::stod(digits);
}

// The card views of the viewer, as the player has seen them: their variants, in stack order.
std::vector<Variant> ViewVariants()
{
    std::vector<Variant> variants;
    for (const Engine::Ref<Game::Card>& ref : Game::CardViewer::instance->cards) {
        const Game::Card* view = ref.Get();
        if (view != nullptr && view->metaData && view->instance)
            variants.push_back(VariantOf(*view->metaData, *view->instance));
    }
    return variants;
}

// The rolled pack's variants.
std::vector<Variant> RolledVariants()
{
    std::vector<Variant> variants;
    for (std::size_t i = 0; i < CardGameManager::cards().size(); ++i)
        variants.push_back(VariantOf(*CardGameManager::cards()[i], *CardGameManager::cardsData()[i]));
    return variants;
}

std::vector<Variant> Sorted(std::vector<Variant> variants)
{
    std::sort(variants.begin(), variants.end());
    return variants;
}

// Return whether `instance` is one of the rolled pack's instances (the very objects).
bool IsRolled(const std::shared_ptr<Game::CardInstanceData>& instance)
{
    const auto& rolled = CardGameManager::cardsData();
    return std::find(rolled.begin(), rolled.end(), instance) != rolled.end();
}

// The achievement that counts every card: its helper has no condition.
const Game::Achievement& EveryCardAchievement()
{
    for (const Engine::Ref<Game::Achievement>& ref : Game::AchievementManager::instance->achievements) {
        const Game::Achievement* achievement = ref.Get();
        const auto* helper = achievement->gameObject().GetComponent<Game::CardAchievementHelper>();
        if (helper != nullptr && helper->achievementConditions == 0) return *achievement;
    }
    ADD_FAILURE() << "no achievement without conditions";
    return *Game::AchievementManager::instance->achievements.front();
}

// The main overlay as the player reads it: the money counter, then its row of buttons from left to right. Each
// shown part by the name of what it leads to.
Strings OverlayInReadingOrder()
{
    struct Seen {
        std::string name;
        Engine::Vector3 centre;
    };
    std::vector<Seen> shown;
    for (const auto& [name, path] :
         {std::pair{"Money", "Panel/Money"}, std::pair{"Binder", "Panel/Buttons/BinderButton"},
          std::pair{"Achievements", "Panel/Buttons/AchievementSlot"}, std::pair{"Skins", "Panel/Buttons/ShopButton"},
          std::pair{"Wheel", "Panel/Buttons/WheelSlot"}, std::pair{"Settings", "Panel/Buttons/SettingsButton"}}) {
        const GameObject& part = OverlayPart(path);
        if (!part.activeInHierarchy()) continue;
        Engine::Vector3 corners[4];
        dynamic_cast<const Engine::RectTransform&>(part.transform()).GetWorldCorners(corners);
        shown.push_back({name, (corners[0] + corners[2]) * 0.5f});
    }
    // Top to bottom, then left to right; parts of one row share their centre's height.
    std::stable_sort(shown.begin(), shown.end(), [](const Seen& a, const Seen& b) {
        if (std::abs(a.centre.y - b.centre.y) > 1) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    Strings names;
    for (const Seen& part : shown)
        names.push_back(part.name);
    return names;
}

// ---- The trade table ------------------------------------------------------------------------------------------

// The trade side of the loop: the first trade at the table as its prompts ask, then the win screen's "Collect".
// Return the haul the win screen collected.
double CollectTheHaul(ShopLoopRun& run)
{
    EXPECT_EQ(run.overlay.back(), "hidden");  // the trade scene hides the loading overlay
    const int level = Game::GameEvents::Level();
    EXPECT_TRUE(run.PlayFirstTrade());
    EXPECT_TRUE(run.RunUntil([] { return App::FindVisibleButton("Collect").has_value(); }, 5));
    const Game::UIBattleWin* win = Game::UIBattleWin::instance.Get();
    const double haul = win != nullptr ? win->money : 0;
    EXPECT_GT(haul, 0);
    EXPECT_TRUE(run.Press("Collect"));
    // Collecting, once the interstitial is over, completes the level "Trading" and the first-trade tutorial.
    EXPECT_TRUE(run.RunUntil([] { return Game::FTUEManager::isFTUEComplete(); }, 5));
    EXPECT_EQ(Game::GameEvents::Level(), level + 1);
    EXPECT_EQ(ShopLoopRun::Analytics().back(), "level_02_completed");
    EXPECT_TRUE(Game::FTUEManager::isFTUEComplete());
    return haul;
}

// ---- The runs -------------------------------------------------------------------------------------------------

TEST(ShopLoop, AFirstPackFromTheShopThroughTheViewerAndTheTradeBackToAShopWithTheOverlayButtons)
{
    ShopLoopRun run;

    // 1. "Loading", then the shop, with the money counter and none of the visit buttons.
    ASSERT_TRUE(run.UntilStage(0, 14)) << run.engine->Log().Dump();
    EXPECT_EQ(run.overlay, (Strings{"Loading", "hidden"}));
    ASSERT_TRUE(run.RunUntil([] { return OverlayPart("Panel/Money").activeInHierarchy(); }, 1));
    EXPECT_EQ(OverlayPart("Panel/Money/Amount").GetComponent<Engine::Text>()->text, "10");
    EXPECT_EQ(VisitButtons(), std::vector<bool>(4, false));
    // The cross-promotion square plays a house video into its image. The queue and the video come from the loopback
    // ad server on worker threads, which a busy machine slows against the frames: the square gets ten seconds.
    const UICrossPromoController& square = *UICrossPromoController::instance;
    ASSERT_TRUE(run.RunUntil([&] { return square.CurrentAd() != nullptr; }, 10)) << run.engine->Log().Dump();
    EXPECT_TRUE(square.gameObject().activeInHierarchy());
    EXPECT_EQ(square.adSquare->texture, square.RenderTexture());
    run.Wait(0.1);
    EXPECT_NE(square.RenderTexture()->GetPixel(256, 256), Engine::Color32());

    // 2. A tap on the Starter shelf outlines it, turns the shopkeeper's head to it and prices the buy button.
    ASSERT_TRUE(run.Tap("Shelf Starter"));
    const GameObject& shelf = *GameObject::Find("Shelf Starter");
    const Engine::Outline& outline = *shelf.GetComponent<Game::ShopShelf>()->outline;
    EXPECT_TRUE(outline.enabled);
    EXPECT_EQ(outline.effectDistance, Engine::Vector2(10, 10));
    const Game::ShopKeeperIK& keeper = *Game::ShopKeeperIK::instance;
    EXPECT_TRUE(keeper.ikActive);
    EXPECT_EQ(keeper.lookObj.Get(), &shelf.transform());
    const Engine::Button& buy = *Game::UIShopScreen::instance->buyButton;
    EXPECT_TRUE(buy.IsInteractable());
    EXPECT_TRUE(App::FindVisibleButton("10").has_value());

    // 3. Buy: the booster box, its hand sweeping; Select raises one booster out of it. The square hides.
    ASSERT_TRUE(run.Press("10"));
    ASSERT_TRUE(run.UntilStage(1));
    EXPECT_FALSE(square.gameObject().activeInHierarchy());
    const Game::SelectableCardPacketDisplay& box = *Game::SelectableCardPacketDisplay::instance;
    EXPECT_TRUE(box.box->activeInHierarchy());
    const Engine::Vector3 handFrom = box.selectionHand->transform().position();
    run.Wait(0.2);
    EXPECT_NE(box.selectionHand->transform().position(), handFrom);
    ASSERT_TRUE(run.Press("Select"));
    run.Wait(0.2);
    int raised = 0;
    for (const Engine::Ref<Game::BoxCard>& booster : box.Boosters()) {
        const float rise = booster->transform().localPosition().y - booster->originalPosition.y;
        raised += rise > box.raiseAmount ? 1 : 0;
    }
    EXPECT_EQ(raised, 1);

    // 4. The pack lies ready; a drag down 0.35 of the screen bursts it open, and the viewer follows 1.5 s later.
    ASSERT_TRUE(run.UntilStage(SimpleStageManager::kPackOpeningStage));
    ASSERT_TRUE(run.Drag("FullCardPack", {0, -0.35f}));
    ASSERT_TRUE(run.openedAt.has_value());
    EXPECT_TRUE(Game::CardPacketOpener::instance->starParticles->isPlaying());
    ASSERT_TRUE(run.UntilStage(3));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - *run.openedAt, 1.5, 0.04);

    // 5. The first card, "1" of "/6".
    const Game::UIViewCardsScreen& viewer = *Game::UIViewCardsScreen::instance;
    EXPECT_EQ(viewer.cardNumberCurrent->text, "1");
    EXPECT_EQ(viewer.cardNumberTotal->text, "/6");
    const Game::CardViewer& stack = *Game::CardViewer::instance;
    ASSERT_TRUE(run.RunUntil([&] { return !stack.cards.empty(); }, 0.1));
    const Game::Card& first = *stack.cards.front();
    EXPECT_TRUE(first.gameObject().activeInHierarchy());
    EXPECT_EQ(first.instance, CardGameManager::cardsData().front());  // the pack's first card, as rolled

    // 6. After 0.7 s, five swipes: each a sound, a count-up of the card's value on the running total, and the next
    // number; then Continue and Try again.
    run.Wait(0.75);
    double total = Amount(viewer.totalText->text);
    for (int card = 2; card <= 6; ++card) {
        const std::size_t sounds = run.speakers->Audible().size();
        ASSERT_TRUE(run.Drag("Card", {0.3f, 0.12f}));
        EXPECT_EQ(viewer.cardNumberCurrent->text, std::to_string(card));
        ASSERT_EQ(run.speakers->Audible().size(), sounds + 1);
        EXPECT_THAT(run.speakers->Audible().back(), testing::AnyOf("show_card", "special_card"));
        const Game::Card& top = *stack.cards[static_cast<std::size_t>(card - 1)];
        const double value = top.instance->savedValue;
        const double counting = Amount(viewer.valueText->text);
        EXPECT_GE(counting, 1);
        EXPECT_LT(counting, value);
        EXPECT_GE(Amount(viewer.totalText->text), total);
        run.Wait(0.5);
        EXPECT_EQ(Amount(viewer.valueText->text), value);
        total += value;
        EXPECT_EQ(Amount(viewer.totalText->text), total);
    }
    EXPECT_TRUE(App::FindVisibleButton("Continue").has_value());
    EXPECT_TRUE(App::FindVisibleButton("Try again").has_value());
    EXPECT_EQ(CardGameManager::totalPullValue(), total);
    // Every view is bound, to the rolled pack's cards.
    ASSERT_EQ(ViewVariants().size(), 6u);
    EXPECT_EQ(Sorted(ViewVariants()), Sorted(RolledVariants()));
    // The achievement that counts every card has counted the five.
    const Game::Achievement& everyCard = EveryCardAchievement();
    EXPECT_EQ(everyCard.currentProgress, 5);
    const std::string everyCardKey = everyCard.ID + Game::Achievement::kKeySuffix;

    // 7. The player looks at the pack until a minute of play has passed (no interstitial comes before), then
    // presses Continue: the interstitial, then the partner search, the partner at 2 s and the trade at 6 s.
    run.Wait(E2e::kInterstitialPlaySeconds + 1 - Drosk::Core::SDKManager::timeInGame());
    ASSERT_GE(Drosk::Core::SDKManager::timeInGame(), E2e::kInterstitialPlaySeconds);
    run.overlay.clear();
    const int timesPlayed = CardGameManager::timesPlayed();
    ASSERT_TRUE(run.Press("Continue"));
    const double pressedAt = Engine::Time::realtimeSinceStartup();
    EXPECT_EQ(CardGameManager::timesPlayed(), timesPlayed + 1);
    ASSERT_TRUE(run.RunUntil([&] { return !run.overlay.empty() && run.overlay.back() != "hidden"; }, 1));
    EXPECT_EQ(run.sdk->interstitialsShown, Strings{"I_TRADE"});
    EXPECT_EQ(run.adsSeen, (Strings{"interstitial shown", "interstitial closed"}));
    EXPECT_EQ(run.overlay.back(), "Finding Trade Partner...");
    EXPECT_NEAR(*run.overlayChangedAt - pressedAt, 0.2, 0.04);
    const double searchFrom = *run.overlayChangedAt;
    ASSERT_TRUE(run.RunUntil([&] { return run.overlay.back() != "Finding Trade Partner..."; }, 3));
    EXPECT_NEAR(*run.overlayChangedAt - searchFrom, 2.0, 0.04);
    const Game::UILevelCompleteScreen& loading = *Game::UILevelCompleteScreen::instance;
    EXPECT_EQ(run.overlay.back(), "partner " + loading.opponentNameLabel->text);
    EXPECT_FALSE(loading.opponentNameLabel->text.empty());
    EXPECT_TRUE(loading.flagImage->enabled);
    EXPECT_NE(loading.flagImage->sprite, nullptr);
    EXPECT_EQ(Game::FTUEManager::stage(), Game::FTUEManager::FTUEStage::INTRO);
    GlobalScene& root = *GlobalScene::instance;
    ASSERT_TRUE(run.RunUntil([&] { return root.lastLoadedScene == GlobalScene::kTradeScene; }, 5));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - searchFrom, 6.0, 0.1);

    // What the first pack left behind.
    const double cost = Game::GameBalance::instance->activeData->packets.front().cost;
    EXPECT_EQ(Game::Currencies::money().amount(), 10);
    EXPECT_EQ(CardGameManager::selectedPrice(), cost);
    const CardDatabase& database = *CardDatabase::instance;
    std::set<const Game::CardInstanceData*> recent;
    for (const CardDatabase::SavedCard& entry : database.recentPack.list)
        recent.insert(entry.instance.get());
    std::set<const Game::CardInstanceData*> rolled;
    for (const std::shared_ptr<Game::CardInstanceData>& instance : CardGameManager::cardsData())
        rolled.insert(instance.get());
    EXPECT_EQ(database.recentPack.list.size(), 6u);
    EXPECT_EQ(recent, rolled);  // the very instances the pack was rolled with
    EXPECT_EQ(Stored(CardDatabase::kRecentPackKey).list.size(), 6u);
    EXPECT_EQ(Stored(CardDatabase::kNewCardsKey).list.size(), 6u);
    EXPECT_FALSE(database.savedCards.list.empty());
    for (const CardDatabase::SavedCard& entry : database.savedCards.list)
        EXPECT_TRUE(IsRolled(entry.instance)) << entry.cardName;
    EXPECT_EQ(Stored(CardDatabase::kSavedCardsKey).list.size(), database.savedCards.list.size());
    EXPECT_EQ(Game::GameEvents::Level(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CardDatabase::kHighestBoughtPacketTierKey, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Game::UIShopScreen::kFirstTimeBinderKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Game::UIShopScreen::kFirstTimeHelpShopKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Starter.hasBeenOpened"), 1);
    // The shop's cross-promotion square asks twice: when the shop shows (no square yet in this run) and when the
    // overlay starts, once the publisher SDK has begun its initialization.
    EXPECT_EQ(
        ShopLoopRun::Analytics(),
        (Strings{"First_Load", R"(cross_promo_attempt {"platform":"Android"})",
                 R"(cross_promo_ad_fetched {"platform":"Android"})", R"(cross_promo_attempt {"platform":"Android"})",
                 R"(cross_promo_ad_fetched {"platform":"Android"})", "Bought_Pack_Tier_1",
                 "card packet Starter first opened", R"(level_completed {"level":"1","level_type":"OpenPack"})",
                 "level_01_completed"}));
    EXPECT_EQ(Game::QuillonManager::rewardedActions(), 5);
    EXPECT_EQ(run.openedCards, 5);
    EXPECT_EQ(PlayerPrefs::GetString(everyCardKey), R"({"isComplete":false,"currentProgress":5})");
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();

    // The trade, and the second visit.
    const double haul = CollectTheHaul(run);
    ASSERT_TRUE(run.UntilStage(0)) << run.engine->Log().Dump();
    run.Wait(1);  // the money counter counts up to the balance
    EXPECT_EQ(VisitButtons(), std::vector<bool>(4, true));
    // The money counter over the row of buttons, the skin shop's third in the row (the first trade is done).
    EXPECT_EQ(OverlayInReadingOrder(), (Strings{"Money", "Binder", "Achievements", "Skins", "Wheel", "Settings"}));
    const Engine::Transform& skins = OverlayPart("Panel/Buttons/ShopButton").transform();
    EXPECT_EQ(skins.GetSiblingIndex(), 2);
    EXPECT_EQ(skins.GetChild(2)->localScale().x, 1);
    EXPECT_TRUE(Stored(CardDatabase::kNewCardsKey).list.empty());
    EXPECT_FALSE(GlobalScene::firstPlay());
    const auto sleeves = Game::BinderCounter::CountSleeves(database.cards, Stored(CardDatabase::kSavedCardsKey).list);
    EXPECT_GE(sleeves.totalUnlocked, 1);
    EXPECT_EQ(OverlayPart("Panel/Buttons/BinderButton/Count").GetComponent<Engine::Text>()->text,
              std::to_string(sleeves.totalUnlocked) + " / 63");
    const double balance = 10 - cost + std::ceil(haul);
    EXPECT_EQ(Game::Currencies::money().amount(), balance);
    EXPECT_EQ(Amount(OverlayPart("Panel/Money/Amount").GetComponent<Engine::Text>()->text), balance);
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();
}

TEST(ShopLoop, TryAgainAfterAWatchedVideoOpensTheSamePackAgainAtADoubledShinyChance)
{
    ShopLoopRun run;
    ASSERT_TRUE(run.UntilStage(0, 14)) << run.engine->Log().Dump();
    E2e::BuyTheStarterPack(run, "10");
    E2e::OpenThePackAndViewIt(run);
    const std::vector<std::shared_ptr<Game::CardInstanceData>> firstPack = CardGameManager::cardsData();
    const std::string savedCards = PlayerPrefs::GetString(CardDatabase::kSavedCardsKey);
    const std::string recentPack = PlayerPrefs::GetString(CardDatabase::kRecentPackKey);
    ASSERT_FALSE(savedCards.empty());

    // Every float draw of the new roll is scripted: 0.08 is shiny only at the doubled chance.
    run.draws->scriptedFloat = kShinyDraw;
    run.draws->scripted = true;
    const std::size_t overlayFrom = run.overlay.size();
    ASSERT_TRUE(run.Press("Try again"));
    ASSERT_TRUE(run.UntilStage(SimpleStageManager::kPackOpeningStage)) << run.engine->Log().Dump();
    run.draws->scripted = false;
    EXPECT_EQ(run.sdk->rewardedShown, Strings{"RV_PACK_OPEN_TRY_AGAIN"});
    EXPECT_EQ(Strings(run.overlay.begin() + static_cast<std::ptrdiff_t>(overlayFrom), run.overlay.end()),
              (Strings{"Loading", "hidden"}));
    EXPECT_TRUE(App::FindVisibleObject("FullCardPack").has_value() ||
                run.RunUntil([] { return App::FindVisibleObject("FullCardPack").has_value(); }, 2));

    // The same pack, rolled anew, every card shiny.
    EXPECT_EQ(CardGameManager::selectedPacket()->id, "Starter");
    ASSERT_EQ(CardGameManager::cardsData().size(), 6u);
    for (const std::shared_ptr<Game::CardInstanceData>& card : CardGameManager::cardsData()) {
        EXPECT_TRUE(card->isShiny);
        EXPECT_FALSE(card->isFirstEdition);
        EXPECT_EQ(std::count(firstPack.begin(), firstPack.end(), card), 0);
    }
    EXPECT_FALSE(CardGameManager::isDoubleShinyChance());
    // Straight back to the opening: the shop was entered once, the pack counted as opened once, and what the first
    // viewing saved is as it was.
    EXPECT_EQ(run.shopEntries, 1);
    const Strings events = ShopLoopRun::Analytics();
    EXPECT_EQ(std::count(events.begin(), events.end(), "card packet Starter first opened"), 1);
    EXPECT_EQ(PlayerPrefs::GetString(CardDatabase::kSavedCardsKey), savedCards);
    EXPECT_EQ(PlayerPrefs::GetString(CardDatabase::kRecentPackKey), recentPack);
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();
}

TEST(ShopLoop, CardSetModeShowsTheFirstSetAndAWatchedVideoGetsItsFirstMissingCard)
{
    // The daily rewards are off: their screen would open over the set at this first visit after the first trade.
    ShopLoopRun run({.remote = {{"uselevelProgressionMode", "true"}, {"useDailyRewards", "false"}},
                     .stored = {{"isFTUEComplete", 1}}});
    ASSERT_TRUE(run.UntilStage(0, 14)) << run.engine->Log().Dump();
    const Game::UILevelSetDisplay& set = *Game::UILevelSetDisplay::instance;
    ASSERT_TRUE(run.RunUntil([&] { return set.isVisible(); }, 2));
    ASSERT_EQ(Game::LevelProgressionManager::currentLevelIndex(), 0);
    const Game::LevelProgressionManager::Level& level = *Game::LevelProgressionManager::currentLevel();
    EXPECT_EQ(set.Title->text, level.levelID);
    ASSERT_EQ(set.setCards.size(), 3u);
    for (const Engine::Ref<Game::SetCard>& tile : set.setCards) {
        EXPECT_TRUE(tile->unownedCard->gameObject().activeSelf());
        EXPECT_FALSE(tile->card->gameObject().activeSelf());
    }

    const std::string key = "Level." + level.levelID;
    ASSERT_FALSE(PlayerPrefs::HasKey(key));
    ASSERT_TRUE(run.Press("Get it now"));
    ASSERT_TRUE(run.RunUntil([&] { return PlayerPrefs::HasKey(key); }, 2));
    // In the frame the video's reward came: the first slot is filled, stored, and its tile shows the card, first in
    // the row.
    const std::string stored = PlayerPrefs::GetString(key);
    EXPECT_EQ(stored.find(R"("hasCard":true)"), stored.rfind(R"("hasCard":true)")) << stored;
    EXPECT_NE(stored.find(R"("hasCard":true)"), std::string::npos) << stored;
    const Game::LevelProgressionManager::RequiredCard& slot = level.requiredCards.front();
    EXPECT_TRUE(slot.hasCard);
    EXPECT_FALSE(level.requiredCards[1].hasCard);
    const Game::SetCard& tile = *set.setCards.front();
    EXPECT_TRUE(tile.card->gameObject().activeSelf());
    EXPECT_FALSE(tile.unownedCard->gameObject().activeSelf());
    EXPECT_EQ(tile.card->metaData->name, slot.requiredCard->name);
    // The collection holds the granted card as it was saved; the tile shows a copy of it.
    const CardDatabase& database = *CardDatabase::instance;
    ASSERT_EQ(database.savedCards.list.size(), 1u);
    const CardDatabase::SavedCard& granted = database.savedCards.list.front();
    EXPECT_EQ(granted.cardName, slot.requiredCard->name);
    EXPECT_NE(tile.card->instance, granted.instance);
    const CardDatabase::SavedCardList saved = Stored(CardDatabase::kSavedCardsKey);
    ASSERT_EQ(saved.list.size(), 1u);
    EXPECT_EQ(Engine::JsonUtility::ToJson(*granted.instance),
              Engine::JsonUtility::ToJson(*saved.list.front().instance));
    EXPECT_EQ(granted.instance->valueRarity, 1);
    EXPECT_EQ(granted.instance->power, 1);
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();
}

}  // namespace
