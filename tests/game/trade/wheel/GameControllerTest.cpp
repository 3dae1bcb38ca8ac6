/*
 * Checks the fortune wheel from the building of its pieces to the payment of the reward. Opening
 * the panel fills `PiecesOfWheel` and the visible segments; a spin then fixes the reward index and
 * the final angle at its start, turns the wheel there and shows a popup, and a claim pays out and
 * decides whether the panel stays open for an extra spin. `WheelWorld` supplies the scene, the
 * fake SDK and a random source whose draws are queued, so each spin's outcome is known beforehand.
 * Some tests call the pure calculations directly, without opening the panel.
 */
#include "game/trade/wheel/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/view/Card.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/wheel/PieceObject.h"
#include "tests/game/trade/wheel/WheelWorld.h"

namespace {

using FortuneWheel::GameController;
using FortuneWheel::PieceObject;
using GameTests::WheelWorld;
using Reward = GameController::RewardEnum;

class GameControllerTest : public testing::Test {
protected:
    [[nodiscard]] GameController& Wheel() const { return *world.controller; }
    // Needs an open panel and an index from 0 to 7: closing the panel empties the segment list,
    // and the access is not range checked.
    [[nodiscard]] PieceObject& Segment(int index) const
    {
        return *Wheel().wheelSegments[static_cast<std::size_t>(index)].Get();
    }
    // The first tier's pack costs `cost`.
    void SetCost(double cost) const { world.cards.Balance().activeData->packets.front().cost = cost; }
    // A VIP card can be offered: the first generations of the first tier are on sale.
    static void AllowVipCards() { Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, 1); }

    // Opens with 10 coins in the player's purse, which is why the sums below start at 10.
    WheelWorld world;
};

struct CoinCase {
    const char* name;
    double cost;
    std::vector<Reward> categories;
    std::vector<int> amounts;  // of the coin pieces, in order
};

class GameControllerCoinsTest : public GameControllerTest, public testing::WithParamInterface<CoinCase> {};

