#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/runtime/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/skins/CharacterSkin.h"
#include "game/trade/skinshop/UIShop.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/wheel/GameController.h"
#include "tests/e2e/game/FreshInstall.h"
#include "tests/support/FakeClock.h"

namespace {

using FortuneWheel::GameController;
using Game::DailyRewardManager;
using Strings = std::vector<std::string>;

double Money()
{
    return Game::Currencies::money().amount();
}

// Return the coins the wheel's claim pays for the piece it landed on, once its popup shows: a VIP piece pays its card
// when one was drawn, else twice the largest amount.
double WheelPays(const GameController& wheel)
{
    const GameController::PieceFeatures& piece = wheel.PiecesOfWheel[static_cast<std::size_t>(wheel.rewardIndex)];
    if (piece.rewardCategory == GameController::RewardEnum::COINS) return piece.rewardAmount;
    return wheel.rolledCard.cardMetaData ? 0 : wheel.VipFallbackCoins();
}

// Return the text the daily screen's tile of `day` shows under it, or none when no such tile is on the screen.
std::optional<std::string> DayTileShows(int day)
{
    const Game::UIDailyReward* screen = Game::UIDailyReward::instance.Get();
    if (screen == nullptr) return std::nullopt;
    for (const Engine::Ref<Game::UIDailyRewardItem>& ref : screen->uiItems) {
        const Game::UIDailyRewardItem* tile = ref.Get();
        if (tile == nullptr || tile->item.day != day || !tile->gameObject().activeInHierarchy()) continue;
        if (const Engine::Text* text = tile->rewardDesc.Get()) return text->text;
    }
    return std::nullopt;
}

// Return the material each of the player's hand models wears (the display model and the opponent's left out), those
// of hidden stages too; a model that has not shown yet wears its plain look until it does.
Strings PlayerHandsWear()
{
    Strings worn;
    for (const Game::CharacterSkin* model : Engine::FindObjectsOfType<Game::CharacterSkin>(true)) {
        if (model->skinType != Game::CharacterSkin::SkinType::HAND || model->isDisplayModel || model->isOpponent)
            continue;
        const Engine::GameObject& object = model->gameObject();
        const Engine::Renderer* renderer = object.GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        if (renderer == nullptr) renderer = object.GetComponentInChildren<Engine::MeshRenderer>(true);
        const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
        worn.push_back(material ? material->name : "");
    }
    return worn;
}

// A fresh install whose first round was played through the screen, up to the win screen's Collect, on a wall clock
// that stands still until the test moves it.
class AfterTheFirstTrade : public testing::Test {
protected:
    AfterTheFirstTrade()
    {
        Engine::Clock::SetSource(clock);
        run.emplace();
    }
    ~AfterTheFirstTrade() override
    {
        run.reset();
        Engine::Clock::ResetSource();
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::optional<E2e::FreshInstall> run;
};

TEST_F(AfterTheFirstTrade, TheDailyRewardTheWheelAndASkinFollowAtTheShopsReturn)
{
    ASSERT_EQ(run->PlayTheFirstRound(), "") << run->engine->Log().Dump();
    // The wall clock has moved on by as long as the round took (the daily period started at the install).
    clock->Advance(Engine::TimeSpan::FromSeconds(Engine::Time::realtimeSinceStartup()));

    // 1. The shop reloads and the daily screen opens on day 1, worth 100 at the Starter's cost; the collect pays it,
    // and the screen goes once the coins have flown.
    Game::UIDailyReward* daily = nullptr;
    ASSERT_TRUE(run->RunUntil(
        [&] {
            daily = Game::UIDailyReward::instance.Get();
            return daily != nullptr && daily->isVisible() && App::FindVisibleButton("COLLECT").has_value();
        },
        15))
        << run->engine->Log().Dump();
    EXPECT_EQ(DayTileShows(1), "100");
    const double afterTheTrade = Money();
    ASSERT_TRUE(run->Press("COLLECT"));
    ASSERT_TRUE(run->RunUntil([daily] { return !daily->isVisible(); }, 5));
    EXPECT_EQ(Money(), afterTheTrade + 100);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyRewardManager::kDayKey), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.1.claimed"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardManager::kLastCollectedKey),
              Game::LocalClock::FormatDate(Game::LocalClock::Now()));

