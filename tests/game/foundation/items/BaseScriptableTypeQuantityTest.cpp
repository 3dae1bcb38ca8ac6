/*
 * Tests a quantity of an item: an amount with an optional cap that changes in whole steps, reports
 * how much really changed, and raises onChanged unless told not to. A table drives Add, Subtract
 * and Set through rounding and bounds. Further tests cover mixing items, values that are not
 * finite, and the JSON form, where the item id is the key. The last one sends the same form
 * through the framework's own serializer.
 */
#include "game/foundation/items/BaseScriptableTypeQuantity.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/core/CoreTypes.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "tests/game/foundation/items/ItemTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Serialization::Json::Json;
using Halvern::Serialization::Json::JsonParser;
using ItemTest::CoinQuantity;
using ItemTest::CoinReference;

enum class Change { Add, Subtract, Set };

// One change of a quantity: the amount before, the cap, the change, and what it leaves and returns.
struct ChangeCase {
    const char* name;
    double start;
    // Zero or below means no cap: the rows use both -1 and 0 for that.
    double cap;
    Change change;
    double amount;
    bool allowOverflow;
    double after;
    double returned;  // Set returns nothing: unused there
};

class QuantityChangeTest : public testing::TestWithParam<ChangeCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(QuantityChangeTest, ChangesInWholeStepsWithinTheBounds)
{
    const ChangeCase& row = GetParam();
    CoinQuantity coins;
    // The fields are written directly, before onChanged is set, so the single event expected below
    // can come only from the change under test.
    coins.quantity = row.start;
    coins.maxQuantity = row.cap;
    int events = 0;
    coins.onChanged = [&] { ++events; };
    // Has to run before the change, since it predicts from the current amount. A subtraction is
    // asked for as a negative amount, yet the prediction is compared with the same positive size
    // that Subtract returns.
    const double predicted =
        coins.VirtualAdd(row.change == Change::Subtract ? -row.amount : row.amount, row.allowOverflow);
    double returned = 0;
    switch (row.change) {
        case Change::Add:
            returned = coins.Add(row.amount, row.allowOverflow);
            break;
        case Change::Subtract:
            returned = coins.Subtract(row.amount, row.allowOverflow);
            break;
        case Change::Set:
            coins.Set(row.amount, row.allowOverflow);
            break;
    }
    EXPECT_EQ(coins.amount(), row.after);
    // Exactly one event per change, also when the amount was cut off at a bound.
    EXPECT_EQ(events, 1);
    if (row.change != Change::Set) {
        EXPECT_EQ(returned, row.returned);
        EXPECT_EQ(predicted, row.returned);
    }
}

