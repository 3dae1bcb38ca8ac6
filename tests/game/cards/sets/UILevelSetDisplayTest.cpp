/*
 * Follows one card set through the shop screen that displays it: tiles for owned and missing
 * cards, sale at the plain or tripled price, a missing card granted for a rewarded video, and the
 * move to the next set. The fixture prepares the levels, currency, tutorial and video doubles; a
 * test arranges ownership and then calls Create, because the screen records the state it finds.
 * Ownership lives in two places, the saved cards and the level's hasCard flags, and the screen
 * reconciles them when it refreshes. Sales and videos finish later, so frames are stepped before
 * their results are checked.
 */
#include "game/cards/sets/UILevelSetDisplay.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/sets/SetCardBuilder.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/UnownedCard.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/support/FakeLxSDK.h"

namespace {

using Game::LevelProgressionManager;
using Game::SetCard;
using Game::UILevelSetDisplay;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

// A currency that records every addition and formats amounts below 1000 as whole numbers.
class RecordingCurrencies final : public Game::ICurrencies {
public:
    double Money() override { return money; }
    void AddMoney(double amount, bool) override
    {
        additions.push_back(amount);
        money += amount;
    }
    bool CanAfford(double amount) override { return money >= amount; }
    // Shows the requested decimals after the slash, so 500 asked for with two decimals reads
    // "500/2".
    std::string Format(double value, int decimals, bool) override
    {
        return std::to_string(static_cast<long long>(value)) + "/" + std::to_string(decimals);
    }
    double money = 10;
    std::vector<double> additions;
};

// Stands in for the tutorial state; while complete is false an incomplete set must not offer its
// get-now button.
class Tutorial final : public Game::ITutorial {
public:
    [[nodiscard]] bool isFTUEComplete() const override { return complete; }
    void SetIntroStage() override {}
    bool complete = false;
};

// The card singletons in the card-set mode with set 0 priced at 500, rewarded videos ready and watched, and the
// set screen as the shop scene builds it (created once `Create` runs).
class UILevelSetDisplayTest : public testing::Test {
protected:
    UILevelSetDisplayTest()
    {
        // Set before Build so that the world comes up in the card-set mode.
        world.SetSwitch("uselevelProgressionMode", true);
        world.Build();
        // The two hooks capture the fixture, so what they return is valid for the length of one
        // test.
        Game::UpwardHook<Game::ICurrencies>::Set([this] { return &currencies; });
        Game::UpwardHook<Game::ITutorial>::Set([this] { return &tutorial; });
        Drosk::Ads::AdManager::SetupPMEvents();
        sdk->rewardedReady = true;
        Levels()[0].sellPrice = 500;
    }

    // Returns the live levels by reference, so a test that edits them changes what the screen will
    // read.
    std::vector<LevelProgressionManager::Level>& Levels() const { return world.Levels().levels; }
    // Looked up anew at every call, so after a sale or an index change it refers to the new
    // current set.
    LevelProgressionManager::Level& Current() const { return *LevelProgressionManager::currentLevel(); }

    // Separate from the constructor so that ownership, switches and video readiness can be
    // arranged first. The screen compares later refreshes with the state it met here, which
    // decides which cards count as new.
    void Create()
    {
        Engine::GameObject& object = world.engine.CreateObject("UILevelSetDisplay");
        Engine::GameObject& panel = object.CreateChild("Panel");
        screen = &Game::ScreenAnimators::AddScreen<UILevelSetDisplay>(object, "UILevelSetDisplay", panel);
        screen->salePrice = panel.CreateChild("SalePrice").AddComponent<Engine::Text>();
        screen->Title = panel.CreateChild("Title").AddComponent<Engine::Text>();
        screen->TitleEmboss = panel.CreateChild("TitleEmboss").AddComponent<Engine::Text>();
        screen->saleButton = panel.CreateChild("Sell").AddComponent<Engine::Button>();
        screen->saleRVButton = panel.CreateChild("SellX3").AddComponent<Engine::Button>();
        screen->getNowButton = panel.CreateChild("GetNow").AddComponent<Engine::Button>();
        screen->setCardTemplate = Game::SetCardBuilder::BuildTemplate(panel.CreateChild("Tiles").transform());
        world.engine.Step(kFrame);
    }

