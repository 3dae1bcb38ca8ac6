/*
 * Checks the pack shop screen as a player meets it: a test stages switches, money and preferences,
 * builds the screen, selects a shelf or raises the selection event, then reads widgets, animator
 * flags, preferences and recorded calls. Staging comes first, because the fixture builds the
 * screen on first use and the screen reads some of that state as it comes up. Selecting a shelf
 * sets the price and starts the video poll; buying stores the tier, hides the overlay buttons and
 * turns the buy button off. Tables of cases cover prices, odds, video outcomes and popups.
 */
#include "game/cards/shop/UIShopScreen.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "tests/game/cards/shop/ShopWorld.h"

namespace {

using Game::CardGameManager;
using Game::UIShopScreen;
using GameTests::CallLog;
using GameTests::ShopWorld;
using Strings = std::vector<std::string>;

class ShopScreen : public testing::Test {
protected:
    // Build the shop screen (after the test staged its preferences and switches).
    UIShopScreen& Screen()
    {
        // Only the first call builds the screen and advances two frames. Later calls return the
        // same screen without moving time, so they can stand inside expectations and between timed
        // steps.
        if (screen == nullptr) {
            screen = &world.AddShopScreen();
            world.engine.StepFrames(2);
        }
        return *screen;
    }
    // Adds a new shelf at the default position on each call, even for a pack that already has one.
    // The shelf is not selected yet; the caller does that with SetSelected.
    Game::ShopShelf& Shelf(const std::string& pack)
    {
        Game::ShopShelf& shelf = world.AddShelf({pack});
        world.engine.StepFrames(2);  // it starts: its price comes from the balance
        return shelf;
    }
    // The label is the first text found under the button. Like Flag, this goes through Screen()
    // and so builds the screen if the test has not done so.
    std::string BuyLabel() { return Screen().buyButton->gameObject().GetComponentInChildren<Engine::Text>()->text; }
    bool Flag(const char* name) { return Screen().gameObject().GetComponent<Engine::Animator>()->GetBool(name); }

