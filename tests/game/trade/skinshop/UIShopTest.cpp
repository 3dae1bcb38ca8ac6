/*
 * Plays the skin shop through `SkinShopWorld`: a test sets balance, unlocks, switches or saved
 * keys, shows a skin or opens the screen, presses a button and then reads the result. Results are
 * read on both sides, from the screen (button, label, tiles, tabs) and from the state behind it
 * (`Currencies`, `PlayerPrefs`, the active skin, `onChangeSkin`). Buying and selecting are
 * separate presses, while a reward does both in one call. Preparation comes before `ShowSkin` or
 * `Show`, since these work out what the screen displays. Frames are stepped where a video, an
 * animation or a deferred destruction has to finish.
 */
#include "game/trade/skinshop/UIShop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/skins/CharacterSkin.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/game/trade/skinshop/SkinShopWorld.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::UIShop;
using GameTests::SkinShopWorld;
using GameTests::SkinWorld;
using Action = SkinShopWorld::Action;
using Type = Game::SkinManager::Skin::SkinType;
using Strings = std::vector<std::string>;

class UIShopTest : public testing::Test {
protected:
    [[nodiscard]] static double Money() { return Game::Currencies::money().amount(); }
    // No active skin gives an empty string, so a comparison with an id fails as a plain mismatch
    // instead of reading through null.
    [[nodiscard]] static std::string Active(Type type)
    {
        const Game::SkinManager::Skin* active = Game::SkinManager::GetSkinnedObject(type)->activeSkin();
        return active != nullptr ? active->ID : "";
    }

    // Must stay above `world`, which is built with a reference to it; members are built in order
    // of declaration and destroyed in reverse.
    Engine::TestEngine engine;
    SkinShopWorld world{engine};
};

// One row of prepared state and the button expected from it. With `Action::None` the test returns
// early, so that row's label and `pressable` are not compared.
struct StateCase {
    const char* name;
    const char* id;
    double money;
    const char* ownedId;  // unlocked beforehand, or null
    bool daily;           // "useDailyRewards"
    Action action;
    const char* label;
    bool pressable;
};

class UIShopButtons : public UIShopTest, public testing::WithParamInterface<StateCase> {};

TEST_P(UIShopButtons, TheSkinsStateShowsOneActionButton)
{
    const StateCase& row = GetParam();
    // All three inputs are in place before the skin is shown, because the button, its label and
    // its pressable state are worked out at that moment.
    Game::Currencies::money().Set(row.money);
    if (row.ownedId != nullptr) world.skins.Find(row.ownedId).UnlockSkin();
    world.parameters.SetSwitch(UIShop::kUseDailyRewards, row.daily);
    world.ShowSkin(row.id);
    ASSERT_EQ(world.Shown(), row.action);
    if (row.action == Action::None) return;
    EXPECT_EQ(world.Label(row.action), row.label);
    EXPECT_EQ(world.ButtonOf(row.action).interactable, row.pressable);
}