    // Keeps both records of ownership in step: the saved card in the variant the set asks for, and
    // the level's flag. With the flag alone the screen would log an error and reset it.
    void Own(int slot)
    {
        const LevelProgressionManager::RequiredCard& card = Current().requiredCards[static_cast<std::size_t>(slot)];
        world.Own(card.requiredCard->name, card.shiny, card.firstEdition);
        Current().requiredCards[static_cast<std::size_t>(slot)].hasCard = true;
    }

    void CompleteTheSet()
    {
        for (int slot = 0; slot < 3; ++slot)
            Own(slot);
    }

    // The tiles' cards as the player sees them: the owned card's name, or "?name" for a silhouette.
    Strings Tiles() const
    {
        Strings shown;
        // The two parts are tested independently, so a tile showing both would add two entries and
        // one showing neither would add none. Comparing the whole list therefore also proves that
        // a tile shows exactly one of them.
        for (const auto& tile : screen->setCards) {
            if (tile->card->gameObject().activeSelf()) shown.push_back(tile->card->metaData->name);
            if (tile->unownedCard->gameObject().activeSelf()) shown.push_back("?" + tile->unownedCard->metaData->name);
        }
        return shown;
    }

    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->gameObject().activeSelf(); }
    bool Glows(std::size_t tile) const { return screen->setCards[tile]->card->needItGlow->activeSelf(); }

    GameTests::CardsWorld world;
    RecordingCurrencies currencies;
    Tutorial tutorial;
    // Installed by the member initialiser, hence before the constructor body sets up the ad
    // events.
    std::shared_ptr<Lx::FakeLxSDK> sdk = Lx::FakeLxSDK::Install();
    UILevelSetDisplay* screen = nullptr;
};

// The owned card sits in slot 2 yet moves to the first tile; the missing ones follow in set order.
// That puts Ripplet on tile 2, where its silhouette announces the shiny variant the set requires.
TEST_F(UILevelSetDisplayTest, TheOwnedCardsComeFirstAndTheMissingOnesAsSilhouettes)
{
    Own(2);
    Create();
    Game::GameEvents::ShopShown();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(Tiles(), (Strings{"Blazefang", "?Embercub", "?Ripplet"}));
    EXPECT_EQ(screen->Title->text, "set_01");
    EXPECT_EQ(screen->TitleEmboss->text, "set_01");
    const Game::UnownedCard& ripplet = *screen->setCards[2]->unownedCard;
    EXPECT_TRUE(ripplet.shinyLabel->gameObject().activeSelf());
    EXPECT_FALSE(ripplet.firstEditionLabel->gameObject().activeSelf());
    EXPECT_FALSE(screen->setCards[0]->cardAlt->gameObject().activeSelf());  // the classic look is in use
}

// The switch selects which of a tile's two owned views is bound and shown. Tiles() looks at the
// classic view, so this test inspects the alternative one directly.
TEST_F(UILevelSetDisplayTest, TheAlternativeLookShowsTheAlternativeCard)
{
    world.SetSwitch("isAlternativecards", true);
    Own(0);
    Create();
    screen->Refresh();
    EXPECT_TRUE(screen->setCards[0]->cardAlt->gameObject().activeSelf());
    EXPECT_FALSE(screen->setCards[0]->card->gameObject().activeSelf());
    EXPECT_EQ(screen->setCards[0]->cardAlt->metaData->name, "Embercub");
}

// One row of the button table: the two inputs, then the expected visibility of the sale buttons
// and of the get-now button.
struct ButtonsCase {
    const char* name;
    bool complete;
    bool ftueComplete;
    bool sale;
    bool getNow;
};

class UILevelSetDisplayButtonsTest : public UILevelSetDisplayTest, public testing::WithParamInterface<ButtonsCase> {};

// Both sale buttons depend on the set being complete and ignore the tutorial; get-now needs an
// incomplete set and a finished tutorial. The price text is filled in for all four rows, even
// where no sale button is shown.
TEST_P(UILevelSetDisplayButtonsTest, SaleOnACompleteSetGetNowOnAnIncompleteOneAfterTheFirstTrade)
{
    if (GetParam().complete) CompleteTheSet();
    tutorial.complete = GetParam().ftueComplete;
    Create();
    screen->Refresh();
    EXPECT_EQ(screen->salePrice->text, "SELL: 500/2");
    EXPECT_EQ(Shown(screen->saleButton), GetParam().sale);
    EXPECT_EQ(Shown(screen->saleRVButton), GetParam().sale);
    EXPECT_EQ(Shown(screen->getNowButton), GetParam().getNow);
}

