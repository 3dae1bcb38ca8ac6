/*
 * Tests which skins the shop marks as new and how it shows a skin on its display model. The first
 * half sets ownership, the shown flag and money, then asks the shop set for its verdicts. The
 * second half drives Refresh, which creates the model, and SelectDisplayModel, which dresses it;
 * the order matters, as a selection made before the first Refresh has nothing to dress.
 */
#include "game/trade/skinshop/ShopManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/math/Quaternion.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/game/trade/skinshop/SkinShopWorld.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ShopManager;
using GameTests::SkinShopWorld;
using GameTests::SkinWorld;
using Type = Game::SkinManager::Skin::SkinType;

class ShopManagerTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // Declared after the engine because it is built from it; members are initialised in the order
    // of their declaration.
    SkinShopWorld world{engine};
};

// One row: the state to set up for a skin, then the answers expected from the shop set. All rows
// use hand skins, since the test writes the shown flag under a "HAND_" key.
struct NewCase {
    const char* name;
    const char* id;
    bool owned;
    bool shown;
    double money;
    bool newlyAvailable;
    bool isNew;
};

// Adds the parameter to the existing fixture, so the table test and the plain tests below share
// one setup.
class ShopManagerNew : public ShopManagerTest, public testing::WithParamInterface<NewCase> {};

// Being newly available is the wider condition and being new the narrower one: a locked video skin
// meets the first but not the second.
TEST_P(ShopManagerNew, OnlyAnOwnedVideoSkinNotShownYetIsNew)
{
    const NewCase& row = GetParam();
    const Game::SkinManager::Skin& skin = world.skins.Find(row.id);
    if (row.owned) skin.UnlockSkin();
    // Writes the flag directly instead of calling ShowInShop, so the reading side is tested apart
    // from the writing side.
    if (row.shown) Engine::PlayerPrefs::SetInt("HAND_" + std::string(row.id), 1);
    Game::Currencies::money().Set(row.money);
    const ShopManager::ShopSet& set = *world.manager.FirstSet(Type::HAND);
    EXPECT_EQ(set.ShownInShop(skin), row.shown);
    EXPECT_EQ(set.IsOutfitNewlyAvailable(skin), row.newlyAvailable);
    EXPECT_EQ(set.IsNew(skin), row.isNew);
}

// A locked coin skin becomes available when the money reaches its price: 2500 is enough for
// "hand_gold" and 2499 is not. Once owned it no longer counts, while the video skin counts until
// it has been shown.
INSTANTIATE_TEST_SUITE_P(Cases, ShopManagerNew,
                         testing::Values(NewCase{"OwnedVideoSkin", "hand_robot", true, false, 10, true, true},
                                         NewCase{"OwnedVideoSkinShown", "hand_robot", true, true, 10, false, false},
                                         NewCase{"LockedVideoSkin", "hand_robot", false, false, 10, true, false},
                                         NewCase{"LockedCoinSkinJustAffordable", "hand_gold", false, false, 2500, true,
                                                 false},
                                         NewCase{"LockedCoinSkinShort", "hand_gold", false, false, 2499, false, false},
                                         NewCase{"OwnedCoinSkin", "hand_gold", true, false, 9000, false, false},
                                         NewCase{"FreeSkin", "hand_basic", false, false, 9000, false, false},
                                         NewCase{"OnboardingSkin", "hand_starter", true, false, 9000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopManagerTest, ShowInShopStoresTheTypeAndIdKey)
{
    world.manager.FirstSet(Type::CARD)->ShowInShop(world.skins.Find("back_neon"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CARD_back_neon"), 1);
}

TEST_F(ShopManagerTest, TheFirstDisplayModelIsMadeOnceTurnedAroundAtItsPlace)
{
    world.displayPlace.transform().SetPosition({5, 1, -2});
    // An angle other than zero proves that the half turn is added to the place's own rotation: 30
    // + 180 = 210 degrees.
    world.displayPlace.transform().SetRotation(Engine::Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(world.manager.currentDisplayModel.Get(), nullptr);
    world.manager.Refresh(Type::CARD);
    Engine::GameObject* model = world.manager.currentDisplayModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().parent(), &world.displayPlace.transform());
    EXPECT_LT(Engine::Vector3::Distance(model->transform().position(), {5, 1, -2}), 1e-5f);
    EXPECT_NEAR(model->transform().eulerAngles().y, 210, 1e-3);
    // Refreshing for the other type must keep the same object, hence the comparison of pointers.
    world.manager.Refresh(Type::HAND);
    EXPECT_EQ(world.manager.currentDisplayModel.Get(), model);
}

TEST_F(ShopManagerTest, TheDisplayModelShowsASkinOnItsPartOfThatType)
{
    world.manager.SelectDisplayModel(world.skins.Find("hand_gold"));  // no model yet: nothing
    world.manager.Refresh(Type::HAND);
    world.manager.SelectDisplayModel(world.skins.Find("hand_gold"));  // locked, shown all the same
    EXPECT_EQ(SkinWorld::MeshSlot(*world.DisplayPart("Hand"), 0), "hand_gold");
    // The card part keeps its template material, because a hand skin must not touch it.
    EXPECT_EQ(SkinWorld::MeshSlot(*world.DisplayPart("Card"), 1), "template_back");
    world.manager.SelectDisplayModel(world.skins.Find("back_flame"));
    EXPECT_EQ(SkinWorld::MeshSlot(*world.DisplayPart("Card"), 1), "back_flame");
    // Selecting a card skin leaves the hand as it was chosen before, so the model shows the last
    // choice of each type together.
    EXPECT_EQ(SkinWorld::MeshSlot(*world.DisplayPart("Hand"), 0), "hand_gold");
}

TEST_F(ShopManagerTest, ASetWithoutATemplateMakesNoModel)
{
    // Covers two gaps at once: the HAND set exists but has no template, and there is no CARD set
    // at all.
    world.manager.shopSets = {{.skinType = Type::HAND, .displayModel = nullptr}};
    world.manager.Refresh(Type::HAND);
    world.manager.Refresh(Type::CARD);
    EXPECT_EQ(world.manager.currentDisplayModel.Get(), nullptr);
}

}  // namespace
