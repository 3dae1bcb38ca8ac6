/*
 * Looks up shared data items by id through a singleton database, copies them, and resolves them
 * through references. The static calls and the members with a leading underscore are expected to
 * read the same list, the singleton's. Without a database, lookups give null instead of failing.
 */
#include "game/foundation/items/BaseScriptableTypeDatabase.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/game/foundation/items/ItemTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using ItemTest::Coin;
using ItemTest::CoinDatabase;
using ItemTest::CoinReference;
using ItemTest::MakeCoin;

class BaseScriptableTypeDatabaseTest : public testing::Test {
protected:
    BaseScriptableTypeDatabaseTest()
    {
        // The two "gold" coins differ only in value, so a result of 1 proves that the first match
        // in list order wins.
        database.list = {MakeCoin("gold", 1), MakeCoin("silver", 2), MakeCoin("gold", 3)};
        engine.Step();
    }

    Engine::TestEngine engine;
    CoinDatabase& database = engine.CreateObject("Coins").AddComponent<CoinDatabase>();
};

TEST_F(BaseScriptableTypeDatabaseTest, GetAnswersTheFirstItemWithTheId)
{
    ASSERT_NE(CoinDatabase::Get("gold"), nullptr);
    EXPECT_EQ(CoinDatabase::Get("gold")->value, 1);
    EXPECT_EQ(CoinDatabase::Get("silver")->value, 2);
    // Ids are compared with case.
    EXPECT_EQ(CoinDatabase::Get("Gold"), nullptr);
    EXPECT_EQ(CoinDatabase::Get("copper"), nullptr);
    EXPECT_EQ(database._Get("silver"), CoinDatabase::Get("silver"));
}

TEST_F(BaseScriptableTypeDatabaseTest, CreateInstanceMakesACopy)
{
    std::shared_ptr<Coin> copy = CoinDatabase::CreateInstance("silver");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), CoinDatabase::Get("silver"));
    // Writing to the copy must leave the listed coin at 2; a shared object would show 9.
    copy->value = 9;
    EXPECT_EQ(CoinDatabase::Get("silver")->value, 2);
    EXPECT_EQ(CoinDatabase::CreateInstance("copper"), nullptr);
    EXPECT_EQ(database._CreateInstance("gold")->value, 1);
}

TEST_F(BaseScriptableTypeDatabaseTest, ReadsTheSingletonsListFromAnyDatabaseObject)
{
    // Created inactive, so it does not take over as the singleton; its own list with "copper" is
    // then ignored, even by its own _Get.
    CoinDatabase& other = engine.CreateObject("Other", false).AddComponent<CoinDatabase>();
    other.list = {MakeCoin("copper", 5)};
    EXPECT_EQ(other._Get("copper"), nullptr);
    EXPECT_EQ(other._Get("gold")->value, 1);
}

TEST_F(BaseScriptableTypeDatabaseTest, ReferencesCacheOnlyAFoundItem)
{
    CoinReference copper("copper");
    EXPECT_EQ(copper.data(), nullptr);
    // The earlier miss must not be remembered: the same reference finds the coin as soon as the
    // list has it.
    database.list.push_back(MakeCoin("copper", 4));
    ASSERT_NE(copper.data(), nullptr);
    EXPECT_EQ(copper.data()->value, 4);
    database.list.pop_back();  // the cache never keeps an item its database let go
    EXPECT_EQ(copper.data(), nullptr);
}

TEST(BaseScriptableTypeDatabaseAbsentTest, WithoutADatabaseNothingIsFound)
{
    Engine::TestEngine engine;
    EXPECT_EQ(CoinDatabase::Get("gold"), nullptr);
    EXPECT_EQ(CoinDatabase::CreateInstance("gold"), nullptr);
    EXPECT_EQ(CoinReference("gold").data(), nullptr);
}

}  // namespace
