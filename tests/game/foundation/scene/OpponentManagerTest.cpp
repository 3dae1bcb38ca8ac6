/*
 * Checks how a random opponent is put together and how the name and flag lists are loaded. The
 * fixture builds a manager with known lists and can replace the global random source by a scripted
 * one, so the static GetRandomUser gives a predictable result. The draws come in a fixed order:
 * the name index, five chances, a number if the fifth chance asks for one, and the flag index. The
 * loading tests write a content file before the engine starts, call LoadLists and compare the
 * lists and the logged errors.
 */
#include "game/foundation/scene/OpponentManager.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "engine/world/Sprite.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::OpponentManager;
using Strings = std::vector<std::string>;

// Shared by the drawing tests; a test that wants no manager simply doesn't call CreateManager.
class OpponentManagerTest : public testing::Test {
protected:
    // The returned reference belongs to an object of the engine and is valid as long as that
    // object lives.
    OpponentManager& CreateManager(Strings names, int flagCount)
    {
        auto& manager = engine.CreateObject("Opponents").AddComponent<OpponentManager>();
        manager.names = std::move(names);
        for (int i = 0; i < flagCount; ++i) {
            auto flag = std::make_shared<Engine::Sprite>();
            // The numbered name lets a test tell which flag was drawn.
            flag->name = "flag" + std::to_string(i);
            manager.flags.push_back(flag);
        }
        // Lets the new component live through one frame before the test draws from it. The lists
        // stay as filled above, even when they are empty.
        engine.Step();
        return manager;
    }

    // Decide every draw: the list indices and the number, then the five chances.
    void Script(std::initializer_list<std::uint32_t> whole, std::initializer_list<float> chances)
    {
        // The source is shared by all of Random, so the script must match the draws in kind and
        // order.
        Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(whole, chances));
    }

    Engine::TestEngine engine;
};

TEST_F(OpponentManagerTest, WithoutAManagerThePartnerIsOpponent)
{
    const OpponentManager::User user = OpponentManager::GetRandomUser();

    EXPECT_EQ(user.name, "OPPONENT");
    EXPECT_EQ(user.flag, nullptr);
    // Having no manager is accepted silently, unlike a manager with empty lists, which warns.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u);
}

TEST_F(OpponentManagerTest, EmptyListsGiveOpponentWithoutFlag)
{
    OpponentManager& manager = CreateManager({}, 0);
    const OpponentManager::User user = OpponentManager::GetRandomUser();
    EXPECT_EQ(user.name, "OPPONENT");
    EXPECT_EQ(user.flag, nullptr);

    manager.names = {"Alice"};
    // Index 0 picks Alice and five high chances leave her name as it is. No flag index is queued,
    // because there is no flag to choose.
    Script({0}, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    const OpponentManager::User named = OpponentManager::GetRandomUser();
    EXPECT_EQ(named.name, "Alice");
    EXPECT_EQ(named.flag, nullptr);

    // Both draws met the empty flag list, yet its message appears once: each warning is given a
    // single time and not per draw.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (Strings{"OpponentManager has no names; the partner is called OPPONENT.",
                       "OpponentManager has no flags; the partner has none."}));
}

// `source` is the listed name before any change; `expected` is the name after swaps and suffixes.
struct NameCase {
    const char* name;
    const char* source;
    std::vector<float> chances;  // a, b, c, d, e
    std::uint32_t number;        // drawn only when e < 0.5
    const char* expected;
};

class OpponentManagerNameTest : public OpponentManagerTest, public testing::WithParamInterface<NameCase> {};

TEST_P(OpponentManagerNameTest, SwapsLettersAndAppendsAsTheDrawsSay)
{
    // The wanted name is second and the wanted flag third, so an implementation that took the
    // first entry would fail.
    CreateManager({"Zed", GetParam().source}, 3);
    const std::vector<float>& c = GetParam().chances;
    const bool numbered = c[4] < 0.5f;
    auto source = std::make_shared<Engine::ScriptedRandom>();
    source->QueueUInts({1});  // the second name
    source->QueueFloats({c[0], c[1], c[2], c[3], c[4]});
    // Queued between the two indices because whole numbers are taken in order. If it were queued
    // without being drawn, the flag index would receive it instead.
    if (numbered) source->QueueUInts({GetParam().number});
    source->QueueUInts({2});  // the third flag
    Engine::Random::SetSource(source);

    const OpponentManager::User user = OpponentManager::GetRandomUser();
    EXPECT_EQ(user.name, GetParam().expected);
    ASSERT_NE(user.flag, nullptr);
    EXPECT_EQ(user.flag->name, "flag2");
    // Empty queues prove that the draw used exactly the scripted values, including the number when
    // it was due.
    EXPECT_EQ(source->RemainingUInts(), 0u);
    EXPECT_EQ(source->RemainingFloats(), 0u);
}

