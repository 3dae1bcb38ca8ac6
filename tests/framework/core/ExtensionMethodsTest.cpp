/*
 * Checks the list helpers, the component search and the topological sort of ExtensionMethods. The
 * random helpers draw from a process-wide source, which the fixture replaces with a scripted one,
 * so that a test queues the exact draws and can compute the result by hand. A count of zero
 * remaining draws then shows that a helper drew as often as expected. The sort tests need no
 * engine and use plain functions or maps as the dependency graph.
 */
#include "framework/core/ExtensionMethods.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rng.h"
#include "engine/runtime/ScriptedRandom.h"
#include "framework/core/Exception.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::ExtensionMethods;

/// Every test decides the shared random source's draws; the engine puts the built-in source back at its end.
class ExtensionMethodsTest : public testing::Test {
protected:
    // Both members are constructed before this body runs, so the source handed over already exists
    // and replaces whatever the engine set up. The shared pointer stays in the fixture so that
    // tests can queue draws later.
    ExtensionMethodsTest() { Engine::Random::SetSource(random); }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::ScriptedRandom> random = std::make_shared<Engine::ScriptedRandom>();
};

TEST_F(ExtensionMethodsTest, PickRandomDrawsAnIndexBelowTheCount)
{
    const std::vector<std::string> list{"a", "b", "c"};
    // A draw is reduced modulo the list size: 2 % 3 = 2 picks "c", and the 4 wraps around to pick
    // "b".
    random->QueueUInts({2, 4});  // 4 % 3 = 1
    EXPECT_EQ(ExtensionMethods::PickRandom(list), "c");
    EXPECT_EQ(ExtensionMethods::PickRandom(list), "b");
    EXPECT_EQ(random->RemainingUInts(), 0u);
}