INSTANTIATE_TEST_SUITE_P(Cases, UILevelSetDisplayButtonsTest,
                         testing::Values(ButtonsCase{"Complete", true, true, true, false},
                                         ButtonsCase{"CompleteBeforeTheFirstTrade", true, false, true, false},
                                         ButtonsCase{"Incomplete", false, true, false, true},
                                         ButtonsCase{"IncompleteBeforeTheFirstTrade", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaleCase {
    const char* name;
    bool x3;
    std::vector<double> additions;
};

class UILevelSetDisplaySaleTest : public UILevelSetDisplayTest, public testing::WithParamInterface<SaleCase> {};

// Payment, the saved purchase and the step to the next level happen at once, while the display
// stays on the sold set for half a second. The tripled sale pays 3 * 500 = 1500 in one addition.
TEST_P(UILevelSetDisplaySaleTest, ASaleMovesOnToTheNextSetHalfASecondLater)
{
    CompleteTheSet();
    Create();
    screen->Refresh();
    if (GetParam().x3) {
        screen->OnClickSellX3();
        world.engine.StepFrames(5, kFrame);  // the video plays and is watched
    } else {
        screen->OnClickSell();
    }
    EXPECT_EQ(currencies.additions, GetParam().additions);
    EXPECT_TRUE(Levels()[0].packPurchased);
    // The level is saved as JSON under its own name, so the sale survives a restart and not just
    // this session.
    EXPECT_NE(Engine::PlayerPrefs::GetString("Level.set_01").find(R"("packPurchased":true)"), std::string::npos);
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 1);
    EXPECT_FALSE(Shown(screen->saleButton));
    EXPECT_FALSE(Shown(screen->saleRVButton));
    // The level index has already moved on, but the old title stays until the delayed refresh; the
    // hidden buttons keep the sold set from being sold again meanwhile.
    EXPECT_EQ(screen->Title->text, "set_01");
    // About 36 frames, or 35 if the cast drops a fraction; both are past the half-second delay.
    world.engine.StepFrames(static_cast<int>(0.6 / kFrame), kFrame);
    EXPECT_EQ(screen->Title->text, "set_02");
    EXPECT_EQ(Tiles(), (Strings{"?Sproutling", "?Sparkit", "?Wavecrest"}));
    EXPECT_TRUE(screen->isVisible());
    screen->OnClickSell();  // the next set is incomplete: nothing to sell
    EXPECT_EQ(currencies.additions, GetParam().additions);
}

INSTANTIATE_TEST_SUITE_P(Cases, UILevelSetDisplaySaleTest,
                         testing::Values(SaleCase{"Plain", false, {500}}, SaleCase{"WatchedX3", true, {1500}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILevelSetDisplayTest, ADeclinedVideoSellsNothing)
{
    CompleteTheSet();
    // The video is cancelled, so no reward arrives and the set must stay unsold.
    sdk->videoOutcome = Lx::FakeLxSDK::VideoOutcome::Cancel;
    Create();
    screen->OnClickSellX3();
    world.engine.StepFrames(5, kFrame);
    EXPECT_TRUE(currencies.additions.empty());
    EXPECT_FALSE(Levels()[0].packPurchased);
}

// When the video ends, its set is already sold and the next one is current. The single addition of
// 500 shows that the reward neither pays for the old set again nor sells the new one.
TEST_F(UILevelSetDisplayTest, ALateVideoForASoldSetPaysNothing)
{
    CompleteTheSet();
    Create();
    screen->OnClickSellX3();
    screen->OnClickSell();  // sold while the video plays
    world.engine.StepFrames(5, kFrame);
    EXPECT_EQ(currencies.additions, std::vector<double>{500});
}

// The last entry of the levels marks the end and is no set to display. Selling the set before it
// makes it current, and from then on neither Refresh nor Show may bring the screen back.
TEST_F(UILevelSetDisplayTest, TheSentinelSetIsNeverShown)
{
    const int last = static_cast<int>(Levels().size()) - 1;
    // Comes before the loop, because Own fills the slots of whichever level is current.
    LevelProgressionManager::SetCurrentLevelIndex(last - 1);
    for (int slot = 0; slot < 3; ++slot)
        Own(slot);
    Create();
    screen->Refresh();
    EXPECT_TRUE(screen->isVisible());
    screen->OnClickSell();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), last);
    world.engine.StepFrames(static_cast<int>(0.6 / kFrame), kFrame);  // the refresh hides the sold screen
    // Hiding takes some frames, so the test polls for up to a second.
    EXPECT_TRUE(world.engine.RunUntil([&] { return !screen->isVisible(); }, 1, kFrame));
    screen->Refresh();
    screen->Show();
    world.engine.StepFrames(30, kFrame);
    EXPECT_FALSE(screen->isVisible());
}

// A purchased set that is still current, as it can be when loaded from a save, must close the
// screen and leave no tiles behind.
TEST_F(UILevelSetDisplayTest, ASoldSetHidesTheScreen)
{
    Levels()[0].packPurchased = true;
    Create();
    screen->Show();
    world.engine.StepFrames(30, kFrame);
    screen->Refresh();
    EXPECT_TRUE(world.engine.RunUntil([&] { return !screen->isVisible(); }, 1, kFrame));
    EXPECT_TRUE(screen->setCards.empty());
}

TEST_F(UILevelSetDisplayTest, TheSavedCardIsShownThroughACopyAndKeepsItsPackPowerAndValue)
{
    Own(1);  // Ripplet, shiny
    Game::CardInstanceData& saved = *world.Database().savedCards.list.back().instance;
    // The pack, power and value are given values unlike those a tile works with, so that any write
    // from the display into the saved card would be noticed.
    saved.SetPacket(world.Pack("Diamond"));
    saved.power = 77;
    saved.savedValue = 1234;
    Create();
    screen->Refresh();
    const Game::Card& shown = *screen->setCards[0]->card;
    EXPECT_EQ(shown.metaData->name, "Ripplet");
    EXPECT_NE(shown.instance.get(), &saved);
    EXPECT_EQ(shown.instance->packetID, "Starter");  // the first pack of its lowest tier
    EXPECT_TRUE(shown.instance->isShiny);
    EXPECT_EQ(saved.packetID, "Diamond");
    EXPECT_EQ(saved.power, 77);
    EXPECT_EQ(saved.savedValue, 1234);
}

// Simulates a flag that outlived its card. The shiny Embercub does not help, because the set asks
// for the plain one and the variants must match; the corrected flag is also written back to the
// level's saved data.
TEST_F(UILevelSetDisplayTest, AnOwnedCardMissingFromTheSavesIsResetWithAnError)
{
    Current().requiredCards[0].hasCard = true;  // Embercub, never saved
    world.Own("Embercub", true, false);         // another variant does not count
    Create();
    screen->Refresh();
    EXPECT_FALSE(Current().requiredCards[0].hasCard);
    EXPECT_EQ(Tiles(), (Strings{"?Embercub", "?Ripplet", "?Blazefang"}));
    // The adjacent literals form one string, so exactly one error is expected, however often the
    // missing card was looked at.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              Strings{"level: set_01 card: EmbercubhasCard is true but is not found in save data, setting hasCard to "
                      "false"});
    EXPECT_NE(Engine::PlayerPrefs::GetString("Level.set_01").find(R"("hasCard":false)"), std::string::npos);
}