// "hand_gold" costs 2500, so 2500 enables the button and 2499 does not; its label drops the
// fraction and reads "2k". The price of "hand_starter" follows the balance: 3000 gives "3k", 1239
// is cut to "1.23k" rather than rounded to 1.24k, 12000 stops at "5k", and -200 gives "0" with the
// button locked. Ownership wins over the daily offer, and a daily skin with the switch off gets no
// button.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIShopButtons,
    testing::Values(StateCase{"OwnedActive", "hand_basic", 10, nullptr, true, Action::Owned, "ACTIVE", false},
                    StateCase{"OwnedNotActive", "hand_gold", 10, "hand_gold", true, Action::Owned, "SELECT", true},
                    StateCase{"CoinsAffordable", "hand_gold", 2500, nullptr, true, Action::Buy, "2k", true},
                    StateCase{"CoinsShort", "hand_gold", 2499, nullptr, true, Action::Buy, "2k", false},
                    StateCase{"Ads", "hand_robot", 10, nullptr, true, Action::Ad, "WATCH\n0/5", true},
                    StateCase{"OnboardingBelowTheCap", "hand_starter", 3000, nullptr, true, Action::Buy, "3k", true},
                    StateCase{"OnboardingTruncated", "hand_starter", 1239, nullptr, true, Action::Buy, "1.23k", true},
                    StateCase{"OnboardingCapped", "hand_starter", 12000, nullptr, true, Action::Buy, "5k", true},
                    StateCase{"OnboardingNegative", "hand_starter", -200, nullptr, true, Action::Buy, "0", false},
                    StateCase{"DailyOn", "hand_daily", 10, nullptr, true, Action::Daily, "DAILY", true},
                    StateCase{"DailyOff", "hand_daily", 10, nullptr, false, Action::None, "", false},
                    StateCase{"DailyOwned", "back_daily", 10, "back_daily", true, Action::Owned, "SELECT", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The price worked out for the label is also written to the skin's `value`, and the purchase takes
// that amount: 3000 - 3000 = 0. Buying does not activate the skin, so the button then offers
// "SELECT".
TEST_F(UIShopTest, TheOnboardingPriceIsStoredInTheSkinShownAndBuyingAtItLeavesNothing)
{
    Game::Currencies::money().Set(3000);
    world.ShowSkin("hand_starter");
    EXPECT_EQ(world.shop.currentSkin->value, 3000);
    ASSERT_TRUE(world.ButtonOf(Action::Buy).Click());
    EXPECT_EQ(Money(), 0);  // the floor of 10 comes only with the next load
    EXPECT_TRUE(world.skins.Find("hand_starter").isUnlocked());
    EXPECT_EQ(world.Shown(), Action::Owned);
    EXPECT_EQ(world.Label(Action::Owned), "SELECT");
}

TEST_F(UIShopTest, ANegativeBalanceNeverBuysTheOnboardingOffer)
{
    Game::Currencies::money().Set(-200);
    world.ShowSkin("hand_starter");
    // `Invoke` runs the handlers directly, without the `interactable` test that makes `Click`
    // return false. The purchase code therefore has to refuse the balance itself.
    world.ButtonOf(Action::Buy).onClick.Invoke();  // a press that arrives anyway
    EXPECT_EQ(Money(), -200);
    EXPECT_FALSE(world.skins.Find("hand_starter").isUnlocked());
}

// Refreshing must not stack handlers on the buttons. With one handler a press takes 2500 once,
// 10000 - 2500 = 7500; a leftover one could charge again or go straight on to select the skin that
// was just bought.
TEST_F(UIShopTest, AfterManyRefreshesOnePressBuysOnceAndNeverActivates)
{
    Game::Currencies::money().Set(10000);
    world.ShowSkin("hand_gold");
    for (int i = 0; i < 5; ++i)
        world.shop.RefreshButtons();
    ASSERT_TRUE(world.ButtonOf(Action::Buy).Click());
    EXPECT_EQ(Money(), 7500);
    EXPECT_TRUE(world.skins.Find("hand_gold").isUnlocked());
    // The skin worn before the purchase stays active until "SELECT" is pressed.
    EXPECT_EQ(Active(Type::HAND), "hand_basic");
    EXPECT_EQ(world.Label(Action::Owned), "SELECT");
    world.ButtonOf(Action::Buy).onClick.Invoke();  // hidden now; a stale press buys nothing more
    EXPECT_EQ(Money(), 7500);
}

// The balance is checked again at the press. The button was enabled at 2500, but with 100 left the
// handler must neither take money nor unlock.
TEST_F(UIShopTest, APressWithoutTheMoneyAnyMoreChangesNothing)
{
    Game::Currencies::money().Set(2500);
    world.ShowSkin("hand_gold");
    Game::Currencies::money().Set(100);
    world.ButtonOf(Action::Buy).onClick.Invoke();
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(world.skins.Find("hand_gold").isUnlocked());
}

TEST_F(UIShopTest, SelectMakesTheSkinActiveForEveryPlayerModelOnce)
{
    Engine::GameObject& hand = SkinWorld::AddModel(engine, "PlayerHand");
    Game::CharacterSkin::AddTo(hand, Type::HAND);
    // Lets the new `CharacterSkin` wake and start before the change it has to follow.
    engine.StepFrames(2);
    // Counts how often the event is raised. The repeated refreshes below would push it past 1 if
    // each of them added another select handler.
    int changes = 0;
    (void)Game::ShopManager::onChangeSkin().Connect([&changes](const auto&) { ++changes; });
    world.skins.Find("hand_gold").UnlockSkin();
    world.ShowSkin("hand_gold");
    for (int i = 0; i < 3; ++i)
        world.shop.RefreshButtons();
    ASSERT_TRUE(world.ButtonOf(Action::Owned).Click());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin"), "hand_gold");
    // The HAND model carries its skin in mesh slot 0; the CARD models in this file are read at
    // slot 1.
    EXPECT_EQ(SkinWorld::MeshSlot(hand, 0), "hand_gold");
    EXPECT_EQ(world.Label(Action::Owned), "ACTIVE");
    // The "ACTIVE" button is not pressable, so `Click` returns false and no second change is
    // raised.
    EXPECT_FALSE(world.ButtonOf(Action::Owned).Click());
    EXPECT_EQ(changes, 1);
}

// One video outcome, with the watched count before and after it. The skin needs 5 videos, so
// starting at 4 puts the next one on the edge of unlocking.
struct VideoCase {
    const char* name;
    Lx::FakeLxSDK::VideoOutcome outcome;
    int watched;  // before: of 5
    int watchedAfter;
    Action action;
    const char* label;
};

class UIShopVideo : public UIShopTest, public testing::WithParamInterface<VideoCase> {};

// A success adds one: 1 becomes 2 and the label "WATCH\n2/5", while 4 becomes 5, which unlocks the
// skin and swaps the ad button for "SELECT". A cancelled or failed video leaves 4 as it was, and
// the ad button stays.
TEST_P(UIShopVideo, OnlyAVideoWatchedToTheEndCountsAndTheLastUnlocks)
{
    const VideoCase& row = GetParam();
    world.skins.Find("hand_robot").SetAdsWatched(row.watched);
    world.sdk->videoOutcome = row.outcome;
    world.ShowSkin("hand_robot");
    ASSERT_TRUE(world.ButtonOf(Action::Ad).Click());
    // Exactly one video is requested per press, under the shop's own ad variant.
    EXPECT_EQ(world.sdk->rewardedShown, Strings{"RV_SHOP_UNLOCK"});
    // Gives the video's result time to arrive before the saved count and the buttons are read.
    engine.StepFrames(5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ADSWATCHED.hand_robot"), row.watchedAfter);
    EXPECT_EQ(world.Shown(), row.action);
    EXPECT_EQ(world.Label(row.action), row.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIShopVideo,
    testing::Values(VideoCase{"FifthWatched", Lx::FakeLxSDK::VideoOutcome::Success, 4, 5, Action::Owned, "SELECT"},
                    VideoCase{"SecondWatched", Lx::FakeLxSDK::VideoOutcome::Success, 1, 2, Action::Ad, "WATCH\n2/5"},
                    VideoCase{"ClosedEarly", Lx::FakeLxSDK::VideoOutcome::Cancel, 4, 4, Action::Ad, "WATCH\n4/5"},
                    VideoCase{"Failed", Lx::FakeLxSDK::VideoOutcome::Fail, 4, 4, Action::Ad, "WATCH\n4/5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen is destroyed between the press and the result. The completion must therefore reach
// the skin without going through the screen: the count goes from 4 to 5 and unlocks it.
TEST_F(UIShopTest, AVideoEndingAfterTheScreenIsGoneStillCounts)
{
    world.skins.Find("hand_robot").SetAdsWatched(4);
    world.ShowSkin("hand_robot");
    ASSERT_TRUE(world.ButtonOf(Action::Ad).Click());
    Engine::Destroy(world.shop.gameObject());
    engine.StepFrames(5);
    EXPECT_TRUE(world.skins.Find("hand_robot").isUnlocked());
}

TEST_F(UIShopTest, SteppingThroughTheSetsWrapsBothWaysWithAOneBasedCounter)
{
    // Copied before the list is replaced, because the set it is read from goes away with the old
    // list.
    const auto model = world.manager.shopSets.front().displayModel;
    // Two CARD sets in a row show that stepping goes by set and not by skin type: 2/3 and 3/3 both
    // show "back_basic".
    world.manager.shopSets = {{.skinType = Type::HAND, .displayModel = model},
                              {.skinType = Type::CARD, .displayModel = model},
                              {.skinType = Type::CARD, .displayModel = model}};
    // Returns position, total and skin id in one string. From the first set, -1 wraps to "3/3" and
    // the next +1 wraps back to "1/3"; 0 shows the current set again.
    const auto step = [this](int direction) {
        world.shop.SetCharacter(direction);
        return world.shop.counterLabel->text + "/" + world.shop.counterLabelMax->text + " " +
               world.shop.currentSkin->ID;
    };
    EXPECT_EQ(step(-1), "3/3 back_basic");
    EXPECT_EQ(step(1), "1/3 hand_basic");
    EXPECT_EQ(step(1), "2/3 back_basic");
    EXPECT_EQ(step(0), "2/3 back_basic");
    EXPECT_EQ(step(1), "3/3 back_basic");
    EXPECT_EQ(step(1), "1/3 hand_basic");
    // Showing a skin marks it as seen under a key made of the type and the id.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HAND_hand_basic"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CARD_back_basic"), 1);
    EXPECT_EQ(SkinWorld::MeshSlot(*world.DisplayPart("Card"), 1), "back_basic");
}

TEST_F(UIShopTest, OpeningShowsTheActiveSkinsAndTheTabsWithTheCardBackShop)
{
    // Unlocked and saved as active before `Show`, so the screen has to pick the choice up from the
    // stored key.
    world.skins.Find("back_flame").UnlockSkin();
    Engine::PlayerPrefs::SetString("CARD_ActiveSkin", "back_flame");
    world.shop.Show();
    engine.Step();
    EXPECT_FALSE(Game::ShopShelf::isActive());
    EXPECT_TRUE(world.shop.shopDisplay->activeSelf());
    EXPECT_TRUE(world.shop.handAndCardsTabs->activeSelf());
    // With the card back shop on, the shop opens on the active CARD skin; the next test, with it
    // off, ends on the HAND skin.
    EXPECT_EQ(world.shop.currentSkin->ID, "back_flame");
    EXPECT_EQ(world.Label(Action::Owned), "ACTIVE");
    EXPECT_EQ(world.Tiles(Type::HAND),
              (Strings{"hand_basic", "hand_gold", "hand_robot", "hand_starter", "hand_daily"}));
    EXPECT_EQ(world.Tiles(Type::CARD), (Strings{"back_basic", "back_flame", "back_neon", "back_daily"}));
    EXPECT_TRUE(
        engine.Log().Contains(Engine::LogType::Log, "Looking forwards through shop items to find a 'new' outfit"));
}

TEST_F(UIShopTest, WithoutTheCardBackShopThereAreNoCardTilesAndNoTabs)
{
    // Switched off before `Show`, which builds the tiles. Both the content area and the
    // `cardSkinShopItems` list must end up empty, while the five HAND tiles are unaffected.
    world.parameters.SetSwitch(UIShop::kUseCardBackShop, false);
    world.shop.Show();
    engine.Step();
    EXPECT_FALSE(world.shop.handAndCardsTabs->activeSelf());
    EXPECT_EQ(world.shop.currentSkin->ID, "hand_basic");
    EXPECT_EQ(world.Tiles(Type::CARD), Strings{});
    EXPECT_TRUE(world.shop.cardSkinShopItems.empty());
    EXPECT_EQ(world.Tiles(Type::HAND).size(), 5U);
}

TEST_F(UIShopTest, TheBackKeyClosesTheShopAndGivesTheShelvesBack)
{
    world.shop.Show();
    // Gives the opening time to finish before the key is pressed; the 40 frames further down do
    // the same for the closing.
    engine.StepFrames(30);
    Engine::Time::timeScale = 0;  // the screen animates on real time
    Engine::InputInjector::KeyPress(Engine::KeyCode::Escape);
    engine.StepFrames(40);
    EXPECT_FALSE(world.shop.isVisible());
    // The shelves are inactive while the shop is open, so closing has to switch them back on.
    EXPECT_TRUE(Game::ShopShelf::isActive());
    EXPECT_FALSE(world.shop.shopDisplay->activeSelf());
}

TEST_F(UIShopTest, ATilesClickRebuildsTheTilesAndTheOldOnesGoAtTheEndOfTheFrame)
{
    world.shop.Show();
    engine.Step();
    // Index 2 is "hand_robot" in the order in which the tiles are built. The raw pointer may be
    // compared until the next step but must not be used after it.
    Game::UIShopItem* robot = world.shop.handSkinShopItems[2].Get();
    ASSERT_NE(robot, nullptr);
    Engine::Button* press = robot->gameObject().GetComponent<Engine::Button>();
    ASSERT_TRUE(press->Click());
    EXPECT_EQ(world.shop.currentSkin->ID, "hand_robot");
    // The click handler belongs to a tile that the rebuild replaces. Deferred destruction keeps
    // that tile alive until its own handler has returned.
    EXPECT_NE(world.shop.handSkinShopItems[2].Get(), robot);
    engine.Step();
    // Five tiles, not ten: the old row is gone once the frame has ended.
    EXPECT_EQ(world.Tiles(Type::HAND).size(), 5U);
    EXPECT_EQ(world.Shown(), Action::Ad);
}

// The tab of the type on display is locked, so pressing it cannot toggle away from its own list.
// The other tab is pressable and leads back, so scroll views, colours and `interactable` have to
// change together.
TEST_F(UIShopTest, TheTabsTradePlaces)
{
    world.shop.Show();
    engine.Step();
    world.shop.ToggleSkinType();
    EXPECT_EQ(world.shop.currentSkinType, Type::CARD);
    EXPECT_FALSE(world.shop.handScrollView->activeSelf());
    EXPECT_TRUE(world.shop.cardScrollView->activeSelf());
    EXPECT_EQ(world.shop.cardTabButton->color, world.shop.activeTabColour);
    EXPECT_EQ(world.shop.handTabButton->color, world.shop.inactiveTabColour);
    EXPECT_FALSE(world.shop.cardTabButton->gameObject().GetComponent<Engine::Button>()->interactable);
    ASSERT_TRUE(world.shop.handTabButton->gameObject().GetComponent<Engine::Button>()->Click());
    EXPECT_EQ(world.shop.currentSkinType, Type::HAND);
    EXPECT_TRUE(world.shop.handScrollView->activeSelf());
    EXPECT_FALSE(world.shop.cardScrollView->activeSelf());
}

// The box has to be hidden again for a skin without a description, or the text of the previous
// skin would stay on screen.
TEST_F(UIShopTest, AnAbilityShowsItsDescription)
{
    world.ShowSkin("hand_gold");
    EXPECT_TRUE(world.shop.descriptionBox->activeSelf());
    EXPECT_EQ(world.shop.specialAbilityDescription->text, "+10% trade income");
    world.ShowSkin("hand_robot");
    EXPECT_FALSE(world.shop.descriptionBox->activeSelf());
}

// The marker needs a skin that is unlocked and not yet marked as shown. `ShowInShop` on the set is
// enough to clear it, without going through the screen.
TEST_F(UIShopTest, TheNewMarkerFollowsAnOwnedVideoSkinNotShownYet)
{
    EXPECT_FALSE(world.shop.newMarkerVisible());
    world.skins.Find("back_neon").UnlockSkin();
    EXPECT_TRUE(world.shop.newMarkerVisible());
    world.manager.FirstSet(Type::CARD)->ShowInShop(world.skins.Find("back_neon"));
    EXPECT_FALSE(world.shop.newMarkerVisible());
}

struct UnlockCase {
    const char* name;
    bool withScreen;
};

class UIShopUnlock : public UIShopTest, public testing::WithParamInterface<UnlockCase> {};

// Unlocking and activating together raise `onChangeSkin` once, and the player's card model changes
// in both cases. With the screen alive its button follows too, although the test itself shows no
// skin.
TEST_P(UIShopUnlock, ARewardedSkinIsUnlockedAndActiveWithOrWithoutTheScreen)
{
    Engine::GameObject& cards = SkinWorld::AddModel(engine, "PlayerCards");
    Game::CharacterSkin::AddTo(cards, Type::CARD);
    engine.StepFrames(2);
    if (!GetParam().withScreen) {
        Engine::Destroy(world.shop.gameObject());
        // `Destroy` takes effect at the end of the frame; without this step the screen would still
        // exist during the call.
        engine.Step();
    }
    int changes = 0;
    (void)Game::ShopManager::onChangeSkin().Connect([&changes](const auto&) { ++changes; });
    UIShop::UnlockAndActivateSkin(Type::CARD, "back_daily");
    EXPECT_TRUE(world.skins.Find("back_daily").isUnlocked());
    EXPECT_EQ(Active(Type::CARD), "back_daily");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SkinWorld::MeshSlot(cards, 1), "back_daily");
    if (GetParam().withScreen) EXPECT_EQ(world.Label(Action::Owned), "ACTIVE");
}

INSTANTIATE_TEST_SUITE_P(Cases, UIShopUnlock,
                         testing::Values(UnlockCase{"WithTheScreen", true}, UnlockCase{"WithoutTheScreen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The id is looked up in the list of the given type, so "hand_gold" asked for as a CARD fails just
// like an invented id. Each failure logs one error naming type and id, raises no event and unlocks
// nothing.
TEST_F(UIShopTest, AnUnknownSkinChangesNothingAndSaysSo)
{
    int changes = 0;
    (void)Game::ShopManager::onChangeSkin().Connect([&changes](const auto&) { ++changes; });
    UIShop::UnlockAndActivateSkin(Type::HAND, "x");
    UIShop::UnlockAndActivateSkin(Type::CARD, "hand_gold");  // ids belong to their own list
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(world.skins.Find("hand_gold").isUnlocked());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              (Strings{"Attempting to activate a non-existant skin: HAND - x",
                       "Attempting to activate a non-existant skin: CARD - hand_gold"}));
}

}  // namespace
