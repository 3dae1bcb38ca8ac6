/*
 * Checks the two layouts of a hand, the tilted arc made by Fan and the flat rows made by List, and
 * what happens when a hand is laid again or cleared. Views appear over several frames, so a test
 * asks for a layout, waits with UntilLaidOut and only then reads the fan's list. Expected places
 * are computed here from slot numbers or written out in the case tables. The later tests step the
 * engine by hand to interrupt a generation before it ends.
 */
#include "game/trade/table/CardFan.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Random.h"
#include "game/cards/view/Card.h"
#include "game/trade/table/DraggableCard.h"
#include "tests/game/trade/table/TableWorld.h"

namespace GameTests {
namespace {

using Engine::Vector3;

constexpr float kNear = 1e-4f;

// Uses at(), so a missing view throws and fails the test instead of reading past the end of the
// list.
Vector3 PositionOf(const Game::CardFan& fan, std::size_t index)
{
    return fan.list.at(index)->transform().position();
}

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

// ---- The fan ----------------------------------------------------------------------------------------------------

struct FanCase {
    const char* name;
    int count;
    int slotCount;
    int firstSlot;
};

// The world is declared before the fan because the fan is created by it and refers to an object
// living in its engine.
class CardFanSlots : public testing::TestWithParam<FanCase> {
protected:
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
};

// The fan lies on the table: its ends at world x -1 and 1, its arc up the table (world z) and its depth toward the
// viewer (world y). A slot d of b sits at x = -1 + 2 d / (b - 1).
TEST_P(CardFanSlots, SmallHandsSitInTheMiddleSlots)
{
    const FanCase& row = GetParam();
    EXPECT_EQ(Game::CardFan::FanSlotCount(row.count), row.slotCount);
    const std::vector<std::shared_ptr<Game::CardMetaData>> all =
        world.Designs({"Embercub", "Ripplet", "Sproutling", "Sparkit", "Blazefang"});
    // Takes the first count designs, so a case may ask for five at most; a larger count would run
    // past the end of the vector.
    fan.Fan({all.begin(), all.begin() + row.count});
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ASSERT_EQ(fan.list.size(), static_cast<std::size_t>(row.count));

    const float last = static_cast<float>(row.slotCount - 1);
    for (int i = 0; i < row.count; ++i) {
        SCOPED_TRACE("view " + std::to_string(i));
        // With two cards the slots are 1 and 2 of 0 to 3: x is about -0.333 and 0.333, the depth
        // 0.1 / 4 * slot is 0.025 and 0.05, and both stand at sin(pi / 3), about 0.866 of
        // maxHeight.
        const float slot = static_cast<float>(row.firstSlot + i);
        EXPECT_EQ(Game::CardFan::FanSlot(i, row.count), row.firstSlot + i);
        ExpectNear(PositionOf(fan, static_cast<std::size_t>(i)),
                   {-1 + 2 * slot / last, 0.1f / static_cast<float>(row.slotCount) * slot,
                    std::sin(slot * std::numbers::pi_v<float> / last) * fan.maxHeight});
        // The tilt runs evenly from -10 degrees in the first slot to 10 in the last. Five cards
        // get -10, -5, 0, 5 and 10; three cards, in slots 1 to 3 of the same five, get -5, 0 and
        // 5.
        const Engine::Quaternion tilt = Engine::Quaternion::Euler(0, 90, slot / last * 20 - 10);
        EXPECT_LT(Engine::Quaternion::Angle(fan.list[static_cast<std::size_t>(i)]->transform().localRotation(), tilt),
                  0.01f);
    }
}

// A single card is left out of these cases because it does not follow the slot formula; it has a
// test of its own below.
INSTANTIATE_TEST_SUITE_P(Counts, CardFanSlots,
                         testing::Values(FanCase{"Two", 2, 4, 1}, FanCase{"Three", 3, 5, 1}, FanCase{"Four", 4, 4, 0},
                                         FanCase{"Five", 5, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardFanTest, ThreeCardsFanSymmetricallyWithTheMiddleOneUntilted)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    fan.Fan(world.Designs({"Embercub", "Ripplet", "Sproutling"}));
    ASSERT_TRUE(world.UntilLaidOut(fan));
    const Vector3 outerLeft = PositionOf(fan, 0);
    const Vector3 outerRight = PositionOf(fan, 2);
    EXPECT_NEAR(outerLeft.x, -outerRight.x, kNear);
    EXPECT_NEAR(outerLeft.z, outerRight.z, kNear);
    EXPECT_LT(Engine::Quaternion::Angle(fan.list[1]->transform().localRotation(), Engine::Quaternion::Euler(0, 90, 0)),
              0.01f);
    EXPECT_NEAR(PositionOf(fan, 1).z, fan.maxHeight, kNear);  // the top of the arc
}

// A lone card is a special case: the middle slot of an arc would lift it to maxHeight, as happens
// to the middle one of three, but here it stays on the line between the ends with no tilt.
TEST(CardFanTest, OneCardLiesFlatAtTheMidpoint)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    fan.Fan(world.Designs({"Embercub"}));
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ExpectNear(PositionOf(fan, 0), {0, 0, 0});
    EXPECT_LT(Engine::Quaternion::Angle(fan.list[0]->transform().localRotation(), Engine::Quaternion::Euler(0, 90, 0)),
              0.01f);
}

// ---- The row ----------------------------------------------------------------------------------------------------

struct RowCase {
    const char* name;
    int count;
    bool makeRows;
    float halfWidth;         // the ends' distance from the centre
    std::vector<float> x;    // expected world x, view by view
    std::vector<int> rowOf;  // expected row, view by view
};

// Each case moves the ends and sets the gaps itself before calling List, so the fan's default
// spacing plays no part in the expected numbers.
class CardFanRows : public testing::TestWithParam<RowCase> {
protected:
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
};

TEST_P(CardFanRows, ViewsStandCentredAtTheGap)
{
    const RowCase& row = GetParam();
    fan.listGapDistance = 0.3f;
    fan.listGapRowDistance = 0.5f;
    // These are world positions, so the ends lie along world x although the fan itself is turned.
    fan.left->SetPosition({-row.halfWidth, 0, 0});
    fan.right->SetPosition({row.halfWidth, 0, 0});
    const std::vector<TableWorld::Cards> all =
        world.Hand({"Embercub", "Ripplet", "Sproutling", "Sparkit", "Blazefang", "Wavecrest", "Brambleback"});
    // The hand holds seven cards, the largest count in the table; a longer case needs more names
    // above.
    fan.List({all.begin(), all.begin() + row.count}, row.makeRows, false);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ASSERT_EQ(fan.list.size(), row.x.size());
    for (std::size_t i = 0; i < row.x.size(); ++i) {
        SCOPED_TRACE("view " + std::to_string(i));
        // Along the row in the world; toward the viewer a thousandth per view; the second row lower on the table.
        ExpectNear(PositionOf(fan, i), {row.x[i], 0.001f * static_cast<float>(i),
                                        -fan.listGapRowDistance * static_cast<float>(row.rowOf[i])});
        EXPECT_LT(
            Engine::Quaternion::Angle(fan.list[i]->transform().localRotation(), Engine::Quaternion::Euler(0, 90, 0)),
            0.01f);
    }
}

// With room, views stand 0.3 apart around zero: four cards span 3 * 0.3 = 0.9 and start at -0.45.
// In rows, seven cards split into four and three, and the second row starts at the same -0.45 as
// the first instead of being centred for its own three.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CardFanRows,
    testing::Values(
        RowCase{"FiveWithRoom", 5, false, 1.0f, {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}, {0, 0, 0, 0, 0}},
        RowCase{"FourWithRoom", 4, false, 1.0f, {-0.45f, -0.15f, 0.15f, 0.45f}, {0, 0, 0, 0}},
        // 0.8 between the ends leaves 0.2 for each of the four gaps.
        RowCase{"FiveCrowded", 5, false, 0.4f, {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}, {0, 0, 0, 0, 0}},
        RowCase{
            "SevenInRows", 7, true, 1.0f, {-0.45f, -0.15f, 0.15f, 0.45f, -0.45f, -0.15f, 0.15f}, {0, 0, 0, 0, 1, 1, 1}},
        RowCase{"OneCard", 1, false, 1.0f, {0.0f}, {0}}, RowCase{"OneCardInRows", 1, true, 1.0f, {0.0f}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardFanTest, ARowSortsFacesByColumnAndGivesEveryViewADraggableCard)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    fan.listGapDistance = 0.3f;
    const std::vector<TableWorld::Cards> hand = world.Hand({"Embercub", "Ripplet", "Sproutling"});
    fan.List(hand, false, false);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ASSERT_EQ(fan.list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto* card = fan.list[static_cast<std::size_t>(i)]->GetComponent<Game::Card>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->instance, hand[static_cast<std::size_t>(i)].cardInstanceData);  // bound to the very instance
        EXPECT_EQ(card->metaData->name, hand[static_cast<std::size_t>(i)].cardMetaData->name);
        // The sorting order rises with the column, so where neighbours overlap, the face further
        // right is drawn on top.
        EXPECT_EQ(card->canvas->sortingOrder, i);
        EXPECT_NE(fan.list[static_cast<std::size_t>(i)]->GetComponent<Game::DraggableCard>(), nullptr);
        EXPECT_FLOAT_EQ(fan.list[static_cast<std::size_t>(i)]->transform().lossyScale().x, fan.cardScale);
    }
}

// ---- Re-laying the hand -----------------------------------------------------------------------------------------

TEST(CardFanTest, AReLaidHandKeepsItsFirstOrder)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    const std::vector<TableWorld::Cards> hand = world.Hand({"Embercub", "Ripplet", "Sproutling"});
    fan.List(hand, false, false);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    // The middle card went to the table and came back at the end of the hand.
    fan.List({hand[0], hand[2], hand[1]}, false, false);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ASSERT_EQ(fan.list.size(), 3u);
    // Compares instances rather than names, since two copies of one design would share a name.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(fan.list[i]->GetComponent<Game::Card>()->instance, hand[i].cardInstanceData);
    EXPECT_EQ(fan.cards.size(), 6u);  // the lists only grow
}

