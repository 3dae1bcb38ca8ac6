/*
 * Checks the shop tile of one upgrade: what it shows, what a press buys, and when it offers a
 * video in place of a price. The upgrade points at its tile, and the first frame joins the two,
 * after which the tile also listens to the money balance and the buy button. A press goes from the
 * button through the tile to the upgrade, which raises and stores its level, and the tile then
 * redraws itself. Stored level and balance therefore have to be set before that first frame, which
 * Build does.
 */
#include "game/trade/kit/UIUpgrade.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "engine/PlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "game/foundation/widgets/UIRecolorable.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/kit/Upgrade.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::UIUpgrade;
using Game::Upgrade;

// A tile as a scene would hold one: the buy button, the three labels, the video icon, the particles and a
// recolourable frame, with an animator taking "Available" and "Buy"; and its upgrade "speed" in red.
class UIUpgradeTest : public testing::Test {
protected:
    UIUpgradeTest()
    {
        Device::Haptics::Set(haptics);
        auto controller = std::make_shared<Engine::AnimatorController>("Tile");
        controller->AddParameter(UIUpgrade::kAvailableBool, Engine::AnimatorControllerParameterType::Bool);
        controller->AddParameter(UIUpgrade::kBuyTrigger, Engine::AnimatorControllerParameterType::Trigger);
        controller->AddState("Idle", 1, true);
        controller->AddState("Bought", 1, true);
        // The transition starts from any state, so the buy trigger alone is enough to reach
        // "Bought".
        controller->AddAnyStateTransition("Bought").AddCondition(Engine::AnimatorConditionMode::If, 0,
                                                                 UIUpgrade::kBuyTrigger);
        animator.runtimeAnimatorController = controller;
        // Kept from starting by itself, so particles found playing after a press were started by
        // the purchase.
        burst.main.playOnAwake = false;
        // Differs from the upgrade's red in each of red, green and blue, so a frame that was not
        // recoloured cannot pass.
        frame.color = Engine::Color(0.2f, 0.4f, 0.6f, 1);
        tile.buyButton = buy;
        tile.upgradeName = name;
        tile.level = level;
        tile.price = price;
        tile.rvIcon = icon;
        tile.particle = burst;
        upgrade.id = "speed";
        upgrade.displayName = "Speed";
        upgrade.color = Engine::Color(1, 0, 0, 1);
        // The one link set by hand; the tile's own reference back to the upgrade is filled in the
        // first frame.
        upgrade.uiElement = tile;
    }

    // Create both objects with the upgrade at `storedLevel` and the balance at `money`.
    void Build(int storedLevel, double money)
    {
        // The level is read when the upgrade is created in the step below, so a later write would
        // not reach it.
        Engine::PlayerPrefs::SetInt("upgrade.speed", storedLevel);
        Game::Currencies::money().Set(money);
        engine.Step();
    }

    // Used by the member initialisers below, which works because engine and tileObject are
    // declared ahead of the members that call it.
    Engine::GameObject& Child(const char* childName)
    {
        Engine::GameObject& made = engine.CreateObject(childName);
        made.transform().SetParent(&tileObject.transform(), false);
        return made;
    }

    [[nodiscard]] bool Bought() const { return animator.GetCurrentAnimatorStateInfo(0).IsName("Bought"); }

    Engine::TestEngine engine;
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
    Engine::GameObject& tileObject = engine.CreateObject("Tile");
    Engine::Animator& animator = tileObject.AddComponent<Engine::Animator>();
    UIUpgrade& tile = tileObject.AddComponent<UIUpgrade>();
    Engine::Button& buy = Child("Buy").AddComponent<Engine::Button>();
    Engine::Text& name = Child("Name").AddComponent<Engine::Text>();
    Engine::Text& level = Child("Level").AddComponent<Engine::Text>();
    Engine::Text& price = Child("Price").AddComponent<Engine::Text>();
    Engine::Image& icon = Child("RV").AddComponent<Engine::Image>();
    Engine::ParticleSystem& burst = Child("Burst").AddComponent<Engine::ParticleSystem>();
    Engine::GameObject& frameObject = Child("Frame");
    Engine::Image& frame = frameObject.AddComponent<Engine::Image>();
    Game::UIRecolorable& recolor = frameObject.AddComponent<Game::UIRecolorable>();
    Upgrade& upgrade = engine.CreateObject("Speed").AddComponent<Upgrade>();
};

// The label counts from one, so stored level 1 reads "Level 2", while the price is the 303 that
// the step up from level 1 costs.
TEST_F(UIUpgradeTest, StartShowsTheUpgradeInItsColour)
{
    Build(1, 1000);
    EXPECT_EQ(tile.upgrade.Get(), &upgrade);
    EXPECT_EQ(name.text, "Speed +100%");
    EXPECT_EQ(level.text, "Level 2");
    EXPECT_EQ(price.text, "303");
    EXPECT_FALSE(tile.IsRVOffered());
    EXPECT_TRUE(price.enabled);
    EXPECT_EQ(frame.color, Engine::Color(1, 0, 0, 1));
}