// A refresh compares the set with the last recorded state and then records the current one.
// Ripplet is therefore new on the second refresh and no longer on the third. Being owned, it has
// also moved to tile 0.
TEST_F(UILevelSetDisplayTest, ACardObtainedSinceTheRecordedStateGlowsOnce)
{
    Create();  // records the set with nothing owned
    screen->Refresh();
    Own(1);
    screen->Refresh();
    ASSERT_EQ(Tiles(), (Strings{"Ripplet", "?Embercub", "?Blazefang"}));
    EXPECT_TRUE(Glows(0));
    EXPECT_TRUE(screen->setCards[0]->anim->GetCurrentAnimatorStateInfo(0).IsName("IsNew"));
    screen->Refresh();
    EXPECT_FALSE(Glows(0));
}

// Slot 0 is owned, so the first gap is slot 1, the shiny Ripplet. The grant has to reach the saved
// cards, the level's flag, the level's saved data and the tiles.
TEST_F(UILevelSetDisplayTest, GetNowGrantsTheFirstMissingCardAtRarityOne)
{
    Own(0);
    tutorial.complete = true;
    Create();
    screen->Refresh();
    const std::size_t savedBefore = world.Database().savedCards.list.size();
    screen->ClickGetCardNow();
    // Gives the rewarded video time to play and report back; the card is granted on its
    // completion, not on the click.
    world.engine.StepFrames(5, kFrame);
    ASSERT_EQ(world.Database().savedCards.list.size(), savedBefore + 1);
    const auto& granted = world.Database().savedCards.list.back();
    EXPECT_EQ(granted.cardName, "Ripplet");
    EXPECT_TRUE(granted.instance->isShiny);
    EXPECT_FALSE(granted.instance->isFirstEdition);
    EXPECT_EQ(granted.instance->valueRarity, 1);
    EXPECT_EQ(granted.instance->packetID, "Starter");
    EXPECT_TRUE(Current().requiredCards[1].hasCard);
    // The fields are matched side by side, so the text found belongs to a single card that is
    // shiny, not a first edition, and owned.
    EXPECT_NE(
        Engine::PlayerPrefs::GetString("Level.set_01").find(R"("shiny":true,"firstEdition":false,"hasCard":true)"),
        std::string::npos);
    EXPECT_EQ(Tiles(), (Strings{"Embercub", "Ripplet", "?Blazefang"}));
    // The tile binds a copy: the granted card keeps the power it was saved with.
    EXPECT_NE(screen->setCards[1]->card->instance.get(), granted.instance.get());
    EXPECT_EQ(granted.instance->power, 1);
}