TEST_F(ExtensionMethodsTest, EmptyListsGiveTheEmptyElement)
{
    // The empty result depends on the element type: plain values come back as an empty optional,
    // while raw and shared pointers come back as null without an optional around them.
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int*>{}), nullptr);
    EXPECT_EQ(ExtensionMethods::Last(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(ExtensionMethods::Last(std::vector<int>{4, 5}), 5);
    EXPECT_EQ(random->RemainingUInts(), 0u);  // and nothing was drawn
}

TEST_F(ExtensionMethodsTest, AGivenGeneratorPicksAsTheSharedSourceWithTheSameSeed)
{
    const std::vector<int> list{10, 20, 30, 40, 50, 60, 70};
    // The scripted source has to go first, because this test compares the built-in generator with
    // an Rng of the same seed.
    Engine::Random::ResetSource();
    Engine::Random::InitState(99);
    Engine::Rng rng(99);
    // The two generators are independent and advance once per pass, so the twenty picks agree only
    // if both overloads draw the same number of values and reduce them the same way. The order in
    // which the two arguments are evaluated does not matter.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ExtensionMethods::PickRandom(list), ExtensionMethods::PickRandom(list, rng));
}

TEST_F(ExtensionMethodsTest, ShuffleOfTwoSwapsOrKeepsByTheDraw)
{
    // A list of two takes one draw per shuffle, so the two queued values serve one call each.
    std::vector<int> list{1, 2};
    random->QueueUInts({0, 1});
    ExtensionMethods::Shuffle(list);  // k = 0: swap with the last
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    ExtensionMethods::Shuffle(list);  // k = 1: swap the last with itself
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
}

TEST_F(ExtensionMethodsTest, ShuffleWalksFromTheEndWithShrinkingRanges)
{
    std::vector<int> list{1, 2, 3, 4};
    // Traced: {1,2,3,4} becomes {4,2,3,1}, then {3,2,4,1}, then {2,3,4,1}. The last position is
    // settled first and not touched again, so four elements need three draws.
    random->QueueUInts({0, 0, 0});  // swap(0, 3), swap(0, 2), swap(0, 1)
    ExtensionMethods::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
    std::vector<int> single{7};
    ExtensionMethods::Shuffle(single);  // nothing to draw
    EXPECT_EQ(random->RemainingUInts(), 0u);
}

TEST_F(ExtensionMethodsTest, SwapNeedsBothIndexesInsideTheList)
{
    std::vector<int> list{1, 2, 3};
    // Index 3 is one past the end and -1 lies before the start. Either one turns the call into a
    // no-op, without an error.
    ExtensionMethods::Swap(list, 0, 3);
    ExtensionMethods::Swap(list, -1, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ExtensionMethods::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST_F(ExtensionMethodsTest, DistinctByKeepsTheFirstOfEachKeyInOrder)
{
    const std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry", "apricot"};
    // The keys are a, a, b, b, c, a. The late "apricot" is dropped too, so equal keys need not be
    // neighbours.
    EXPECT_EQ(ExtensionMethods::DistinctBy(words, [](const std::string& word) { return word.front(); }),
              (std::vector<std::string>{"apple", "banana", "cherry"}));
    EXPECT_EQ(ExtensionMethods::Yield(5), std::vector<int>{5});
}

// An empty component type, used only as something to search for.
struct Marker final : Engine::Behaviour {};

TEST_F(ExtensionMethodsTest, GetFirstComponentsStopsAtTheNearestInEachBranch)
{
    Engine::GameObject& root = engine.CreateObject("root");
    root.AddComponent<Marker>();  // the object's own component is not a result
    Engine::GameObject& a = root.CreateChild("a");
    Marker& aMarker = a.AddComponent<Marker>();
    a.CreateChild("a1").AddComponent<Marker>();  // below a match: not searched
    // This object has no Marker of its own, so the search goes on below it and treats its children
    // as separate branches. One match lies directly under it, the other a level deeper.
    Engine::GameObject& b = root.CreateChild("b", false);
    Marker& b1Marker = b.CreateChild("b1").AddComponent<Marker>();
    Marker& b2Marker = b.CreateChild("b2").CreateChild("b2x").AddComponent<Marker>();
    root.CreateChild("c");

    const std::vector<Marker*> found = ExtensionMethods::GetFirstComponents<Marker>(*root.GetComponent<Marker>());
    // The results follow the order in which the children were created, and the branch "c" without
    // a match adds nothing, not even a null.
    EXPECT_EQ(found, (std::vector<Marker*>{&aMarker, &b1Marker, &b2Marker}));
}

/// A dependency graph by name; a name missing from the map has no dependencies.
std::vector<std::string> SortByGraph(const std::vector<std::string>& items,
                                     const std::map<std::string, std::vector<std::string>>& graph)
{
    // An unknown name yields an empty list instead of an error, which lets a graph leave out its
    // leaves.
    return ExtensionMethods::TopologicalSort(items, [&](const std::string& item) {
        const auto found = graph.find(item);
        return found != graph.end() ? found->second : std::vector<std::string>{};
    });
}

TEST(TopologicalSortTest, PlacesDependenciesFirstInDepthFirstPostOrder)
{
    // Traced from "ui": it needs "app", which needs "log" (placed first) and "net". For "net",
    // "log" is already placed, so "config" follows, then "net", "app" and "ui". The remaining list
    // items have been visited by then.
    const std::map<std::string, std::vector<std::string>> graph{
        {"app", {"log", "net"}}, {"net", {"log", "config"}}, {"ui", {"app"}}};
    // "config" is not in the list: it is visited all the same.
    EXPECT_EQ(SortByGraph({"ui", "net", "log", "app"}, graph),
              (std::vector<std::string>{"log", "config", "net", "app", "ui"}));
    // A repeated item is placed once, at its first position, and items without dependencies keep
    // the order of the list.
    EXPECT_EQ(SortByGraph({"b", "a", "b"}, {}), (std::vector<std::string>{"b", "a"}));
}

TEST(TopologicalSortTest, ACycleNamesTheItemMetAgain)
{
    // "z" passes without trouble. The walk then enters at "b" and goes b, c, a and back to "b", so
    // the error names "b"; starting at "a" would name "a" instead.
    const std::map<std::string, std::vector<std::string>> graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
    try {
        (void)SortByGraph({"z", "b", "a"}, graph);
        FAIL() << "no error";
    } catch (const Halvern::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Cyclic dependency found on item 'b'");
    }
    // An item that depends on itself is a cycle of length one.
    EXPECT_THROW((void)SortByGraph({"self"}, {{"self", {"self"}}}), Halvern::InvalidOperationError);
}

/// Items with a text of their own, held by pointer as the service start-up holds its initializers.
struct Named {
    std::string name;
    std::vector<const Named*> after;
    [[nodiscard]] std::string ToString() const { return name; }
};

TEST(TopologicalSortTest, PointerItemsAreToldApartByIdentityAndNamedByTheirText)
{
    // The list below puts "Second" ahead of the item it depends on, so the expected result is the
    // reverse of the input.
    Named first{"First", {}};
    Named second{"Second", {&first}};
    std::vector<const Named*> items{&second, &first};
    const auto dependencies = [](const Named* item) { return item->after; };
    EXPECT_EQ(ExtensionMethods::TopologicalSort(items, dependencies), (std::vector<const Named*>{&first, &second}));

    // This closes the loop between the two. The walk starts at "Second", reaches "First" and meets
    // "Second" again, and the message shows the item's ToString text.
    first.after.push_back(&second);
    try {
        (void)ExtensionMethods::TopologicalSort(items, dependencies);
        FAIL() << "no error";
    } catch (const Halvern::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Cyclic dependency found on item 'Second'");
    }
}

TEST(TopologicalSortTest, ALongChainDoesNotExhaustTheStack)
{
    // Long enough that a sort with one nested call per dependency would risk running out of stack.
    constexpr int kLength = 200000;
    // Only 0 is listed; each number names its successor as its dependency, up to 199999. The whole
    // chain is therefore found by walking, and it comes out deepest first, from 199999 down to 0.
    std::vector<int> items{0};
    const std::vector<int> sorted = ExtensionMethods::TopologicalSort(
        items, [](int item) { return item + 1 < kLength ? std::vector<int>{item + 1} : std::vector<int>{}; });
    ASSERT_EQ(sorted.size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(sorted.front(), kLength - 1);
    EXPECT_EQ(sorted.back(), 0);
}

}  // namespace
