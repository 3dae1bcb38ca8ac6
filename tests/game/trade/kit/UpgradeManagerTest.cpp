/*
 * Checks how the manager decides which upgrade may offer a video. AutoFill collects the upgrades
 * below the manager, and each ProcessRVLogic pass updates their heats, counts the affordable ones
 * for their bubbles and gives the offer to the hottest upgrade the player cannot afford. The tests
 * add their entries first, then fill the list, then run a frame so that the upgrades read their
 * stored levels.
 */
#include "game/trade/kit/UpgradeManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/kit/UIUpgrade.h"
#include "game/trade/kit/Upgrade.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::UIUpgrade;
using Game::Upgrade;

// Upgrades below the manager, each with a tile that has only its video icon.
class UpgradeManagerTest : public testing::Test {
protected:
    // Plain pointers for the test to look through; the engine's objects hold the components.
    struct Entry {
        Upgrade* upgrade;
        UIUpgrade* tile;
        Engine::Image* icon;
    };

    Entry Add(const std::string& id, int level, int heat)
    {
        Engine::PlayerPrefs::SetInt("upgrade." + id, level);
        Engine::GameObject& object = engine.CreateObject(id);
        // Places the upgrade where AutoFill searches. The tile stays outside and is reached
        // through uiElement.
        object.transform().SetParent(&managerObject.transform(), false);
        Upgrade& upgrade = object.AddComponent<Upgrade>();
        upgrade.id = id;
        upgrade.rewardedVideoHeat = heat;
        UIUpgrade& tile = engine.CreateObject(id + " tile").AddComponent<UIUpgrade>();
        Engine::GameObject& iconObject = engine.CreateObject(id + " icon");
        iconObject.transform().SetParent(&tile.transform(), false);
        // Set before the first frame, so the tile has its icon by the time an offer is shown or
        // withdrawn.
        tile.rvIcon = iconObject.AddComponent<Engine::Image>();
        upgrade.uiElement = tile;
        return Entry{&upgrade, &tile, tile.rvIcon.Get()};
    }

    Engine::TestEngine engine;
    Engine::GameObject& managerObject = engine.CreateObject("Upgrades");
    Game::UpgradeManager& manager = managerObject.AddComponent<Game::UpgradeManager>();
};

TEST_F(UpgradeManagerTest, TheHottestUnaffordableUpgradeGetsTheOffer)
{
    Game::Currencies::money().Set(250);  // level 0 (201) is affordable, level 2 (406) is not
    const Entry cheap = Add("cheap", 0, 4);
    const Entry first = Add("first", 2, 0);
    const Entry second = Add("second", 2, 3);
    const Entry cold = Add("cold", 2, -5);
    manager.AutoFill();
    engine.Step();
    // Puts up an offer that the pass must take away again, since this upgrade is affordable.
    cheap.tile->OfferRV();

    manager.ProcessRVLogic();
    // Being affordable resets the heat from 4 to 0.
    EXPECT_EQ(cheap.upgrade->rewardedVideoHeat, 0);
    EXPECT_EQ(first.upgrade->rewardedVideoHeat, 1);
    EXPECT_EQ(second.upgrade->rewardedVideoHeat, 1);  // a non-negative heat starts again from 0
    // A negative heat climbs by one for each pass, -5 to -4, and gets no offer on the way.
    EXPECT_EQ(cold.upgrade->rewardedVideoHeat, -4);
    EXPECT_FALSE(cheap.tile->IsRVOffered());
    EXPECT_TRUE(first.tile->IsRVOffered());  // ties keep list order
    EXPECT_FALSE(second.tile->IsRVOffered());
    EXPECT_FALSE(cold.tile->IsRVOffered());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.cheap.affordable"), 1);
    // The fallback of -1 shows that a 0 was really written for the unaffordable upgrade.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.first.affordable", -1), 0);

    manager.ProcessRVLogic();
    EXPECT_EQ(cold.upgrade->rewardedVideoHeat, -3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("bubble.cheap.affordable"), 2);
    EXPECT_TRUE(first.tile->IsRVOffered());
}

TEST_F(UpgradeManagerTest, WithOnlyNegativeHeatsNoOfferIsMade)
{
    Game::Currencies::money().Set(10);
    const Entry cold = Add("cold", 2, -2);
    manager.AutoFill();
    engine.Step();
    // The heat goes from -2 to -1, still below zero, so even the sole unaffordable upgrade is
    // passed over.
    manager.ProcessRVLogic();
    EXPECT_EQ(cold.upgrade->rewardedVideoHeat, -1);
    EXPECT_FALSE(cold.tile->IsRVOffered());
}

TEST_F(UpgradeManagerTest, AutoFillTakesTheUpgradesBelowTheManagerOnly)
{
    const Entry inside = Add("inside", 0, 0);
    Engine::GameObject& outside = engine.CreateObject("outside");
    // Has no parent, so a search through the whole scene would find it and a search below the
    // manager does not.
    outside.AddComponent<Upgrade>();
    manager.AutoFill();
    ASSERT_EQ(manager.upgrades.size(), 1u);
    EXPECT_EQ(manager.upgrades[0].Get(), inside.upgrade);
}

}  // namespace