TEST_F(UIUpgradeTest, APressBuysTheNextLevel)
{
    Build(0, 1000);
    // A count left from earlier checks, which the purchase has to bring back to 0.
    Engine::PlayerPrefs::SetInt("bubble.speed.affordable", 5);
    ASSERT_TRUE(buy.Click());
    // 1000 - 201, the cost at level 0.
    EXPECT_EQ(Game::Currencies::money().amount(), 799);
    EXPECT_EQ(upgrade.level, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("upgrade.speed"), 1);
    EXPECT_EQ(tile.lastUpgradePrice, 201);
    EXPECT_EQ(level.text, "Level 2");
    EXPECT_EQ(price.text, "303");
    // The fallback of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.speed.affordable", -1), 0);
    // The remaining 799 would cover the next price of 303, so this flag is lowered by the purchase
    // itself and not for lack of money.
    EXPECT_FALSE(animator.GetBool(UIUpgrade::kAvailableBool));
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_EQ(haptics->played, (std::vector<Device::HapticType>{Device::HapticType::LightImpact}));
    // The trigger was set during the press, but the animator changes state when a frame runs.
    engine.Step();
    EXPECT_TRUE(Bought());
}

TEST_F(UIUpgradeTest, AtItsMaximumThePriceReadsMaxAndAPressTakesNothing)
{
    // Set before Build, so the tile's first drawing already knows the limit.
    upgrade.maxLevel = 3;
    Build(3, 10000);
    EXPECT_EQ(price.text, "MAX");
    // The button still accepts the click at the maximum; it is the purchase behind it that is
    // refused.
    ASSERT_TRUE(buy.Click());
    EXPECT_EQ(Game::Currencies::money().amount(), 10000);
    EXPECT_EQ(upgrade.level, 3);
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(UIUpgradeTest, AnUnaffordableEarlyLevelIsGreyedWithoutAnOffer)
{
    // Level 1 costs 303 and the balance is 100. The same shortage at level 2 brings a video offer,
    // so here the level is what prevents it.
    Build(1, 100);
    EXPECT_FALSE(tile.IsRVOffered());
    EXPECT_FALSE(animator.GetBool(UIUpgrade::kAvailableBool));
    // Greying keeps some of the hue: red stays well above green instead of all channels becoming
    // equal.
    EXPECT_NEAR(frame.color.r, 0.4318f, 1e-4f);  // red greyed
    EXPECT_NEAR(frame.color.g, 0.0718f, 1e-4f);
    ASSERT_TRUE(buy.Click());
    EXPECT_EQ(upgrade.level, 1);
    EXPECT_EQ(Game::Currencies::money().amount(), 100);
}

TEST_F(UIUpgradeTest, AnUnaffordableLaterLevelOffersAVideoUntilTheBalanceCoversIt)
{
    // Level 2 costs 406, so 100 falls short and the later 500 covers it.
    Build(2, 100);
    EXPECT_TRUE(tile.IsRVOffered());
    EXPECT_FALSE(price.enabled);
    EXPECT_EQ(frame.color, Engine::Color(1, 0, 0, 1));  // an offer is no unavailable look
    Game::Currencies::money().Add(400);                 // the balance change refreshes the tile
    EXPECT_FALSE(tile.IsRVOffered());
    EXPECT_TRUE(price.enabled);
}

TEST_F(UIUpgradeTest, APressWhileAVideoIsOfferedDoesNothing)
{
    Build(0, 1000);
    // The balance covers the 201 asked, which leaves the open offer as the only reason for the
    // press to do nothing.
    tile.OfferRV();
    ASSERT_TRUE(buy.Click());
    EXPECT_EQ(upgrade.level, 0);
    EXPECT_EQ(Game::Currencies::money().amount(), 1000);
}

TEST_F(UIUpgradeTest, OneBalanceSubscriptionPerTileReleasedWithIt)
{
    // Counted before the first frame, while the tile has not yet subscribed.
    const std::size_t before = Game::Currencies::money().onChanged.HandlerCount();
    Build(0, 1000);
    // Each Init has to replace the subscriptions of the one before, or a single press would buy
    // several levels.
    tile.Init(upgrade);
    tile.Init(upgrade);
    EXPECT_EQ(Game::Currencies::money().onChanged.HandlerCount(), before + 1);
    EXPECT_EQ(buy.onClick.RuntimeListenerCount(), 1u);
    ASSERT_TRUE(buy.Click());
    EXPECT_EQ(upgrade.level, 1);  // one press buys one level however often the tile was set up
    Engine::Destroy(tileObject);
    engine.Step();
    EXPECT_EQ(Game::Currencies::money().onChanged.HandlerCount(), before);
    Game::Currencies::money().Add(5);  // reaches no destroyed tile
}

TEST_F(UIUpgradeTest, TheBubbleCountsAffordableChecksOnly)
{
    Build(0, 1000);
    tile.ConsiderBubbleProgress();
    tile.ConsiderBubbleProgress();
    // Exactly 2, so setting the tile up in Build did not count as a check.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.speed.affordable"), 2);
    EXPECT_TRUE(animator.GetBool(UIUpgrade::kAvailableBool));
    // 50 is below the price of 201: the next check lowers the flag but leaves the count where it
    // was.
    Game::Currencies::money().Set(50);
    tile.ConsiderBubbleProgress();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.speed.affordable"), 2);
    EXPECT_FALSE(animator.GetBool(UIUpgrade::kAvailableBool));
}

}  // namespace