// The recorded placement shows that the video still plays; it is the reward that finds no empty
// slot and adds no card.
TEST_F(UILevelSetDisplayTest, GetNowWithNothingMissingGrantsNothing)
{
    CompleteTheSet();
    Create();
    const std::size_t savedBefore = world.Database().savedCards.list.size();
    screen->ClickGetCardNow();
    world.engine.StepFrames(5, kFrame);
    EXPECT_EQ(world.Database().savedCards.list.size(), savedBefore);
    EXPECT_EQ(sdk->rewardedShown, Strings{"RV_CARD_SET_GET_NOW"});
}

// With the time scale at 0 the buttons must still notice that a video became ready, so the screen
// has to check in real time. The 1.1 seconds leave a margin over the one-second interval.
TEST_F(UILevelSetDisplayTest, TheRewardedButtonsFollowTheVideosWithinASecond)
{
    sdk->rewardedReady = false;
    Create();
    screen->Refresh();
    EXPECT_FALSE(screen->saleRVButton->interactable);
    EXPECT_FALSE(screen->getNowButton->interactable);
    Engine::Time::timeScale = 0;
    sdk->rewardedReady = true;
    world.engine.StepFrames(static_cast<int>(1.1 / kFrame), kFrame);
    EXPECT_TRUE(screen->saleRVButton->interactable);
    EXPECT_TRUE(screen->getNowButton->interactable);
}

// The switch acts on the tile objects themselves and keeps them in the list, so they can be shown
// again without another refresh.
TEST_F(UILevelSetDisplayTest, ToggleDisplayShowsAndHidesEveryTile)
{
    Create();
    screen->Refresh();
    screen->ToggleDisplay(false);
    for (const auto& tile : screen->setCards)
        EXPECT_FALSE(tile->gameObject().activeSelf());
    screen->ToggleDisplay(true);
    for (const auto& tile : screen->setCards)
        EXPECT_TRUE(tile->gameObject().activeSelf());
}

TEST_F(UILevelSetDisplayTest, TheShopVisitRefreshesOnlyInTheCardSetModeAndOnlyWhileTheScreenExists)
{
    Create();
    Game::GameEvents::ShopShown();
    EXPECT_EQ(screen->setCards.size(), 3u);
    // The listener must go away with the screen: the shop event raised after the next frame would
    // otherwise reach a destroyed object.
    Engine::Destroy(screen->gameObject());
    world.engine.Step(kFrame);
    Game::GameEvents::ShopShown();  // nothing listens any more

    world.SetSwitch("uselevelProgressionMode", false);
    Create();
    Game::GameEvents::ShopShown();
    // Outside the card-set mode the event leaves the new screen without tiles, whereas the same
    // event built three of them above.
    EXPECT_TRUE(screen->setCards.empty());
}

}  // namespace
