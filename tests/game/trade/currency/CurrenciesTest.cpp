/*
 * Checks that registering the currencies connects the card code's currency hook and the
 * foundation's format hook to the one money of the current engine run. Calls through the interface
 * end in the same money object that the tests reach directly, so its events and stored text show
 * their effect. The registration and the money object last as long as the engine run, and a new
 * run must register again and loads from the store.
 */
#include "game/trade/currency/Currencies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/tweens/CurrencyFormatHook.h"
#include "game/trade/currency/Money.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ICurrencies;
using Game::UpwardHook;

TEST(CurrenciesTest, RegisteringGivesTheCardsTheMoneyAndTheFormat)
{
    Engine::TestEngine engine;
    EXPECT_EQ(UpwardHook<ICurrencies>::Current(), nullptr);
    Game::Currencies::Register();
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    ASSERT_NE(currencies, nullptr);
    EXPECT_EQ(currencies->Money(), 10);
    EXPECT_TRUE(currencies->CanAfford(9.5));
    EXPECT_FALSE(currencies->CanAfford(10.5));
    bool changed = false;
    Game::Currencies::money().onChanged.Connect([&] { changed = true; });
    currencies->AddMoney(1490.2, true);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("money"), "1501");
    currencies->AddMoney(-1, false);
    EXPECT_TRUE(changed);
    EXPECT_EQ(currencies->Money(), 1500);
    EXPECT_EQ(currencies->Format(1500, 2, true), "$1.5k");
    // The foundation's counting tweens format through the same rule.
    EXPECT_EQ(Game::CurrencyFormatHook::Apply(999.6, 1, false), "1,000");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), std::vector<std::string>{ICurrencies::kUnsetWarning});
}

// The second engine never registers, so a leftover hook from the first run would show here.
// Without a registration the format hook returns an empty text.
TEST(CurrenciesTest, TheRegistrationEndsWithTheEngineRun)
{
    {
        Engine::TestEngine engine;
        Game::Currencies::Register();
    }
    Engine::TestEngine engine;
    EXPECT_EQ(UpwardHook<ICurrencies>::Current(), nullptr);
    EXPECT_EQ(Game::CurrencyFormatHook::Apply(5, 1, false), "");
}

// File-backed preferences let the amount outlive the first engine. The folder is declared before
// both engines so that it is destroyed after them.
TEST(CurrenciesTest, EachEngineRunReadsTheMoneyFromTheStoreAfresh)
{
    Engine::TempDir folder;
    const Engine::TestEngineOptions options{.filePreferences = true, .dataFolder = folder.Path()};
    {
        Engine::TestEngine engine(options);
        Game::Money& money = Game::Currencies::money();
        EXPECT_EQ(&money, &Game::Currencies::money());  // one currency per run
        money.Add(-7);
        EXPECT_EQ(money.amount(), 3);
    }
    Engine::TestEngine relaunched(options);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("money"), "3");
    EXPECT_EQ(Game::Currencies::money().amount(), 10);  // the floor of a load
}

}  // namespace