// The chances a, b and c swap i to 1, a to 4 and e to 3; d adds the underscore and e the number.
// So "Alice" with low chances and 42 becomes "Al1c3_42", its capital A untouched. Draws of exactly
// 0.3 for a letter and 0.5 for a suffix change nothing, as the limits are exclusive. A swap
// applies to all matching letters: "Banana" becomes "B4n4n4".
INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentManagerNameTest,
    testing::Values(NameCase{"Unchanged", "Alice", {0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, 0, "Alice"},
                    NameCase{"EveryDigitAndSuffix", "Alice", {0.1f, 0.1f, 0.1f, 0.2f, 0.2f}, 42, "Al1c3_42"},
                    NameCase{"CapitalsStay", "ANNA Banana", {0.9f, 0.0f, 0.9f, 0.9f, 0.9f}, 0, "ANNA B4n4n4"},
                    NameCase{"EdgesOfTheChances", "Alice", {0.3f, 0.3f, 0.3f, 0.5f, 0.5f}, 0, "Alice"},
                    NameCase{"LargestNumber", "Mia", {0.9f, 0.9f, 0.9f, 0.9f, 0.0f}, 9999, "Mia9999"},
                    NameCase{"UnderscoreOnly", "Elie", {0.0f, 0.9f, 0.0f, 0.0f, 1.0f}, 0, "El13_"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpponentManagerTest, SeededDrawsOnlyEverSwapLowerCaseLetters)
{
    CreateManager({"Alice", "Anna"}, 2);
    // Both names start with a capital A that must survive; the suffix may be absent, an
    // underscore, up to four digits, or both.
    const std::regex shape("(Al[i1]c[e3]|Ann[a4])_?[0-9]{0,4}");
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        const std::string name = OpponentManager::GetRandomUser().name;
        EXPECT_TRUE(std::regex_match(name, shape)) << name;
        // Four characters are enough to show the i of Alice and the last a of Anna, and they cut
        // off the suffix, which would otherwise make the set vary.
        seen.insert(name.substr(0, 4));
    }
    // Over many seeded draws every swap shows, and so does every name left alone.
    EXPECT_EQ(seen, (std::set<std::string>{"Al1c", "Alic", "Ann4", "Anna"}));
}

TEST_F(OpponentManagerTest, ShippedListsLoadWithNamesThatShowTheSwaps)
{
    // Starts with empty lists, so whatever is found later came from LoadLists.
    OpponentManager& manager = CreateManager({}, 0);
    manager.LoadLists();

    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
    EXPECT_GE(manager.names.size(), 15u);
    // A name without a lower-case i, a or e could never show a swap.
    for (const std::string& name : manager.names)
        EXPECT_NE(name.find_first_of("iae"), std::string::npos) << name;
    ASSERT_GE(manager.flags.size(), 4u);
    for (const auto& flag : manager.flags) {
        // Stops before the null pointer would be followed in the next check.
        ASSERT_NE(flag, nullptr);
        EXPECT_NE(flag->texture, nullptr);
    }
}

// `error` is the one message expected in the log.
struct ListsCase {
    const char* name;
    const char* text;  // none: no file
    const char* error;
};

class OpponentManagerListsTest : public testing::TestWithParam<ListsCase> {
protected:
    Engine::TestContent content;  // before the engine, so the engine stops first
    Engine::TestEngine engine;
};

TEST_P(OpponentManagerListsTest, BadListsChangeNothing)
{
    if (GetParam().text != nullptr) content.Write("Game/opponents.json", GetParam().text);
    auto& manager = engine.CreateObject("Opponents").AddComponent<OpponentManager>();
    // A known name in place makes visible whether a failed load clears or replaces the list.
    manager.names = {"Alice"};
    engine.Step();
    manager.LoadLists();

    EXPECT_EQ(manager.names, Strings{"Alice"});
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), Strings{GetParam().error});
}

// The load is all or nothing: without "flags" even the valid name Bea is not taken, and one object
// among the names spoils the whole list.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentManagerListsTest,
    testing::Values(ListsCase{"Missing", nullptr, "Opponent lists not found: Game/opponents"},
                    ListsCase{"NoFlags", R"({"names": ["Bea"]})",
                              "Opponent lists of Game/opponents need the arrays of texts \"names\" and \"flags\"."},
                    ListsCase{"NamesNotTexts", R"({"names": [{"a": 1}], "flags": []})",
                              "Opponent lists of Game/opponents need the arrays of texts \"names\" and \"flags\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentManagerFlagsTest, AMissingFlagIsSkipped)
{
    // Declared before the engine, so it is destroyed after it; the file is also written before the
    // engine is built.
    Engine::TestContent content;
    content.Write("Game/opponents.json", R"({"names": ["Bea", "Cai"], "flags": ["Game/Flags/absent"]})");
    Engine::TestEngine engine;
    auto& manager = engine.CreateObject("Opponents").AddComponent<OpponentManager>();
    manager.LoadLists();

    EXPECT_EQ(manager.names, (Strings{"Bea", "Cai"}));
    // An absent flag is left out and not stored as null, and unlike a malformed file it doesn't
    // stop the names from being taken.
    EXPECT_TRUE(manager.flags.empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), Strings{"Opponent flag not found: Game/Flags/absent"});
}

}  // namespace
