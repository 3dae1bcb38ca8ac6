/*
 * Checks how a currency loads, changes and stores its amount as text in the player preferences.
 * Constructing one writes a default if its key is absent; a load raises low or unreadable amounts
 * to ten, while later changes may go below that. Changes and prices are rounded up to whole
 * numbers, and a change updates both the cached amount and the stored text. Tests that need a
 * stored value must therefore write it before they construct the currency.
 */
#include "game/trade/currency/BaseCurrency.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/trade/currency/Money.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// The engine supplies the preferences store, so it has to exist before a test touches a currency
// or a key.
class BaseCurrencyTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

// The default is stored by construction itself: the key is read before amount() is called.
TEST_F(BaseCurrencyTest, AFreshInstallReadsTenAndStoresIt)
{
    Game::Money money;
    EXPECT_EQ(PlayerPrefs::GetString("money"), "10");
    EXPECT_EQ(money.amount(), 10);
}

// The default of 40 differs from both the stored amount and the floor, so a wrong overwrite could
// not pass unnoticed.
TEST_F(BaseCurrencyTest, AnExistingAmountIsNotOverwrittenByTheDefault)
{
    PlayerPrefs::SetString("coins", "1250");
    Game::BaseCurrency coins("coins", 40);
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "1250");
    EXPECT_EQ(coins.amount(), 1250);
}

struct LoadCase {
    const char* name;
    const char* stored;
    double amount;
};

class BaseCurrencyLoadTest : public testing::TestWithParam<LoadCase> {
protected:
    Engine::TestEngine engine;
};

// The floor applies to the value read and not to the store: "3" reads as 10 but the text stays
// "3". The key is set before construction, since otherwise the default would be written first.
TEST_P(BaseCurrencyLoadTest, ALoadNeverReadsBelowTen)
{
    PlayerPrefs::SetString("money", GetParam().stored);
    Game::Money money;
    EXPECT_EQ(money.amount(), GetParam().amount);
    EXPECT_EQ(PlayerPrefs::GetString("money"), GetParam().stored);  // a load writes nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseCurrencyLoadTest,
                         testing::Values(LoadCase{"Three", "3", 10}, LoadCase{"Negative", "-240", 10},
                                         LoadCase{"JustBelow", "9.5", 10}, LoadCase{"Ten", "10", 10},
                                         LoadCase{"Eleven", "11", 11}, LoadCase{"Large", "1E+20", 1e20},
                                         LoadCase{"Empty", "", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading twice yields one error, as the first result is kept. The text is left alone until Add(5)
// works from the 10 that was read and stores "15".
TEST_F(BaseCurrencyTest, ADamagedAmountReadsTenWithOneErrorAndStaysUntilTheNextChange)
{
    PlayerPrefs::SetString("money", "lots");
    Game::Money money;
    EXPECT_EQ(money.amount(), 10);
    EXPECT_EQ(money.amount(), 10);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"Currency money: the stored amount \"lots\" is not a number; it reads as 10."});
    EXPECT_EQ(PlayerPrefs::GetString("money"), "lots");
    money.Add(5);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "15");
}

// One call of Add() on a currency that starts at 10, with the resulting amount and the text
// expected in the store.
struct ChangeCase {
    const char* name;
    double add;
    double amount;
    const char* stored;
};

class BaseCurrencyAddTest : public testing::TestWithParam<ChangeCase> {
protected:
    Engine::TestEngine engine;
};

// Checks the amount and the stored text together, because a change must reach both.
TEST_P(BaseCurrencyAddTest, AddsTheCeilingAndStoresTheDecimalText)
{
    Game::Money money;  // 10
    money.Add(GetParam().add);
    EXPECT_EQ(money.amount(), GetParam().amount);
    EXPECT_EQ(PlayerPrefs::GetString("money"), GetParam().stored);
}

// The ceiling is taken of the change, which for a negative one means towards zero: -7.5 becomes -7
// and leaves 3, and -0.5 becomes 0 and leaves 10. A gain of 0.2 becomes 1. The large case shows
// that the text is written in full digits and not with an exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseCurrencyAddTest,
    testing::Values(ChangeCase{"AFifthAddsOne", 0.2, 11, "11"}, ChangeCase{"MinusAHalfAddsNothing", -0.5, 10, "10"},
                    ChangeCase{"WholeAddsItself", 1240, 1250, "1250"},
                    ChangeCase{"SpendingMayGoBelowTenWithinTheRun", -7.5, 3, "3"},
                    ChangeCase{"SpendingMayGoBelowZero", -25, -15, "-15"},
                    ChangeCase{"LargeAmountsKeepTheirDigits", 123456789012, 123456789022, "123456789022"}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner scope ends the first currency while the engine, and with it the stored "3", lives on.
// The second one loads that text and so meets the floor.
TEST_F(BaseCurrencyTest, ASpendBelowTenReadsTenOnlyAfterARestart)
{
    {
        Game::Money money;
        money.Add(-7);
        EXPECT_EQ(money.amount(), 3);
    }
    Game::Money restarted;
    EXPECT_EQ(restarted.amount(), 10);
}

// Here the new total itself is rounded up, 41.01 to 42, and the old amount plays no part.
TEST_F(BaseCurrencyTest, SetReplacesByTheCeiling)
{
    Game::Money money;
    money.Set(41.01);
    EXPECT_EQ(money.amount(), 42);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "42");
}

struct AffordCase {
    const char* name;
    double price;
    bool affordable;
};

class BaseCurrencyAffordTest : public testing::TestWithParam<AffordCase> {
protected:
    Engine::TestEngine engine;
};

// The price is rounded up before the comparison, so 9.1 costs 10 and is covered, while 10.01 costs
// 11 and is not. A negative price is covered too.
TEST_P(BaseCurrencyAffordTest, TenCoversTheCeilingOfThePrice)
{
    Game::Money money;
    EXPECT_EQ(money.CanAfford(GetParam().price), GetParam().affordable);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseCurrencyAffordTest,
                         testing::Values(AffordCase{"NinePointOne", 9.1, true}, AffordCase{"Ten", 10, true},
                                         AffordCase{"TenPointOhOne", 10.01, false},
                                         AffordCase{"TenAndAHalf", 10.5, false}, AffordCase{"Negative", -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument silences the event but not the change. The handler reads the amount itself
// and sees 15 and 100, so the new value is in place before the event is raised.
TEST_F(BaseCurrencyTest, ChangesRaiseTheEventUnlessAskedNotTo)
{
    Game::Money money;
    std::vector<double> seen;
    money.onChanged.Connect([&] { seen.push_back(money.amount()); });
    money.Add(5);
    money.Add(5, true);
    money.Set(100);
    money.Set(200, true);
    EXPECT_EQ(seen, (std::vector<double>{15, 100}));
    EXPECT_EQ(money.amount(), 200);
}

// The amount in memory is the authority after a change. Code that edits the key directly does not
// affect a live currency.
TEST_F(BaseCurrencyTest, TheCacheIsTheWrittenValueNotAReload)
{
    Game::Money money;
    money.Add(1);
    PlayerPrefs::SetString("money", "500");  // nothing else writes the key; the cache stands
    EXPECT_EQ(money.amount(), 11);
}

}  // namespace