TEST(CardFanTest, ANewListDuringASpawnShowsOnlyTheNewCards)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    fan.List(world.Hand({"Embercub", "Ripplet", "Sproutling", "Sparkit"}), false, false);
    world.engine.StepFrames(2);  // some views are out, the generation goes on
    // Guards the point of the test: had the first four views already been finished, the second
    // List would no longer interrupt anything.
    ASSERT_TRUE(fan.isGeneratingCards);
    fan.List(world.Hand({"Blazefang", "Wavecrest"}), false, false);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    world.engine.StepFrames(30);  // past any retry of the first generation
    ASSERT_EQ(fan.list.size(), 2u);
    int alive = 0;
    // Searches the world as well as the list, because a view spawned by the first generation could
    // be missing from the list and still hang under the fan.
    for (const Game::Card* card : Engine::FindObjectsOfType<Game::Card>())
        alive += card->gameObject().transform().IsChildOf(fan.transform()) ? 1 : 0;
    EXPECT_EQ(alive, 2);  // the first generation's views are gone
}

// Clear does not cut a running generation short. It takes effect once the generation is over, so
// the list may still hold views when UntilLaidOut returns and needs a further wait to become
// empty.
TEST(CardFanTest, AClearDuringASpawnWaitsForItsEndThenClears)
{
    TableWorld world;
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    fan.List(world.Hand({"Embercub", "Ripplet", "Sproutling", "Sparkit"}), false, false);
    world.engine.Step();
    fan.Clear();
    ASSERT_TRUE(world.UntilLaidOut(fan));
    EXPECT_TRUE(world.engine.RunUntil([&fan] { return fan.list.empty(); }, 1));
    world.engine.Step();  // the destroys land at the frame's end
    EXPECT_TRUE(Engine::FindObjectsOfType<Game::Card>().empty());
}

TEST(CardFanTest, TheAlternativeLookComesFromItsTemplateAndMarksTheFirstNewCardOfEachDesignInRows)
{
    TableWorld world;
    world.cards.SetSwitch("isAlternativecards", true);
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    // Two copies of a design new to the collection, then one the player owns.
    world.cards.Own("Ripplet", false, false);
    const std::vector<TableWorld::Cards> hand = world.Hand({"Embercub", "Embercub", "Ripplet"});
    fan.List(hand, true, true);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    ASSERT_EQ(fan.list.size(), 3u);
    std::vector<bool> marked;
    for (const auto& view : fan.list) {
        const auto* card = view->GetComponent<Game::Card>();
        EXPECT_NE(card->cardColourImage.Get(), nullptr);  // the alternative look has the colour frame
        marked.push_back(card->newCardOverlay->activeSelf());
    }
    // The first Embercub is new and gets the mark, the second repeats a design already marked in
    // this hand, and Ripplet is owned.
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace GameTests
