/*
 * Covers selecting a shelf by tap or by SetSelected(), and the switches that block it. A selection
 * lights the shelf, puts the previous one back to rest, stores its display as the selected one,
 * raises the pack event and turns the shopkeeper. The fixture records the raised pack ids in
 * order, and Lit() and Resting() read a shelf's look. The selected display and the active flag are
 * static, so they are not tied to one shelf's lifetime.
 */
#include "game/cards/shop/ShopShelf.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/shop/ShopKeeperIK.h"
#include "game/foundation/hooks/IShopShelf.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "tests/game/cards/shop/ShopWorld.h"

namespace {

using Game::CardGameManager;
using Game::ShopShelf;
using GameTests::ShopWorld;

// Two shelves side by side in front of the camera, the shop screen and the shopkeeper.
class ShelfSelection : public testing::Test {
protected:
    ShelfSelection()
    {
        screen = &world.AddShopScreen();
        keeper = &world.engine.CreateObject("ShopKeeper").AddComponent<Game::ShopKeeperIK>();
        // A null pack is recorded as an empty string, so such an event would still appear in
        // `raised`.
        CardGameManager::onSelecetedPacket().Connect(
            [this](const std::shared_ptr<Game::CardPackMetaData>& pack) { raised.push_back(pack ? pack->id : ""); });
        world.engine.StepFrames(2);  // the shelves wake and start
    }

    // Lit needs all three: the outline on, its distance widened to 10 by 10 and the clicked inner
    // colour.
    static bool Lit(const ShopShelf& shelf)
    {
        return shelf.outline->enabled && shelf.outline->effectDistance == Engine::Vector2(10, 10) &&
               shelf.Inner->color == ShopWorld::kClickedInner;
    }
    // Resting also checks BG, and matches the state in which AddShelf() leaves a new shelf.
    static bool Resting(const ShopShelf& shelf)
    {
        return !shelf.outline->enabled && shelf.outline->effectDistance == Engine::Vector2(0, 0) &&
               shelf.Inner->color == ShopWorld::kInner && shelf.BG->color == ShopWorld::kBG;
    }

    // The shelves are made from `world`, so it must be declared before them.
    ShopWorld world;
    // Colliders are 2 units wide, so the shelves cover x from -3.5 to -1.5 and from 1.5 to 3.5; a
    // tap on one centre cannot hit the other.
    ShopShelf& starter = world.AddShelf({"Starter"}, {-2.5f, 0, 0});
    ShopShelf& bronze = world.AddShelf({"Bronze"}, {2.5f, 0, 0});
    Game::UIShopScreen* screen = nullptr;
    Game::ShopKeeperIK* keeper = nullptr;
    std::vector<std::string> raised;
};

TEST_F(ShelfSelection, ATapLightsTheShelfAndThePreviousOneGoesBack)
{
    world.TapOn(starter.gameObject());
    EXPECT_TRUE(Lit(starter));
    EXPECT_EQ(CardGameManager::selectedDisplay().Get(), starter.GetComponent<Game::CardPacketDisplay>());

    world.TapOn(bronze.gameObject());
    EXPECT_TRUE(Resting(starter));
    EXPECT_TRUE(Lit(bronze));
    EXPECT_EQ(CardGameManager::selectedDisplay().Get(), bronze.GetComponent<Game::CardPacketDisplay>());
    // One event per tap: putting the previous shelf back raises none of its own.
    EXPECT_EQ(raised, (std::vector<std::string>{"Starter", "Bronze"}));
    EXPECT_EQ(keeper->lookObj.Get(), &bronze.transform());
    // Tapping also marks the shop help as seen, in the saved preferences, and hides it on the
    // screen.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("first.time.help.shop"), 1);
    EXPECT_FALSE(screen->firstTimeHelp->activeSelf());
}

TEST_F(ShelfSelection, ASelectedShelfOfAnUnloadedSceneIsIgnored)
{
    starter.SetSelected();
    // The shelf goes away while still selected, so the next selection has a previous shelf that no
    // longer exists.
    Engine::Destroy(starter.gameObject());
    world.engine.Step();
    // The stored selection is a weak reference: it turns empty with the shelf, and selecting
    // bronze has nothing to put back.
    EXPECT_FALSE(CardGameManager::selectedDisplay());
    bronze.SetSelected();
    EXPECT_TRUE(Lit(bronze));
    EXPECT_EQ(raised, (std::vector<std::string>{"Starter", "Bronze"}));
}

TEST_F(ShelfSelection, WhileAScreenCoversTheShopTapsDoNothing)
{
    Game::UpwardHook<Game::IShopShelf>::Current()->SetActive(false);  // as a screen over the shop does
    world.TapOn(starter.gameObject());
    EXPECT_TRUE(Resting(starter));
    EXPECT_FALSE(CardGameManager::selectedDisplay());
    EXPECT_TRUE(raised.empty());

    Game::UpwardHook<Game::IShopShelf>::Current()->SetActive(true);
    // The same tap in the same place now works, so the earlier one was stopped by the switch and
    // not by a missed collider.
    world.TapOn(starter.gameObject());
    EXPECT_TRUE(Lit(starter));
}

TEST_F(ShelfSelection, TheSwitchOutlivesTheShopScene)
{
    // isActive() returns a reference to the shared flag, so this assignment holds for shelves
    // created later as well.
    ShopShelf::isActive() = false;
    Engine::Destroy(starter.gameObject());
    Engine::Destroy(bronze.gameObject());
    world.engine.Step();
    ShopShelf& again = world.AddShelf({"Silver"});
    world.engine.StepFrames(2);
    // Called directly, without a tap, so the flag blocks the selection itself and not merely the
    // touch input.
    again.SetSelected();
    EXPECT_FALSE(CardGameManager::selectedDisplay());
}

}  // namespace
