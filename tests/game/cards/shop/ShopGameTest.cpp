/*
 * Plays visits to the shop stage and checks which overlay buttons appear, when the VIP offer opens
 * and what each visit does to the card data. Visit() starts the stage, steps one frame and returns
 * the overlay calls of that visit alone. The outcome depends on state that outlives a visit: the
 * saved "first.time.binder" flag, the run's first-play flag and the offer's visit counter. Tests
 * reach a given stage either by making the earlier visits or by setting those values directly.
 */
#include "game/cards/shop/ShopGame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/vip/UIVIPOffer.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/game/cards/shop/ShopWorld.h"

namespace {

using Game::GlobalScene;
using Game::ShopGame;
using GameTests::CallLog;

// The first visit makes just these two calls; later visits make four others before them.
const CallLog kEveryVisit{"ShowShopButton(true)", "ShowMoney(true)"};
const CallLog kLaterVisits{"ShowBinderButton(true)", "ShowSettings(true)",   "ShowAchievementButton(true)",
                           "ShowWheelButton(true)",  "ShowShopButton(true)", "ShowMoney(true)"};

// The shop stage of a run's first play, with the VIP offer screen in the scene.
class ShopVisits : public testing::Test {
protected:
    ShopVisits()
    {
        // The flag is static and some tests below clear it, so it is set here for each fixture.
        GlobalScene::SetFirstPlay(true);
        Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UIVIPOffer").gameObject();
        Engine::GameObject& panel = Engine::UiKit::AddImage(object, "Panel").gameObject();
        offer = &Game::ScreenAnimators::AddScreen<Game::UIVIPOffer>(object, "UIVIPOffer", panel);
        stage = &world.engine.CreateObject("ShopGame").AddComponent<ShopGame>();
        // The handler captures this fixture, so it counts into `shopShown` only while the fixture
        // is alive.
        Game::GameEvents::onShopShown().Connect([this] { ++shopShown; });
        world.engine.Step();
    }

    // One visit of the shop; return the overlay calls it made.
    CallLog Visit()
    {
        // Emptied first, so calls made by the setup or an earlier visit do not show up in this
        // one's result.
        world.hud.calls.clear();
        stage->StartGame();
        world.engine.Step();
        return world.hud.calls;
    }

    // Make a VIP card available to offer: first generations count once a pack of their tier was bought.
    static void AllowVipCards() { Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, 6); }

    GameTests::ShopWorld world;
    Game::UIVIPOffer* offer = nullptr;
    ShopGame* stage = nullptr;
    int shopShown = 0;
};

TEST_F(ShopVisits, TheFirstVisitShowsNoOverlayButtonsAndNoOfferAndTheSecondShowsThem)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    // The card, the video and a full counter are all in place, so only the first-visit and
    // first-play rules can hold the offer back.
    ShopGame::SetCurrentInterval(3);  // an offer would be due

    EXPECT_EQ(Visit(), kEveryVisit);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("first.time.binder"), 1);
    // The first visit sets the binder flag but leaves the first-play flag on; the second visit is
    // the one that clears it.
    EXPECT_TRUE(GlobalScene::firstPlay());
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(shopShown, 1);

    EXPECT_EQ(Visit(), kLaterVisits);
    EXPECT_FALSE(GlobalScene::firstPlay());
    EXPECT_FALSE(offer->isVisible());  // the run's first play counts no visit
    EXPECT_EQ(ShopGame::currentInterval(), 3);
    EXPECT_EQ(shopShown, 2);
}

TEST_F(ShopVisits, TheOfferComesOnTheThirdCountedVisitWithAVideoAndWaitsForOne)
{
    AllowVipCards();
    // Two visits use up the two exemptions, the binder flag and then the first-play flag, so
    // counting starts with the third call.
    Visit();  // the first visit
    Visit();  // the run's first play
    std::vector<int> counted;
    for (int i = 0; i < 3; ++i) {
        Visit();
        counted.push_back(ShopGame::currentInterval());
    }
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));  // no video: the counter stays full
    EXPECT_FALSE(offer->isVisible());

    world.sdk->rewardedReady = true;
    // With the counter at 3 and a video now ready, the offer opens at once and the counter returns
    // to 0.
    Visit();
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(ShopGame::currentInterval(), 0);
}

TEST_F(ShopVisits, ADueOfferWithNoCandidateResetsTheCounterAndShowsNothing)
{
    // Setting both flags by hand skips the two uncounted visits, so the single Visit() below is
    // counted.
    Engine::PlayerPrefs::SetInt("first.time.binder", 1);
    GlobalScene::SetFirstPlay(false);
    // One below the limit: this visit raises it from 2 to 3 and makes the offer due, so the 0
    // below shows a reset, not a counter left unchanged.
    ShopGame::SetCurrentInterval(2);
    world.sdk->rewardedReady = true;  // no pack was bought: no VIP card to offer
    Visit();
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(ShopGame::currentInterval(), 0);
}

TEST_F(ShopVisits, WithTheOfferSwitchedOffVisitsAreNotCounted)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    world.cards->SetSwitch("useVIPOffer", false);
    Engine::PlayerPrefs::SetInt("first.time.binder", 1);
    GlobalScene::SetFirstPlay(false);
    // The counter is already full and all other conditions hold, so only the switch keeps the
    // offer closed; the 3 is neither raised nor reset.
    ShopGame::SetCurrentInterval(3);
    Visit();
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(ShopGame::currentInterval(), 3);
}

TEST_F(ShopVisits, EachVisitCountsTheBinderAndStartsTheRoundWithoutNewCards)
{
    // The entry is put in before the visit, so an empty list afterwards proves that the visit
    // cleared it.
    world.cards->Database().newCardsThisRound.list.push_back(
        {"Infernox", world.cards->Instance("Starter", false, false, 1)});
    Visit();
    EXPECT_EQ(Game::Binder::totalCards(), 63);
    EXPECT_TRUE(world.cards->Database().newCardsThisRound.list.empty());
    // The cleared list is also saved, so a new card of the last round does not return when the
    // data is loaded again.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::CardDatabase::kNewCardsKey), R"({"list":[]})");
}

}  // namespace