    // 2. The overlay's wheel button reads "SPIN!": the free spin and its claim pay the piece and put the next free
    // spin 4 hours off; the extra spin for a watched video pays too, and its claim closes the wheel.
    ASSERT_TRUE(run->Press("SPIN!"));  // the overlay's
    GameController* wheel = GameController::ins();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(run->Press("SPIN!"));  // the wheel's free spin
    const auto claimShows = [] { return App::FindVisibleButton("CLAIM").has_value(); };
    ASSERT_TRUE(run->RunUntil(claimShows, 10));
    const double freeSpin = WheelPays(*wheel);
    ASSERT_TRUE(run->Press("CLAIM"));
    const double afterTheDaily = afterTheTrade + 100;
    EXPECT_EQ(Money(), afterTheDaily + freeSpin);
    EXPECT_EQ(Game::SpinState::NextSpinTicks(), Game::LocalClock::NowTicks() + GameController::kCooldownTicks);
    EXPECT_EQ(Game::SpinState::hasRewardedBeenWatched(), false);
    ASSERT_TRUE(run->Press("WATCH & SPIN"));
    ASSERT_TRUE(run->RunUntil(claimShows, 10));
    const double extraSpin = WheelPays(*wheel);
    ASSERT_TRUE(run->Press("CLAIM"));
    EXPECT_EQ(run->sdk->rewardedShown, Strings{GameController::kPlacement});
    EXPECT_EQ(Money(), afterTheDaily + freeSpin + extraSpin);
    ASSERT_TRUE(run->RunUntil([wheel] { return !wheel->isActiveAndEnabled(); }, 2));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Game::SpinState::kRewardedWatchedKey), 1);
    const Engine::Button& overlayWheel = *Game::UIHUD::instance->wheelSpinButton;
    EXPECT_FALSE(overlayWheel.interactable);  // both spins of this cooldown are used
    EXPECT_FALSE(App::FindVisibleButton("SPIN!").has_value());

    // 3. Four hours on, "SPIN!" is back and takes a tap, and the extra spin is open again.
    clock->Advance(Engine::TimeSpan::FromHours(4));
    ASSERT_TRUE(run->RunUntil([] { return App::FindVisibleButton("SPIN!").has_value(); }, 1));
    EXPECT_TRUE(overlayWheel.interactable);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Game::SpinState::kRewardedWatchedKey), 0);

    // 4. With 3,000 to spend, the gold hand is bought for 2,500 in the skin shop, and SELECT makes it the one worn:
    // every hand of the player's wears it, each as its stage shows it (the booster pick's, then the card viewer's).
    Game::Currencies::money().Set(3000);
    ASSERT_TRUE(run->Press("Skins"));
    ASSERT_TRUE(run->TapPicture("hand_gold"));
    ASSERT_TRUE(run->Press("2k"));
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin", "hand_basic"), "hand_basic");  // bought, not worn
    ASSERT_TRUE(run->Press("SELECT"));
    EXPECT_EQ(Game::UIShop::instance->ownedButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "ACTIVE");
    ASSERT_TRUE(run->Press("Close"));
    ASSERT_TRUE(run->Tap("Shelf Starter"));
    ASSERT_TRUE(run->Press("10"));
    ASSERT_TRUE(run->UntilStage(1));
    ASSERT_TRUE(run->Press("Select"));
    ASSERT_TRUE(run->UntilStage(Game::SimpleStageManager::kPackOpeningStage));
    ASSERT_TRUE(run->Drag("FullCardPack", {0, -0.35f}));
    ASSERT_TRUE(run->UntilStage(3));
    const Strings gold(4, "hand_gold");  // the booster pick's finger and palm, the viewer's palm and thumb
    EXPECT_TRUE(run->RunUntil([&gold] { return PlayerHandsWear() == gold; }, 1))
        << testing::PrintToString(PlayerHandsWear());
}

}  // namespace
