/*
 * Checks a single upgrade: its cost, its effect text, and how its level is read, raised, limited
 * and reset. The level lives in PlayerPrefs under "upgrade." and the id; it is read when the
 * object starts and written back when it changes. Make follows that order, so a test receives an
 * upgrade that has already loaded its level.
 */
#include "game/trade/kit/Upgrade.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/foundation/events/GameEvents.h"
#include "game/trade/kit/LevelManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::Upgrade;

class UpgradeTest : public testing::Test {
protected:
    // An upgrade with a stored level, created in the next frame as a scene would create it.
    Upgrade& Make(const std::string& id, int storedLevel)
    {
        Engine::PlayerPrefs::SetInt("upgrade." + id, storedLevel);
        Upgrade& upgrade = engine.CreateObject(id).AddComponent<Upgrade>();
        // Needed before the step below, because the id is part of the key the level is read from.
        upgrade.id = id;
        engine.Step();
        return upgrade;
    }

    Engine::TestEngine engine;
};

struct CostCase {
    const char* name;
    int level;
    double cost;
};

class UpgradeCostTest : public UpgradeTest, public testing::WithParamInterface<CostCase> {};

TEST_P(UpgradeCostTest, TheDefaultCurveCostsInSinglePrecision)
{
    EXPECT_EQ(Make("speed", GetParam().level).GetCost(), GetParam().cost);
}

// The costs rise by 102, 103 and 102, so the curve is not a fixed whole step and the rounding of
// each value matters.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeCostTest,
                         testing::Values(CostCase{"Level0", 0, 201}, CostCase{"Level1", 1, 303},
                                         CostCase{"Level2", 2, 406}, CostCase{"Level3", 3, 508}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, CreationReadsTheStoredLevelAndPublishesItsId)
{
    Upgrade& price = Make("price", 4);
    Upgrade& other = Make("speed", 2);
    EXPECT_EQ(price.level, 4);
    EXPECT_EQ(price.saveID, "price");
    // The upgrade with the id "price" can be reached through a static reference. Creating "speed"
    // afterwards must not displace it, and "riders" stays empty as no such upgrade exists.
    EXPECT_EQ(Upgrade::price.Get(), &price);
    EXPECT_EQ(Upgrade::riders.Get(), nullptr);
    EXPECT_EQ(other.level, 2);
    Engine::Destroy(price.gameObject());
    engine.Step();
    // The static reference must read as null once its object is gone, not keep pointing at it.
    EXPECT_EQ(Upgrade::price.Get(), nullptr);
}

TEST_F(UpgradeTest, TheEffectReadsAsADecimalNumberAndThePriceUpgradeGrowsWithPrestige)
{
    Upgrade& speed = Make("speed", 0);
    // At level 0 there is no effect, and the text is empty rather than "+0%".
    EXPECT_EQ(speed.GetAffectString(), "");
    speed.affectMultiplier = 12.5f;
    speed.level = 3;
    // 12.5 x 3 = 37.5, with the fraction kept in the text.
    EXPECT_EQ(speed.GetAffectString(), "+37.5%");

    Game::LevelManager::SetPrestige(3);
    Upgrade& price = Make("price", 2);
    EXPECT_EQ(price.GetAffect(), 800);  // 100 x 2 x 2^(3 - 1)
    EXPECT_EQ(price.GetAffectString(), "+800%");
    EXPECT_EQ(speed.GetAffect(), 37.5f);  // no other upgrade takes the multiplier
}

TEST_F(UpgradeTest, AGainedLevelIsSavedAndAnnouncedOnce)
{
    Upgrade& upgrade = Make("speed", 1);
    int upgraded = 0;
    int bought = 0;
    upgrade.onUpgrade.Connect(upgrade, [&] { ++upgraded; });
    Game::GameEvents::onBuyUpgrade().Connect(upgrade, [&](Upgrade& which) {
        EXPECT_EQ(&which, &upgrade);
        EXPECT_EQ(which.level, 3);  // raised after the level was saved
        ++bought;
    });
    // Two levels gained in one call still raise each event once.
    EXPECT_TRUE(upgrade.AddProgress(2));
    EXPECT_EQ(upgrade.level, 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("upgrade.speed"), 3);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(bought, 1);
}

TEST_F(UpgradeTest, ALevelPastTheMaximumIsRefusedWithNothingChanged)
{
    Upgrade& upgrade = Make("speed", 2);
    upgrade.maxLevel = 3;
    int upgraded = 0;
    upgrade.onUpgrade.Connect(upgrade, [&] { ++upgraded; });
    // 2 + 2 would pass the maximum of 3. The call is refused as a whole, not cut down to the one
    // level that fits, which is why the next call can still take it.
    EXPECT_FALSE(upgrade.AddProgress(2));
    EXPECT_TRUE(upgrade.AddProgress(1));
    EXPECT_FALSE(upgrade.AddProgress(1));
    EXPECT_EQ(upgrade.level, 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("upgrade.speed"), 3);
    // One count over three calls: a refused gain raises no event.
    EXPECT_EQ(upgraded, 1);
}

TEST_F(UpgradeTest, ResetGoesBackToLevelZeroInTheStore)
{
    Upgrade& upgrade = Make("speed", 5);
    upgrade.ResetUpgrade();
    EXPECT_EQ(upgrade.level, 0);
    // The fallback of -1 shows that a 0 was stored and the key not just deleted.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("upgrade.speed", -1), 0);
    EXPECT_EQ(upgrade.GetCost(), 201);
}

}  // namespace
