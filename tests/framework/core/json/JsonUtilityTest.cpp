/*
 * Checks the helpers beneath the JSON mapper: the test for number syntax, the pretty printer that
 * works on text, and the choice of the fields that take part. The first two run from tables of
 * plain strings. The field tests register the test types first, ask for the fields of one type and
 * compare their names as ordered lists.
 */
#include "framework/core/json/JsonUtility.h"

#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/reflection/DontSerializeToConfigAttribute.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "tests/framework/core/json/JsonTestTypes.h"

namespace {

using Halvern::Serialization::Json::JsonUtility;

// JsonNumberTest.cpp has a struct of the same name with other members; the unnamed namespaces keep
// the two apart when both are linked into one program.
struct NumberCase {
    const char* text;
    bool valid;
};

class JsonNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, FollowsTheJsonNumberGrammar)
{
    // The rows have no names, so the text is added to the message to show which one failed.
    EXPECT_EQ(JsonUtility::IsValidJsonNumber(GetParam().text), GetParam().valid) << GetParam().text;
}

// Each part must be complete: "1." lacks a digit after the point, "1e+" lacks one in the exponent,
// and "01" fails because a leading zero must stand alone before the point or exponent. White space
// around a number is refused too.
INSTANTIATE_TEST_SUITE_P(Table, JsonNumberTest,
                         testing::Values(NumberCase{"0", true}, NumberCase{"-0", true}, NumberCase{"7", true},
                                         NumberCase{"-120", true}, NumberCase{"1.5", true}, NumberCase{"0.0", true},
                                         NumberCase{"1e5", true}, NumberCase{"1E+5", true}, NumberCase{"0e-0", true},
                                         NumberCase{"-12.30e10", true}, NumberCase{"", false}, NumberCase{"-", false},
                                         NumberCase{"01", false}, NumberCase{"00", false}, NumberCase{"-01", false},
                                         NumberCase{"1.", false}, NumberCase{".5", false}, NumberCase{"1.e5", false},
                                         NumberCase{"1e", false}, NumberCase{"1e+", false}, NumberCase{"+1", false},
                                         NumberCase{"0x10", false}, NumberCase{" 1", false}, NumberCase{"1 ", false},
                                         NumberCase{"1e5.0", false}, NumberCase{"NaN", false},
                                         NumberCase{"Infinity", false}, NumberCase{"1,5", false}));

struct PrettyCase {
    const char* name;
    const char* text;
    const char* pretty;
};

class PrettyPrintTest : public testing::TestWithParam<PrettyCase> {};

// The printer adds breaks without looking ahead, so an empty object still gets an inner line
// holding only tabs. White space in the input is kept next to what is added, which is why " : 1"
// ends up with two spaces after the colon.
TEST_P(PrettyPrintTest, BreaksAndIndentsOutsideStrings)
{
    EXPECT_EQ(JsonUtility::PrettyPrintJson(GetParam().text), GetParam().pretty);
}

// In "x\\" the second backslash is itself escaped, so the quote after it closes the string and the
// comma breaks the line. In "}}{" the depth stays at 0 through both closing braces, so the opening
// one indents by one tab; a depth of -2 would give none.
INSTANTIATE_TEST_SUITE_P(Table, PrettyPrintTest,
                         testing::Values(PrettyCase{"Nested", R"({"a":[1,2],"b":{}})",
                                                    "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t],\n\t\"b\": {\n\t\t\n\t}\n}"},
                                         PrettyCase{"BracketsInStrings", R"(["x\\",{"y":"\"}:,"}])",
                                                    "[\n\t\"x\\\\\",\n\t{\n\t\t\"y\": \"\\\"}:,\"\n\t}\n]"},
                                         PrettyCase{"WhiteSpaceIsKept", "{ \"a\" : 1 }", "{\n\t \"a\" :  1 \n}"},
                                         PrettyCase{"UnbalancedNeverIndentsBelowZero", "}}{", "\n}\n}{\n\t"},
                                         PrettyCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the order of the fields, so the comparisons below check order as well as membership. The
// pointers must not be null.
std::vector<std::string> NamesOf(const std::vector<const Halvern::FieldInfo*>& fields)
{
    std::vector<std::string> names;
    for (const Halvern::FieldInfo* field : fields)
        names.push_back(field->Name());
    return names;
}

// Public fields take part unless marked out, non-public ones only when marked in. SerializeToJson
// outweighs NonSerialized, DontSerializeToJson outweighs SerializeField, and the const field is
// left out.
TEST(JsonUtilityFieldsTest, TheMarkersDecideWhichFieldsTakePart)
{
    JsonTests::RegisterTestTypes();
    const std::vector<std::string> expected = {"plain", "nonSerializedButJson", "hiddenSerializeField",
                                               "hiddenSerializeToJson", "configOnly"};
    EXPECT_EQ(NamesOf(JsonUtility::GetSerializableFields(Halvern::TypeOf<JsonTests::Marked>())), expected);
}

TEST(JsonUtilityFieldsTest, AnExcludedMarkerTypeLeavesItsFieldsOut)
{
    JsonTests::RegisterTestTypes();
    // The config marker has no effect by itself, as configOnly is listed in the test above; it
    // counts only when its type is passed in.
    const std::vector<std::type_index> excluded = {typeid(Halvern::Config::DontSerializeToConfigAttribute)};
    const std::vector<std::string> expected = {"plain", "nonSerializedButJson", "hiddenSerializeField",
                                               "hiddenSerializeToJson"};
    EXPECT_EQ(NamesOf(JsonUtility::GetSerializableFields(Halvern::TypeOf<JsonTests::Marked>(), excluded)), expected);
}

TEST(JsonUtilityFieldsTest, ADerivedTypeListsItsOwnFieldsBeforeItsBases)
{
    JsonTests::RegisterTestTypes();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(NamesOf(JsonUtility::GetSerializableFields(Halvern::TypeOf<JsonTests::Ring>())),
              (std::vector<std::string>{"inner", "radius"}));
}

}  // namespace
