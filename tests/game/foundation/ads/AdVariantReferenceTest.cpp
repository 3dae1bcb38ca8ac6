/*
 * Fills an ad variant database with the game's placements and looks them up by id through
 * references. The database is a component on an object of the test engine, and a reference finds
 * it without being handed it, so the placements must be added before data() is asked.
 */
#include "game/foundation/ads/AdVariantReference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/foundation/ads/AdVariantDatabase.h"
#include "tests/support/TestEngine.h"

namespace {

using Drosk::Ads::AdVariantDatabase;
using Drosk::Ads::AdVariantReference;

class AdVariantReferenceTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    AdVariantDatabase& database = engine.CreateObject("AdVariants").AddComponent<AdVariantDatabase>();
};

TEST_F(AdVariantReferenceTest, TheGamePlacementsAreAddedOnceInOrder)
{
    database.AddGamePlacements();
    // The second call must leave the list as it is, without duplicate ids.
    database.AddGamePlacements();
    std::vector<std::string> ids;
    for (const auto& variant : database.list)
        ids.push_back(variant->type);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"NONE", "I_TRADE", "I_COLLECT", "RV_COLLECTX_MULTIPLIER", "RV_COLLECTX3",
                                        "RV_PACK_OPEN_TRY_AGAIN", "RV_TIMES_TWO_SHINY_CHANCE", "RV_GET_VIP_CARD",
                                        "RV_CARD_SET_X3", "RV_CARD_SET_GET_NOW", "RV_SHOP_UNLOCK", "RV_WHEEL_SPIN"}));
}

TEST_F(AdVariantReferenceTest, ResolvesItsPlacementAndAnEmptyIdToNone)
{
    database.AddGamePlacements();
    AdVariantReference wheel("RV_WHEEL_SPIN");
    AdVariantReference empty("");
    // Ids are case-sensitive: the lower-case spelling matches no placement and gives null, not
    // NONE.
    AdVariantReference unknown("rv_wheel_spin");
    ASSERT_NE(wheel.data(), nullptr);
    EXPECT_EQ(wheel.data()->type, "RV_WHEEL_SPIN");
    ASSERT_NE(empty.data(), nullptr);
    EXPECT_EQ(empty.data()->type, "NONE");
    EXPECT_EQ(empty.type, "NONE");
    EXPECT_EQ(unknown.data(), nullptr);
}

}  // namespace