    ShopWorld world;
    // Not owned: the scene object belongs to the world. The pointer stays set when that object is
    // destroyed, so a test that destroys the screen must not call Screen() afterwards.
    UIShopScreen* screen = nullptr;
};

// One selection: the pack, money and switch to stage, then what the buttons must show. The last
// two fields are separate because turning the bonus switch off leaves an affordable pack buyable.
struct BuyButtonCase {
    const char* name;
    const char* pack;
    double money;
    bool doubleShinySwitch;
    const char* label;
    bool coinShown;
    bool buyInteractable;
    bool doubleShinyShown;
};

class BuyButton : public ShopScreen, public testing::WithParamInterface<BuyButtonCase> {};

// Starter costs 10, so a balance of 10 enables the buy button and 9 does not. The double-shiny
// button needs both an affordable pack and its switch.
TEST_P(BuyButton, ShowsThePriceAndIsUsableExactlyWhenAffordable)
{
    const BuyButtonCase& row = GetParam();
    world.cards->SetSwitch("useDoubleShinyChance", row.doubleShinySwitch);
    world.currencies.money = row.money;
    // Built before the shelf is selected, so that the screen is there to take the selection, and
    // after the money and the switch are staged.
    Screen();
    Shelf(row.pack).SetSelected();
    EXPECT_EQ(BuyLabel(), row.label);
    EXPECT_EQ(Screen().buttonCoinIcon->activeSelf(), row.coinShown);
    EXPECT_EQ(Screen().buyButton->interactable, row.buyInteractable);
    EXPECT_EQ(Screen().rvButton->gameObject().activeSelf(), row.doubleShinyShown);
    // Both flags are set in every row, also with too little money or with the switch off.
    // Affordability shows in the buttons, not in the animator.
    EXPECT_TRUE(Flag("Buy"));
    EXPECT_TRUE(Flag("ButtonTimesTwo"));
}

// With 149.5 against a price of 150 the button stays off: the balance is not rounded up in the
// player's favour. 7.5K is the short form of 7500. The premium row shows words and no coin.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyButton,
    testing::Values(BuyButtonCase{"Affordable", "Starter", 10, true, "10", true, true, true},
                    BuyButtonCase{"OneShort", "Starter", 9, true, "10", true, false, false},
                    BuyButtonCase{"CeilingOfTheBalance", "Silver", 149.5, true, "150", true, false, false},
                    BuyButtonCase{"SwitchOff", "Starter", 10, false, "10", true, true, false},
                    BuyButtonCase{"Premium", "IAP", 5000, true, "Open VIP Pack", false, true, true},
                    BuyButtonCase{"ThousandsFormatted", "Diamond", 100, true, "7.5K", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Bronze is tier 2, Starter 1 and IAP 7, so the stored maximum runs 2, 2, 2, 7. An event goes out
// only when the maximum rises; the second Bronze merely equals it, which leaves two events for
// four buys.
TEST_F(ShopScreen, BuyingRaisesTheHighestTierOnlyAndKeepsThePriceForTheTradeWithoutCharging)
{
    world.currencies.money = 5000;
    Screen();
    std::vector<int> stored;
    std::vector<double> prices;
    for (const char* pack : {"Bronze", "Starter", "Bronze", "IAP"}) {
        Shelf(pack).SetSelected();
        Screen().OnClickBuyButton();
        stored.push_back(Engine::PlayerPrefs::GetInt(Game::CardDatabase::kHighestBoughtPacketTierKey));
        // Read after each buy: the price must be that of the pack just bought even when the stored
        // tier did not move, as with Starter's 10.
        prices.push_back(CardGameManager::selectedPrice());
    }
    EXPECT_EQ(stored, (std::vector<int>{2, 2, 2, 7}));
    EXPECT_EQ(prices, (std::vector<double>{40, 10, 40, 1000}));
    EXPECT_EQ(world.Events(), (Strings{"Bought_Pack_Tier_2", "Bought_Pack_Tier_7"}));
    // The balance covers all four prices, 1090 together, so any charge would show here or in the
    // recorded calls.
    EXPECT_EQ(world.currencies.money, 5000);
    EXPECT_TRUE(world.currencies.calls.empty());
}

TEST_F(ShopScreen, BuyingHidesTheOverlayButtonsAndTheSquareAndTurnsTheButtonOff)
{
    world.currencies.money = 10;
    Screen();
    Shelf("Starter").SetSelected();
    // Building and selecting may already have called the overlay. Clearing here leaves only the
    // calls of the buy click, so the exact list and its order can be compared.
    world.hud.calls.clear();
    Screen().OnClickBuyButton();
    EXPECT_EQ(world.hud.calls, (CallLog{"ShowSettings(false)", "ShowBinderButton(false)",
                                        "ShowAchievementButton(false)", "ShowWheelButton(false)"}));
    EXPECT_EQ(world.square.calls, CallLog{"HideObject"});
    EXPECT_FALSE(Screen().buyButton->interactable);
    EXPECT_FALSE(Flag("Buy"));
    EXPECT_FALSE(Flag("Battle"));
    world.engine.StepFrames(30);  // the hide animation
    EXPECT_FALSE(Screen().isVisible());
    // No premium pack waits to be opened: the VIP help never showed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("first.time.help.vip"), 0);
    EXPECT_FALSE(world.engine.Log().Contains(Engine::LogType::Log, "vip help was active"));
}

TEST_F(ShopScreen, APremiumPackToOpenShowsTheVipHelpUntilABuy)
{
    // Must be set before the first Screen() call, because that call builds the screen and with it
    // decides whether the help shows.
    CardGameManager::SetHasPremiumPackToOpen(true);
    world.currencies.money = 10;
    EXPECT_TRUE(Screen().firstTimeVIPHelp->activeSelf());
    // An active help object alone does not prove that its animation runs, so the state on animator
    // layer 4 is checked as well.
    EXPECT_TRUE(
        Screen().gameObject().GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(4).IsName("HelpVIP"));
    Shelf("Starter").SetSelected();
    Screen().OnClickBuyButton();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("first.time.help.vip"), 1);
    EXPECT_FALSE(Screen().firstTimeVIPHelp->activeSelf());
    // The whole list is compared: the message must appear exactly once, with no other plain log
    // message beside it.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Log), Strings{"vip help was active"});
}

// A stored 1 marks a help as seen and outranks the waiting premium pack, so both helps stay
// hidden. The stats panel is hidden for another reason: no pack has been selected yet.
TEST_F(ShopScreen, TheHelpsFollowTheirPreferencesAtCreation)
{
    Engine::PlayerPrefs::SetInt("first.time.help.shop", 1);
    Engine::PlayerPrefs::SetInt("first.time.help.vip", 1);
    CardGameManager::SetHasPremiumPackToOpen(true);
    EXPECT_FALSE(Screen().firstTimeHelp->activeSelf());
    EXPECT_FALSE(Screen().firstTimeVIPHelp->activeSelf());
    EXPECT_FALSE(Screen().uiCardStats->activeSelf());
    EXPECT_EQ(UIShopScreen::instance.Get(), &Screen());
}

// Chances and modifiers are fractions, so 0.05 means 5%. The strings and the title colour are what
// the panel must show for them.
struct OddsCase {
    const char* name;
    float shinyChance;
    float firstEditionChance;
    Game::CardPackMetaData pack;
    bool doubled;
    const char* shiny;
    const char* firstEdition;
    const char* rare;  // "" when it is left as it was
    Engine::Color title;
};

class Odds : public ShopScreen, public testing::WithParamInterface<OddsCase> {};

// A grey that no tier colour in the table uses, so a title left alone can be told from a
// recoloured one.
constexpr Engine::Color kUntouched{0.5f, 0.5f, 0.5f, 1.0f};

// The id also feeds the title, which is why the panel reads "Test Pack". Fields not set here keep
// their defaults.
Game::CardPackMetaData Pack(int tier, float shinyModifier, float firstEditionModifier)
{
    Game::CardPackMetaData pack;
    pack.id = "Test";
    pack.tier = tier;
    pack.shinyCardModifier = shinyModifier;
    pack.firstEditionModifier = firstEditionModifier;
    return pack;
}

// The base chance and the pack's modifier are added: 0.05 + 0.1 shows 15%. Doubling counts only
// the shiny base twice, 2 x 0.05 + 0.1 = 20%, and leaves the first edition at 15%. Exact halves go
// to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TEST_P(Odds, ThePanelShowsTheChancesInWholePercentRoundedHalfToEven)
{
    const OddsCase& row = GetParam();
    world.cards->SetSwitch("uselevelProgressionMode", true);
    world.cards->SetSwitch("useCardProgression", true);
    Game::GameBalance::Data& data = *world.cards->Balance().activeData;
    data.shiny.chance = row.shinyChance;
    data.firstEdition.chance = row.firstEditionChance;
    // This first Screen() call builds the screen, so it can hear the event raised below. The grey
    // goes in before the raise; a pack that sets no title colour then leaves it in place.
    Screen().TitleBg->color = kUntouched;
    CardGameManager::isDoubleShinyChance() = row.doubled;
    CardGameManager::onSelecetedPacket().Raise(std::make_shared<Game::CardPackMetaData>(row.pack));

    EXPECT_EQ(Screen().PackTitle->text, "Test Pack");
    EXPECT_EQ(Screen().ShinyChance->text, row.shiny);
    EXPECT_EQ(Screen().FirstEdChance->text, row.firstEdition);
    EXPECT_EQ(Screen().RareChance->text, row.rare);
    EXPECT_EQ(Screen().TitleBg->color, row.title);
    EXPECT_TRUE(Screen().uiCardStats->activeSelf());
}

// Tiers 1, 4 and 6 each set a title colour and a rare chance. Tier 7 sets neither, yet its shiny
// and first edition lines are still filled in.
INSTANTIATE_TEST_SUITE_P(Cases, Odds,
                         testing::Values(OddsCase{"Tier4",
                                                  0.05f,
                                                  0.05f,
                                                  Pack(4, 0.1f, 0.1f),
                                                  false,
                                                  "15% Chance SHINY",
                                                  "15% Chance First Edition",
                                                  "50% Chance Rare",
                                                  {1, 1, 0, 1}},
                                         OddsCase{"Tier4DoubleChance",
                                                  0.05f,
                                                  0.05f,
                                                  Pack(4, 0.1f, 0.1f),
                                                  true,
                                                  "20% Chance SHINY",
                                                  "15% Chance First Edition",
                                                  "50% Chance Rare",
                                                  {1, 1, 0, 1}},
                                         OddsCase{"HalvesToEven",
                                                  0,
                                                  0,
                                                  Pack(1, 0.025f, 0.035f),
                                                  false,
                                                  "2% Chance SHINY",
                                                  "4% Chance First Edition",
                                                  "5% Chance Rare",
                                                  {1, 0, 0, 1}},
                                         OddsCase{"Tier6",
                                                  0,
                                                  0,
                                                  Pack(6, 0.2f, 0.2f),
                                                  false,
                                                  "20% Chance SHINY",
                                                  "20% Chance First Edition",
                                                  "100% Chance Rare",
                                                  {1, 0, 1, 1}},
                                         OddsCase{"PremiumTier7", 0.05f, 0.05f, Pack(7, 0.1f, 0.1f), false,
                                                  "15% Chance SHINY", "15% Chance First Edition", "", kUntouched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreen, WithoutLevelCardProgressionThereAreNoOdds)
{
    world.cards->SetSwitch("uselevelProgressionMode", false);
    // Built explicitly before the raise. Otherwise the expectations below would create the screen
    // after the event and would pass without testing anything.
    Screen();
    CardGameManager::onSelecetedPacket().Raise(std::make_shared<Game::CardPackMetaData>(Pack(4, 0.1f, 0.1f)));
    EXPECT_EQ(Screen().PackTitle->text, "");
    EXPECT_FALSE(Screen().uiCardStats->activeSelf());
}

struct VideoCase {
    const char* name;
    Lx::FakeLxSDK::VideoOutcome outcome;
    bool bought;
};

class DoubleShiny : public ShopScreen, public testing::WithParamInterface<VideoCase> {};

// The video is shown in both rows. Only a successful one sets the double chance and goes on to
// buy, which stores Starter's tier 1 and turns the button off; a cancelled one leaves the pack
// buyable.
TEST_P(DoubleShiny, AWatchedVideoDoublesTheChanceAndBuys)
{
    world.currencies.money = 10;
    world.sdk->rewardedReady = true;
    world.sdk->videoOutcome = GetParam().outcome;
    Screen();
    Shelf("Starter").SetSelected();
    Screen().OnClickTimesTwoChance();
    world.engine.StepFrames(5);
    EXPECT_EQ(world.sdk->rewardedShown, Strings{"RV_TIMES_TWO_SHINY_CHANCE"});
    EXPECT_EQ(CardGameManager::isDoubleShinyChance(), GetParam().bought);
    // The default of -1 stands for a key that was never written, which tells "no purchase" from
    // any stored tier.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, -1),
              GetParam().bought ? 1 : -1);
    EXPECT_EQ(Screen().buyButton->interactable, !GetParam().bought);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleShiny,
                         testing::Values(VideoCase{"Watched", Lx::FakeLxSDK::VideoOutcome::Success, true},
                                         VideoCase{"Cancelled", Lx::FakeLxSDK::VideoOutcome::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreen, TheDoubleShinyButtonPollsForAVideoEveryHalfSecondOfRealTime)
{
    world.currencies.money = 10;
    Screen();
    Shelf("Starter").SetSelected();
    Engine::Time::timeScale = 0;  // a paused game still polls
    std::vector<std::size_t> polls;
    // 5 x 0.05 = 0.25 s places the samples midway between checks half a second apart, so small
    // timing differences cannot push a check past a sample. Each round of the loop then adds 10 x
    // 0.05 = 0.5 s.
    world.engine.StepFrames(5, 0.05);
    for (int i = 0; i < 4; ++i) {  // at 0.25 s, 0.75 s, 1.25 s and 1.75 s
        polls.push_back(world.sdk->noRewardedVideoTracked.size());
        world.engine.StepFrames(10, 0.05);
    }
    EXPECT_EQ(polls, (std::vector<std::size_t>{1, 2, 3, 4}));  // each check without a video is reported
    EXPECT_FALSE(Screen().rvButton->interactable);

    world.sdk->rewardedReady = true;
    // One second is longer than the polling interval, so at least one check falls in it and finds
    // the video.
    world.engine.StepFrames(10, 0.1);
    EXPECT_TRUE(Screen().rvButton->interactable);
    const std::size_t after = world.sdk->noRewardedVideoTracked.size();
    world.sdk->rewardedReady = false;
    // Two seconds would fit about four more checks, so an unchanged count means that polling has
    // stopped and is not merely waiting.
    world.engine.StepFrames(20, 0.1);
    EXPECT_EQ(world.sdk->noRewardedVideoTracked.size(), after);  // the poll ended with the video
}

TEST_F(ShopScreen, APollAfterTheScreenIsGoneDoesNothing)
{
    world.currencies.money = 10;
    Screen();
    Shelf("Starter").SetSelected();
    // Selecting the shelf has started the poll. The count is taken just before the destroy, and
    // the two seconds stepped afterwards would fit about four reports if the poll outlived its
    // screen.
    const std::size_t before = world.sdk->noRewardedVideoTracked.size();
    Engine::Destroy(Screen().gameObject());
    world.engine.StepFrames(20, 0.1);
    EXPECT_EQ(world.sdk->noRewardedVideoTracked.size(), before);
}

struct CoverCase {
    const char* name;
    const char* cover;  // the screen visible over the shop, or ""
    bool shown;
};

class ButtonsUnderPopups : public ShopScreen, public testing::WithParamInterface<CoverCase> {};

TEST_P(ButtonsUnderPopups, ShowButtonsKeepsThemHiddenWhileAPopupShows)
{
    const std::string cover = GetParam().cover;
    // The argument is a null pointer used only to carry a type: the lambda deduces the screen
    // class from it and never dereferences it. The alias inside hides the fixture's Screen()
    // function.
    auto addCover = [&](auto* type) {
        using Screen = std::remove_pointer_t<decltype(type)>;
        Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas(cover).gameObject();
        Engine::GameObject& panel = Engine::UiKit::AddImage(object, "Panel").gameObject();
        // Set before the next frames are stepped, so that the popup comes up visible over the
        // shop.
        Game::ScreenAnimators::AddScreen<Screen>(object, cover, panel).startHidden = false;
    };
    if (cover == "UIRatingScreen") addCover(static_cast<Game::UIRatingScreen*>(nullptr));
    if (cover == "UISettingsScreen") addCover(static_cast<Game::UISettingsScreen*>(nullptr));
    // The binder counts as showing through its flag alone, so it needs no canvas or panel here.
    if (cover == "Binder") world.engine.CreateObject("Binder").AddComponent<Game::Binder>().isVisible = true;
    Engine::GameObject& overlayCam = world.engine.CreateObject("OverlayCam");
    Screen().uiOverlayCam = overlayCam;
    world.engine.Step();
    // Hiding first makes the second pair of calls decide the result: with nothing on top they must
    // undo the hide, and under a popup the request to show must have no effect.
    Screen().ShowButtons(false);
    Screen().ShowOverlayCam(false);
    Screen().ShowButtons(true);
    Screen().ShowOverlayCam(true);
    EXPECT_EQ(Screen().buyButton->gameObject().activeSelf(), GetParam().shown);
    EXPECT_EQ(Screen().rvButton->gameObject().activeSelf(), GetParam().shown);
    EXPECT_EQ(overlayCam.activeSelf(), GetParam().shown);
    EXPECT_EQ(UIShopScreen::CheckPopupsShowing(), !GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonsUnderPopups,
                         testing::Values(CoverCase{"NothingOver", "", true},
                                         CoverCase{"RatingShows", "UIRatingScreen", false},
                                         CoverCase{"SettingsShows", "UISettingsScreen", false},
                                         CoverCase{"BinderShows", "Binder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreen, AScreenCreatedWhileShelvesAreOffHidesItsBuyButton)
{
    // Switched off before the screen exists. Nothing below calls ShowButtons or ShowOverlayCam, so
    // the hiding has to come from the screen's own start-up.
    Game::ShopShelf::isActive() = false;
    Engine::GameObject& overlayCam = world.engine.CreateObject("OverlayCam");
    world.engine.Step();
    Game::UIShopScreen::AddControllerParts();
    Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("Shop").gameObject();
    Engine::GameObject& panel = Engine::UiKit::AddImage(object, "Panel").gameObject();
    // The object stays inactive while its parts are attached, so the screen wakes only at
    // SetActive(true), when its button and overlay camera are already assigned and can be hidden.
    object.SetActive(false);
    auto& shop = Game::ScreenAnimators::AddScreen<UIShopScreen>(object, UIShopScreen::kScreenName, panel);
    shop.buyButton = Engine::UiKit::AddButton(panel, "Buy", "Buy");
    shop.uiOverlayCam = overlayCam;
    object.SetActive(true);
    world.engine.Step();
    EXPECT_FALSE(shop.buyButton->gameObject().activeSelf());
    EXPECT_FALSE(overlayCam.activeSelf());
}

}  // namespace
