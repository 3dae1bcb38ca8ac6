/*
 * Exercises a string-keyed list that keeps insertion order, and the helper that recognises keys
 * written as array indices. The lookup suite fills lists with differently shaped key sets, removes
 * every third key and asks for all of them again. The last tests break a rising run of index keys
 * with a text key or a lower index, then compare both the lookups and the full key order.
 */
#include "framework/core/internal/KeyedList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Halvern::internal::CanonicalIndex;
using List = Halvern::internal::KeyedList<std::shared_ptr<int>>;

std::shared_ptr<int> Item(int value)
{
    return std::make_shared<int>(value);
}

std::vector<std::string> Keys(const List& list)
{
    std::vector<std::string> keys;
    for (const auto& entry : list)
        keys.push_back(entry.first);
    return keys;
}

struct IndexCase {
    const char* name;
    const char* key;
    std::optional<std::size_t> index;
};

class CanonicalIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(CanonicalIndexTest, ReadsOnlyTheOneWayAnIndexIsWritten)
{
    EXPECT_EQ(CanonicalIndex(GetParam().key), GetParam().index);
}

// The largest index is 2^32 - 1, and one more is refused. Leading zeros, signs and spaces are
// refused too, so that two spellings such as "1" and "01" never stand for one index.
INSTANTIATE_TEST_SUITE_P(Keys, CanonicalIndexTest,
                         testing::Values(IndexCase{"Zero", "0", 0}, IndexCase{"Plain", "1234", 1234},
                                         IndexCase{"LeadingZero", "01", std::nullopt},
                                         IndexCase{"Empty", "", std::nullopt}, IndexCase{"Sign", "+1", std::nullopt},
                                         IndexCase{"Space", "1 ", std::nullopt},
                                         IndexCase{"Largest", "4294967295", 4294967295u},
                                         IndexCase{"TooLarge", "4294967296", std::nullopt},
                                         IndexCase{"TooLong", "00000000001", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list is filled with `size` keys in the given pattern; every key must be found, and no other.
struct LookupCase {
    const char* name;
    int size;
    // Must give a different key for each i below size; a repeated key would replace an earlier
    // item and upset the final count.
    std::string (*key)(int);
};

class KeyedListLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(KeyedListLookupTest, FindsEveryKeyAndNothingElseAfterRemovals)
{
    List list;
    const LookupCase& shape = GetParam();
    for (int i = 0; i < shape.size; ++i)
        list.Set(shape.key(i), Item(i));
    for (int i = 0; i < shape.size; i += 3)  // holes, then compaction once they outnumber the entries
        ASSERT_NE(list.Remove(shape.key(i)), nullptr);

    for (int i = 0; i < shape.size; ++i) {
        const std::shared_ptr<int> found = list.Get(shape.key(i));
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << shape.key(i);
        } else {
            ASSERT_NE(found, nullptr) << shape.key(i);
            EXPECT_EQ(*found, i);
        }
    }
    // "01" matters where "1" is a live key, as in ElementIndices: it must not be taken for the
    // same index.
    for (const char* absent : {"-1", "01", "x", "999999", ""})
        EXPECT_FALSE(list.Contains(absent)) << absent;
    // Removing positions 0, 3, 6 and so on takes size / 3 rounded up: of 50 keys (50 + 2) / 3 = 17
    // go and 33 stay, of 6 keys 2 go and 4 stay.
    EXPECT_EQ(list.Size(), static_cast<std::size_t>(shape.size - (shape.size + 2) / 3));
}

// IndicesOutOfOrder still yields each of 0 to 49 once, because 17 and 50 share no factor; it
// starts 0, 17, 34, 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyedListLookupTest,
    testing::Values(LookupCase{"ElementIndices", 50, [](int i) { return std::to_string(i); }},
                    LookupCase{"IndicesWithGaps", 50, [](int i) { return std::to_string(i * 7 + 1); }},
                    LookupCase{"FewTextKeys", 6, [](int i) { return "key" + std::to_string(i); }},
                    LookupCase{"ManyTextKeys", 50, [](int i) { return "key" + std::to_string(i); }},
                    LookupCase{"IndicesOutOfOrder", 50, [](int i) { return std::to_string((i * 17) % 50); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyedListTest, AKeyThatIsNoIndexAfterIndicesStillFindsThemAll)
{
    List list;
    for (int i = 0; i < 20; ++i)
        list.AddNew(std::to_string(i), Item(i));
    list.Set("name", Item(100));
    list.Set("5", Item(5000));  // replaced in place, keeping its position

    EXPECT_EQ(*list.Get("5"), 5000);
    EXPECT_EQ(*list.Get("19"), 19);
    EXPECT_EQ(*list.Get("name"), 100);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(std::to_string(i));
    expected.push_back("name");
    EXPECT_EQ(Keys(list), expected);
}

TEST(KeyedListTest, ALowerIndexAfterAHigherOneIsFoundAsAnyKey)
{
    List list;
    list.Set("0", Item(0));
    list.Set("7", Item(7));
    list.Set("3", Item(3));

    EXPECT_EQ(*list.Get("3"), 3);
    EXPECT_EQ(*list.Get("7"), 7);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"0", "7", "3"}));
}

}  // namespace
