/*
 * Checks that type references compare and hash by their id text alone. One table covers reference
 * against reference and reference against text in both orders, including absent sides. The static
 * AreEqual accepts absent sides, while the operators and Equals need both to be present, so the
 * test runs those only when they are.
 */
#include "game/foundation/items/TypeReference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "tests/game/foundation/items/ItemTestTypes.h"

namespace {

using Drosk::Core::TypeReference;
using ItemTest::CoinReference;
using MaybeText = std::optional<std::string>;

// Which sides are references and which are texts.
enum class Form { ReferenceAndReference, ReferenceAndText, TextAndReference };

// A comparison; a side is absent when its id is none.
struct EqualityCase {
    const char* name;
    Form form;
    MaybeText left;
    MaybeText right;
    bool equal;
};

class TypeReferenceEqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(TypeReferenceEqualityTest, ComparesByIdText)
{
    const EqualityCase& row = GetParam();
    // CoinReference stands in for the base type under test. An empty optional means that there is
    // no reference at all, which is different from a default one with the id "NONE".
    std::optional<CoinReference> leftReference;
    std::optional<CoinReference> rightReference;
    if (row.left) leftReference.emplace(*row.left);
    if (row.right) rightReference.emplace(*row.right);
    // Points into the optional above, which must therefore outlive the comparisons; an absent side
    // becomes null.
    const TypeReference* left = leftReference ? &*leftReference : nullptr;
    const TypeReference* right = rightReference ? &*rightReference : nullptr;
    switch (row.form) {
        case Form::ReferenceAndReference:
            EXPECT_EQ(TypeReference::AreEqual(left, right), row.equal);
            if (left != nullptr && right != nullptr) {
                // The operators are called on dereferenced pointers, so both sides must exist. The
                // rows with an absent side stop at AreEqual.
                EXPECT_EQ(*left == *right, row.equal);
                EXPECT_EQ(*left != *right, !row.equal);
                EXPECT_EQ(left->Equals(*right), row.equal);
            }
            break;
        case Form::ReferenceAndText:
            // The text is passed on as an optional, so an absent text reaches AreEqual as such and
            // not as an empty string.
            EXPECT_EQ(TypeReference::AreEqual(left, row.right), row.equal);
            if (left != nullptr && row.right) {
                EXPECT_EQ(*left == *row.right, row.equal);
                EXPECT_EQ(left->Equals(*row.right), row.equal);
            }
            break;
        case Form::TextAndReference:
            EXPECT_EQ(TypeReference::AreEqual(row.left, right), row.equal);
            // Here the text is the left operand, which exercises the reversed operator.
            if (row.left && right != nullptr) EXPECT_EQ(*row.left == *right, row.equal);
            break;
    }
}

// Absent sides are the cases to watch. Two absent references are equal, and so are an absent
// reference and an absent text, but with the text on the left the same pair is expected to be
// unequal. One absent side never equals a present one. "GOLD" and "gold" differ, as case counts.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, TypeReferenceEqualityTest,
    testing::Values(
        EqualityCase{"SameIds", Form::ReferenceAndReference, "gold", "gold", true},
        EqualityCase{"OtherCase", Form::ReferenceAndReference, "gold", "Gold", false},
        EqualityCase{"AbsentLeftAndRight", Form::ReferenceAndReference, std::nullopt, std::nullopt, true},
        EqualityCase{"AbsentLeftOnly", Form::ReferenceAndReference, std::nullopt, "gold", false},
        EqualityCase{"AbsentRightOnly", Form::ReferenceAndReference, "gold", std::nullopt, false},
        EqualityCase{"ReferenceAndItsText", Form::ReferenceAndText, "gold", "gold", true},
        EqualityCase{"ReferenceAndOtherText", Form::ReferenceAndText, "gold", "silver", false},
        EqualityCase{"ReferenceAndAbsentText", Form::ReferenceAndText, "gold", std::nullopt, false},
        EqualityCase{"AbsentReferenceAndText", Form::ReferenceAndText, std::nullopt, "gold", false},
        EqualityCase{"AbsentReferenceAndAbsentText", Form::ReferenceAndText, std::nullopt, std::nullopt, true},
        EqualityCase{"TextAndItsReference", Form::TextAndReference, "gold", "gold", true},
        EqualityCase{"TextAndOtherCase", Form::TextAndReference, "GOLD", "gold", false},
        EqualityCase{"TextAndAbsentReference", Form::TextAndReference, "gold", std::nullopt, false},
        EqualityCase{"AbsentTextAndReference", Form::TextAndReference, std::nullopt, "gold", false},
        EqualityCase{"AbsentTextAndAbsentReference", Form::TextAndReference, std::nullopt, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypeReferenceTest, DefaultsToNoneAndHashesItsId)
{
    const CoinReference none;
    EXPECT_EQ(none.type, "NONE");
    const CoinReference gold("gold");
    const CoinReference sameGold("gold");
    EXPECT_EQ(gold.GetHashCode(), sameGold.GetHashCode());
    // The hash is exactly that of the id string, so equal references land in the same bucket and
    // agree with a hash taken from the bare text.
    EXPECT_EQ(gold.GetHashCode(), std::hash<std::string>{}("gold"));
    EXPECT_TRUE(gold.Equals(gold));
}

}  // namespace