// Traced: adding 5.2 to 0 rounds up to 6. Adding 9 to 3 under a cap of 10 stops at 10 and returns
// 7, the part that fitted. Subtracting 2.5 from 5 takes only 2 and leaves 3, so fractions are
// rounded in the holder's favour both ways. Setting 12.1 under a cap of 10 gives 10.
INSTANTIATE_TEST_SUITE_P(Changes, QuantityChangeTest,
                         testing::Values(ChangeCase{"AddRoundsUpWithoutCap", 0, -1, Change::Add, 5.2, false, 6, 6},
                                         ChangeCase{"AddStopsAtTheCap", 3, 10, Change::Add, 9, false, 10, 7},
                                         ChangeCase{"AddOverflowsWhenAllowed", 3, 10, Change::Add, 9, true, 12, 9},
                                         ChangeCase{"CapOfZeroIsNoCap", 3, 0, Change::Add, 9, false, 12, 9},
                                         ChangeCase{"SubtractStopsAtZero", 1, -1, Change::Subtract, 5, false, 0, 1},
                                         ChangeCase{"SubtractRoundsTowardZero", 5, -1, Change::Subtract, 2.5, false, 3,
                                                    2},
                                         ChangeCase{"SetRoundsUpAndCaps", 0, 10, Change::Set, 12.1, false, 10, 0},
                                         ChangeCase{"SetBelowZeroGivesZero", 4, -1, Change::Set, -3, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuantityTest, SuppressedChangesRaiseNothing)
{
    Engine::TestEngine engine;
    CoinQuantity coins;
    int events = 0;
    coins.onChanged = [&] { ++events; };
    // The third argument suppresses the event; the second is the overflow permission.
    coins.Add(2, false, true);
    coins.Set(5, false, true);
    // The amount stands at 5, so a new cap of 3 removes 2, and that is the value returned.
    EXPECT_EQ(coins.SetMaxAmount(3), 2);  // cuts off without an event
    EXPECT_EQ(coins.amount(), 3);
    EXPECT_EQ(events, 0);
}

TEST(QuantityTest, QuantitiesOfOtherItemsAreNotAdded)
{
    Engine::TestEngine engine;
    CoinQuantity gold;
    gold.reference = CoinReference("gold");
    gold.quantity = 2;
    CoinQuantity moreGold;
    moreGold.reference = CoinReference("gold");
    moreGold.quantity = 3;
    CoinQuantity silver;
    silver.reference = CoinReference("silver");
    silver.quantity = 7;
    // 2 + 3 gives 5. The silver calls return 0 and leave that alone, and subtracting 3 brings it
    // back to 2. Items match by reference id, although the two gold references are separate
    // objects.
    EXPECT_EQ(gold.Add(moreGold), 3);
    EXPECT_EQ(gold.Add(silver), 0);
    EXPECT_EQ(gold.Subtract(silver), 0);
    EXPECT_EQ(gold.amount(), 5);
    EXPECT_EQ(gold.Subtract(moreGold), 3);
    EXPECT_EQ(gold.amount(), 2);
}

TEST(QuantityTest, AmountsThatAreNoNumberChangeNothing)
{
    Engine::TestEngine engine;
    CoinQuantity coins;
    coins.quantity = 4;
    // A value that is not finite is turned down as a whole: the call returns 0 and the amount
    // stays 4, which keeps NaN from spreading into later sums.
    EXPECT_EQ(coins.Add(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(coins.Subtract(std::numeric_limits<double>::infinity()), 0);
    coins.Set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(coins.amount(), 4);
    EXPECT_TRUE(coins.CanAfford(3.5));
    EXPECT_FALSE(coins.CanAfford(4.5));
}

TEST(QuantityTest, JsonHoldsTheAmountUnderTheItemId)
{
    Engine::TestEngine engine;
    CoinQuantity coins;
    coins.reference = CoinReference("gold");
    coins.quantity = 12;
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*coins.SerializeJSON()), R"({"gold":12})");

    CoinQuantity read;
    read.reference = CoinReference("gold");
    read.DeserializeJSON(*coins.SerializeJSON());
    EXPECT_EQ(read.amount(), 12);
    // "Gold" does not match "gold": keys are compared with case, as ids are elsewhere.
    read.DeserializeJSON(*JsonParser::ParseJsonToPropertyTree(R"({"silver":3,"Gold":4})"));
    EXPECT_EQ(read.amount(), 12);  // no entry for "gold": unchanged
    read.DeserializeJSON(*JsonParser::ParseJsonToPropertyTree(R"({"gold":"lots"})"));
    EXPECT_EQ(read.amount(), 12);  // no number: unchanged
}

// A concrete quantity that is also a framework record, as a saved wallet would be: it counts gold from the start.
class GoldPurse : public Halvern::Object, public CoinQuantity {
    HALVERN_OBJECT(GoldPurse)
    GoldPurse() { reference = CoinReference("gold"); }
};

TEST(QuantityTest, TheFrameworksJsonWritesAndReadsARecordInTheQuantitysForm)
{
    Halvern::RegisterCoreTypes();
    // The type is registered together with its custom JSON interface before any engine or purse
    // exists; the expected text is then the quantity's own form, not a list of the record's
    // fields.
    Halvern::Utility::ReflectionUtility::RegisterModule("game_foundation_tests", [](Halvern::TypeRegistrar& types) {
        types.Add<GoldPurse>("Drosk.Tests.GoldPurse")
            .Interface<Halvern::Serialization::Json::ICustomJsonSerialization>();
    });
    Engine::TestEngine engine;
    GoldPurse purse;
    purse.quantity = 7;
    EXPECT_EQ(Json::SerializeToString(purse), R"({"gold":7})");
    // The purse made here gets its "gold" reference from the constructor, so it already knows
    // which key to read; the "silver" entry is passed over.
    const auto read = Json::DeserializeFromString<GoldPurse>(R"({"gold":9,"silver":2})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->amount(), 9);
}

}  // namespace