// The k-th of n coin pieces, counted from 0, pays (n - k) / n of twice the pack's cost, rounded up
// to a whole hundred. With a cost of 250 and three pieces that is 500, then 333 up to 400, then
// 167 up to 200. VIP pieces between them do not count towards n. A cost of 10 shows the lower end:
// twice that is 20, and each share of it still rounds up to 100.
TEST_P(GameControllerCoinsTest, TheFirstCoinPiecePaysAboutTwiceThePackAndEachIsAWholeHundred)
{
    SetCost(GetParam().cost);
    Wheel().PiecesOfWheel.clear();
    for (Reward category : GetParam().categories)
        Wheel().PiecesOfWheel.push_back({.rewardCategory = category, .rewardAmount = category == Reward::VIP ? 1 : 0});
    Wheel().GenerateCoinValues();
    std::vector<int> amounts;
    for (const auto& piece : Wheel().PiecesOfWheel) {
        if (piece.rewardCategory == Reward::COINS) amounts.push_back(piece.rewardAmount);
    }
    EXPECT_EQ(amounts, GetParam().amounts);
    for (const auto& piece : Wheel().PiecesOfWheel) {
        // VIP pieces start with an amount of 1, so a change by the coin calculation would show
        // here.
        if (piece.rewardCategory == Reward::VIP) EXPECT_EQ(piece.rewardAmount, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GameControllerCoinsTest,
                         testing::Values(CoinCase{"Cost250ThreePieces",
                                                  250,
                                                  {Reward::COINS, Reward::VIP, Reward::COINS, Reward::COINS},
                                                  {500, 400, 200}},
                                         CoinCase{"Cost100FourPieces",
                                                  100,
                                                  {Reward::COINS, Reward::COINS, Reward::COINS, Reward::COINS},
                                                  {200, 200, 100, 100}},
                                         CoinCase{"Cost10SixPieces",
                                                  10,
                                                  {Reward::COINS, Reward::COINS, Reward::VIP, Reward::COINS,
                                                   Reward::COINS, Reward::COINS, Reward::COINS, Reward::VIP},
                                                  {100, 100, 100, 100, 100, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LandingCase {
    int index;
    int turns;
};

class GameControllerLandingTest : public testing::TestWithParam<LandingCase> {};

// The whole turns of a spin must not shift the piece it ends on. `std::fmod` keeps the sign of its
// first argument, so a backward spin gives an angle between -360 and 0, and this is the form that
// `PieceAtAngle` has to understand.
TEST_P(GameControllerLandingTest, TheSectorAngleLessWholeTurnsLandsOnItsOwnPiece)
{
    const float finalAngle =
        GameController::sectorsAngles[static_cast<std::size_t>(GetParam().index)] - 360.0f * GetParam().turns;
    EXPECT_EQ(GameController::PieceAtAngle(std::fmod(finalAngle, 360.0f)), GetParam().index);
}

std::vector<LandingCase> LandingCases()
{
    std::vector<LandingCase> cases;
    for (int index = 0; index < GameController::kPieceCount; ++index) {
        // Three turn counts for each piece, so a rounding error that grows with the angle would
        // show up as well.
        for (int turns = 5; turns <= 7; ++turns)
            cases.push_back({index, turns});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, GameControllerLandingTest, testing::ValuesIn(LandingCases()), [](const auto& info) {
    // The test framework needs a distinct name of letters, digits and underscores for each case,
    // so index and turns are both spelled out.
    return "Piece" + std::to_string(info.param.index) + "Turns" + std::to_string(info.param.turns);
});

TEST(GameControllerAngleTest, AnAngleOfNoPieceIsNone)
{
    // Pieces lie 45 degrees apart, and -100 is no multiple of 45, so it matches none of them.
    EXPECT_EQ(GameController::PieceAtAngle(-100.0f), -1);
    // The fraction is dropped, which leaves -360, the same place on the wheel as 0. Negative zero
    // is what `std::fmod` returns for whole backward turns, so it must find that piece too.
    EXPECT_EQ(GameController::PieceAtAngle(-360.5f), 6);  // truncated
    EXPECT_EQ(GameController::PieceAtAngle(-0.0f), 6);
}

// The first three numbers are what the queued draws make the wheel choose: the easing curve, the
// whole turns and the draw for the reward. `piece` is the index that must follow from the draw.
struct SpinCase {
    const char* name;
    int easing;
    int turns;
    int draw;
    int piece;
};

class GameControllerSpinTest : public GameControllerTest, public testing::WithParamInterface<SpinCase> {};

// The shipped thresholds are 5, 15, 20, 40, 60, 80, 95 and 100.
TEST_P(GameControllerSpinTest, ASpinEndsExactlyOnThePieceChosenAtItsStart)
{
    SetCost(100);
    world.Open();
    ASSERT_TRUE(world.Spin(GetParam().easing, GetParam().turns, GetParam().draw));
    EXPECT_EQ(Wheel().rewardIndex, GetParam().piece);
    EXPECT_EQ(Wheel().finalAngle,
              GameController::sectorsAngles[static_cast<std::size_t>(GetParam().piece)] - 360.0f * GetParam().turns);
    // After the spin the whole turns are taken off, so the next spin starts from the same position
    // with a small angle.
    EXPECT_EQ(Wheel().startAngle, std::fmod(Wheel().finalAngle, 360.0f));
    EXPECT_FALSE(Wheel().isStarted);
    // The transform may report an angle such as 315 where the controller holds -45. The difference
    // of 360 becomes 0 through `std::fmod`, and taking the shorter way round also accepts a
    // difference just below 360.
    const float apart = std::fmod(std::fabs(Wheel().wheelParent->localEulerAngles().z - Wheel().startAngle), 360.0f);
    EXPECT_NEAR(std::min(apart, 360.0f - apart), 0.0f, 1e-3f);
    // The pointer stands over the piece that pays.
    EXPECT_EQ(Wheel().rewardTextHeader->text, std::to_string(Wheel().PiecesOfWheel[GetParam().piece].rewardAmount));
}

// The draws sit at the edges of the thresholds: 21 is the first above 20 and gives piece 3, 95
// equals the seventh threshold and gives piece 6, and 61 is the first above 60 and gives piece 5.
INSTANTIATE_TEST_SUITE_P(Table, GameControllerSpinTest,
                         testing::Values(SpinCase{"EaseOutToPiece0", 0, 5, 0, 0},
                                         SpinCase{"SmoothToPiece3", 1, 6, 21, 3},
                                         SpinCase{"SmoothToPiece6", 2, 7, 95, 6},
                                         SpinCase{"EaseOutToPiece5", 0, 7, 61, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// `chances` are running totals, not separate shares: with 40 and 70, the second piece wins on 41
// to 70. `previous` is the index selected before the draw.
struct ThresholdCase {
    const char* name;
    std::vector<int> chances;
    int previous;
    int draw;
    int piece;
};

class GameControllerThresholdTest : public GameControllerTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(GameControllerThresholdTest, TheFirstPieceWhoseThresholdReachesTheDrawWins)
{
    Wheel().PiecesOfWheel.clear();
    for (int chance : GetParam().chances)
        Wheel().PiecesOfWheel.push_back({.rewardChance = chance});
    // When the draw is above the last threshold, no piece matches and this earlier index is
    // returned. Thresholds that end at 90 with a draw of 95 show it.
    Wheel().selectedRewardIndex = GetParam().previous;
    EXPECT_EQ(Wheel().GetRewardIndex(GetParam().draw), GetParam().piece);
}

INSTANTIATE_TEST_SUITE_P(Table, GameControllerThresholdTest,
                         testing::Values(ThresholdCase{"OnTheFirstThreshold", {40, 70, 90, 100}, 3, 40, 0},
                                         ThresholdCase{"JustAboveIt", {40, 70, 90, 100}, 3, 41, 1},
                                         ThresholdCase{"Zero", {40, 70, 90, 100}, 3, 0, 0},
                                         ThresholdCase{"TheLast", {40, 70, 90, 100}, 0, 99, 3},
                                         ThresholdCase{"AboveALastOf90KeepsThePrevious", {40, 70, 90}, 1, 95, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, TheFirstSpinsHeaderShowsPieceSixBeforeTheWheelMoves)
{
    SetCost(100);
    world.Open();
    // These draws choose piece 0 as the reward, yet the header must show piece 6. It follows the
    // piece under the pointer, and an unturned wheel stands at angle 0, which belongs to piece 6.
    // No frame is stepped after `TurnWheel`, so the wheel has not moved yet.
    world.random->QueueUInts({0, 0, 0});
    Wheel().TurnWheel();
    EXPECT_EQ(Wheel().rewardTextHeader->text, std::to_string(Wheel().PiecesOfWheel[6].rewardAmount));
    EXPECT_EQ(Wheel().rewardImageHeader->sprite, Wheel().PiecesOfWheel[6].rewardIcon);
    EXPECT_FALSE(Wheel().firstSpin);
    // Both buttons go as soon as the spin starts, so it can be neither started again nor closed
    // halfway.
    EXPECT_FALSE(Wheel().freeSpinButton->gameObject().activeSelf());
    EXPECT_FALSE(Wheel().closeButton->gameObject().activeSelf());
}

TEST_F(GameControllerTest, OpeningBuildsEightPiecesAndCoversTheShopClosingDestroysThem)
{
    SetCost(250);
    world.Open();
    ASSERT_EQ(Wheel().wheelSegments.size(), 8u);
    EXPECT_EQ(Segment(0).gameObject().name, "Piece 1");
    EXPECT_EQ(Segment(7).gameObject().name, "Piece 8");
    // Names count from 1 but indices from 0: the segment at index 3 is turned by 3 x 45 = 135
    // degrees.
    EXPECT_NEAR(Segment(3).transform().localEulerAngles().z, 135.0f, 1e-3f);
    EXPECT_EQ(Segment(0).rewardAmount->text, "500");
    EXPECT_EQ(Segment(1).rewardAmount->text, "500");  // 5/6 x 2 x 2.5 = 4.17, up to 5 hundreds
    EXPECT_EQ(Segment(0).rewardCategory, Reward::COINS);
    EXPECT_FALSE(Game::ShopShelf::isActive());

    // Closing is just deactivating the panel. The step after it lets the destroyed segments leave
    // the wheel before the children are counted.
    world.panel->SetActive(false);
    world.engine.Step();
    EXPECT_TRUE(Wheel().wheelSegments.empty());
    EXPECT_EQ(Wheel().wheelParent->childCount(), 0);
    EXPECT_TRUE(Game::ShopShelf::isActive());
}

TEST_F(GameControllerTest, AVipPieceWithoutAVipCardShowsAndPaysTwiceTheLargestAmountAndDoubleLeavesIt)
{
    SetCost(100);
    world.Open();
    // With a cost of 100 the first coin piece pays 2 x 100 = 200, and the fallback for a VIP piece
    // is twice that.
    const std::string twice = "400";  // the largest coin piece pays 200
    EXPECT_EQ(Segment(2).rewardCategory, Reward::COINS);
    EXPECT_EQ(Segment(2).rewardAmount->text, twice);
    EXPECT_TRUE(Segment(2).rewardAmount->transform().parent()->gameObject().activeSelf());
    // The first category icon is the one for coins and the last the one for VIP, so the fallback
    // piece also looks like a coin piece.
    EXPECT_EQ(Segment(2).rewardIcon->sprite, Wheel().categoryIcons.front().rewardIcon);

    // A draw of 16 is above the second threshold, 15, and within the third, 20.
    ASSERT_TRUE(world.Spin(0, 5, 16));  // piece 2, a VIP piece
    EXPECT_EQ(Wheel().rewardTextPopup->text, twice);
    EXPECT_EQ(Wheel().rewardImagePopup->sprite, Wheel().PiecesOfWheel[0].rewardIcon);
    Wheel().DoubleReward();
    // The payment is 400 and not 800: the amount is already doubled, so the multiplier does not
    // apply to it. The log shows that the multiplier was set to 2, and it is back at 1 after the
    // payment.
    EXPECT_EQ(WheelWorld::Money(), 10 + 400);
    EXPECT_EQ(Wheel().rewardMultiplier, 1);
    EXPECT_TRUE(world.engine.Log().Contains(Engine::LogType::Log, "Rewards multiplier setted as 2"));
}

TEST_F(GameControllerTest, DoubleRewardDoublesACoinPieceOnceThenTheMultiplierIsOneAgain)
{
    SetCost(100);
    world.sdk->rewardedReady = true;  // the panel stays open for the extra spin
    world.Open();
    ASSERT_TRUE(world.Spin(0, 5, 0));  // piece 0: 200
    Wheel().DoubleReward();
    EXPECT_EQ(WheelWorld::Money(), 10 + 400);
    EXPECT_EQ(Wheel().rewardMultiplier, 1);
    // Gives the rebuild that the claim queued time to run, so that the second spin starts on a
    // fresh wheel.
    world.Run(0.1);
    ASSERT_TRUE(world.Spin(0, 5, 0));
    Wheel().ClaimReward();
    // The second claim adds a plain 200; a multiplier left over from the first would have added
    // 400.
    EXPECT_EQ(WheelWorld::Money(), 10 + 400 + 200);
}

TEST_F(GameControllerTest, AVipPieceWithAVipCardShowsTheCardAndSavesItOnClaim)
{
    // Has to come before `Open`, because the pieces settle whether they offer a VIP card while
    // they are being built. The draws for that question must be queued by then too.
    AllowVipCards();
    SetCost(100);
    world.random->QueueUInts({0, 0});  // each VIP piece asks whether a VIP card is there
    world.Open();
    EXPECT_EQ(Segment(2).rewardCategory, Reward::VIP);
    EXPECT_FALSE(Segment(2).rewardAmount->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(Segment(2).rewardIcon->sprite, Wheel().categoryIcons.back().rewardIcon);

    ASSERT_TRUE(world.Spin(0, 5, 16, {0, 0, 0, 0, 0, 0})) << world.engine.Log().Dump();  // piece 2: asked, drawn, shown
    ASSERT_TRUE(Wheel().rolledCard.cardMetaData);
    const std::string name = Wheel().rolledCard.cardMetaData->name;
    EXPECT_TRUE(Wheel().card->gameObject().activeSelf());
    EXPECT_FALSE(Wheel().alternateCard->gameObject().activeSelf());
    EXPECT_TRUE(Wheel().popupPanelCard->activeSelf());
    // Counted before the claim, since the saved list may already hold cards and just the
    // difference matters.
    const std::size_t owned = world.cards.Database().savedCards.list.size();
    Wheel().ClaimReward();
    ASSERT_EQ(world.cards.Database().savedCards.list.size(), owned + 1);
    EXPECT_EQ(world.cards.Database().savedCards.list.back().cardName, name);
    // A card replaces the coins, so the purse stays at its opening 10.
    EXPECT_EQ(WheelWorld::Money(), 10);
    EXPECT_FALSE(Wheel().card->gameObject().activeSelf());
    EXPECT_EQ(Wheel().card->transform().localScale().x, 0.0f);
}

TEST_F(GameControllerTest, TheClaimGivesTheConfettiThePiecesTextureAndPlaysIt)
{
    SetCost(100);
    world.sdk->rewardedReady = true;  // the panel stays open for the extra spin, and the confetti with it
    world.Open();
    // A draw of 50 lies above 40 and within 60, the fifth threshold. Taking a piece other than the
    // first shows that the texture follows the reward.
    ASSERT_TRUE(world.Spin(0, 5, 50));  // piece 4
    Wheel().ClaimReward();
    auto* renderer = Wheel().confetiEffect->gameObject().GetComponent<Engine::ParticleSystemRenderer>();
    EXPECT_EQ(renderer->material()->mainTexture(), Wheel().PiecesOfWheel[4].confetiIcon);
    EXPECT_TRUE(Wheel().confetiEffect->isPlaying());
}

TEST_F(GameControllerTest, TheFreeClaimStoresTheNextSpinFourHoursAheadAndWithoutAVideoClosesThePanel)
{
    SetCost(100);
    world.Open();
    ASSERT_TRUE(world.Spin(0, 5, 0));
    // Read right before the click with no frame between, so the fake clock gives the claim the
    // same time and the stored value can be compared exactly. A tick is 100 ns, so four hours are
    // 14,400 s x 10,000,000 = 144,000,000,000 ticks.
    const std::int64_t now = Game::LocalClock::NowTicks();
    EXPECT_TRUE(world.claim->Click());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::SpinState::kNextSpinKey), std::to_string(now + 144'000'000'000));
    EXPECT_EQ(WheelWorld::Money(), 210);
    EXPECT_FALSE(world.IsOpen());
    world.engine.StepFrames(3);  // the queued rebuild finds the panel closed
    EXPECT_FALSE(world.IsOpen());
    EXPECT_TRUE(Game::ShopShelf::isActive());
    EXPECT_TRUE(Wheel().wheelSegments.empty());
}

// After the free claim, both the overlay and the queued rebuild react to the new state. The result
// must be the same whichever of them gets its turn first, so the test runs once for each order.
struct ExtraSpinCase {
    const char* name;
    bool overlayFirst;  // the overlay updates before the queued rebuild runs
};

class GameControllerExtraSpinTest : public GameControllerTest, public testing::WithParamInterface<ExtraSpinCase> {};

TEST_P(GameControllerExtraSpinTest, WithAVideoOnlyTheExtraSpinIsOfferedAfterTheFreeClaim)
{
    SetCost(100);
    world.sdk->rewardedReady = true;
    world.AddOverlay();
    ASSERT_TRUE(Game::SpinState::spinIsFree());
    world.Open();
    EXPECT_TRUE(Wheel().freeSpinButton->gameObject().activeSelf());
    EXPECT_FALSE(Wheel().rvSpinButton->gameObject().activeSelf());
    ASSERT_TRUE(world.Spin(0, 5, 0));
    EXPECT_TRUE(world.claim->Click());
    if (GetParam().overlayFirst) {
        // Switching the scheduler off for one frame holds the queued rebuild back while the
        // overlay updates. It is switched on again before the frames in which the rebuild has to
        // run.
        Game::CInvoker::Instance().enabled = false;
        world.engine.Step();
        Game::CInvoker::Instance().enabled = true;
    }
    world.engine.StepFrames(3);
    ASSERT_TRUE(world.IsOpen());
    EXPECT_FALSE(Wheel().freeSpinButton->gameObject().activeSelf());
    EXPECT_TRUE(Wheel().rvSpinButton->gameObject().activeSelf());
    EXPECT_TRUE(Wheel().rvSpinButton->interactable);
    EXPECT_TRUE(GameController::freeSpinComplete());
    EXPECT_FALSE(Game::ShopShelf::isActive());

    EXPECT_TRUE(Wheel().rvSpinButton->Click());
    // Queued after the click but before the next frame, in time for the spin that follows the
    // video. Zeros choose piece 0, which pays another 200.
    world.random->QueueUInts({0, 0, 0});
    ASSERT_TRUE(world.engine.RunUntil([this] { return Wheel().popupPanelCoins->activeSelf(); }, 10));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Game::SpinState::kRewardedWatchedKey), 1);
    EXPECT_TRUE(world.claim->Click());
    EXPECT_EQ(WheelWorld::Money(), 10 + 200 + 200);
    // Free spin and extra spin are both used up now, so the claim closes the panel, and a frame
    // later the button that leads to the wheel is disabled.
    EXPECT_FALSE(world.IsOpen());
    world.engine.Step();
    EXPECT_FALSE(world.hud->wheelSpinButton->interactable);
}

INSTANTIATE_TEST_SUITE_P(Table, GameControllerExtraSpinTest,
                         testing::Values(ExtraSpinCase{"SchedulerFirst", false}, ExtraSpinCase{"OverlayFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, AnUnwatchedExtraSpinGivesTheButtonBackAndShowsClose)
{
    SetCost(100);
    world.sdk->rewardedReady = true;
    world.Open();
    ASSERT_TRUE(world.Spin(0, 5, 0));
    EXPECT_TRUE(world.claim->Click());
    world.engine.StepFrames(3);
    // The video is broken off, so no spin may start and nothing may count as watched. The player
    // must be able to try again or leave, hence the checks on both buttons.
    world.sdk->videoOutcome = Lx::FakeLxSDK::VideoOutcome::Cancel;
    EXPECT_TRUE(Wheel().rvSpinButton->Click());
    world.engine.StepFrames(5);
    EXPECT_TRUE(Wheel().rvSpinButton->interactable);
    EXPECT_TRUE(Wheel().closeButton->gameObject().activeSelf());
    EXPECT_FALSE(GameController::hasRewardedBeenWatched());
}

TEST_F(GameControllerTest, TheSpinBecomingFreeOffersTheFreeSpinAgain)
{
    world.Open();
    // Sets up by hand the state that a free claim leaves behind, so that the event alone has to
    // undo it.
    GameController::freeSpinComplete() = true;
    Wheel().freeSpinButton->gameObject().SetActive(false);
    Wheel().rvSpinButton->gameObject().SetActive(true);
    Game::SpinState::OnWheelSpinBecameFree().Raise();
    EXPECT_FALSE(GameController::freeSpinComplete());
    EXPECT_TRUE(Wheel().freeSpinButton->gameObject().activeSelf());
    EXPECT_FALSE(Wheel().rvSpinButton->gameObject().activeSelf());
}

TEST_F(GameControllerTest, ADestroyedControllerLeavesTheEventAndTheFirstSlot)
{
    world.Open();
    EXPECT_EQ(GameController::ins(), &Wheel());
    // Other listeners may be registered too, so the count is compared with its earlier value and
    // not with zero.
    const std::size_t handlers = Game::SpinState::OnWheelSpinBecameFree().HandlerCount();
    Engine::Destroy(*world.panel);
    world.engine.Step();
    EXPECT_EQ(GameController::ins(), nullptr);
    EXPECT_EQ(Game::SpinState::OnWheelSpinBecameFree().HandlerCount(), handlers - 1);
    // Raising the event after the controller is gone would call into a destroyed object if its
    // handler had stayed registered.
    Game::SpinState::OnWheelSpinBecameFree().Raise();  // nothing left to reach
}

TEST_F(GameControllerTest, CallRewardedAdOnlyWarns)
{
    // The method logs a reminder and does nothing else that this test looks for; the reward is
    // doubled through `DoubleReward`, not here.
    Wheel().CallRewardedAd();
    EXPECT_TRUE(world.engine.Log().Contains(Engine::LogType::Warning,
                                            "Here you should call your show rewarded ad function and when rewarded ad "
                                            "completed call DoubleReward() function as result."));
}

}  // namespace
