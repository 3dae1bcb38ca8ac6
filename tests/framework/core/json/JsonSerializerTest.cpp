/*
 * Checks the text the serializer writes for scalars, records, containers, enumerations and fields
 * of an interface type, and what it logs when a value cannot be written. The fixture registers the
 * test types before each test and owns the engine whose log is read. Small results are compared as
 * whole strings; for the large Everything record the tests search the text for a fragment or parse
 * it back and look at single properties. A value that cannot be written shows up as null together
 * with an error in the log, not as an exception.
 */
#include "framework/core/json/JsonSerializer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/NumberText.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonProperty.h"
#include "tests/framework/core/json/JsonTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::PropertyTree;
using Halvern::TypeOf;
using Halvern::Value;
using Halvern::Serialization::Json::Json;
using Halvern::Serialization::Json::JsonObjectType;
using Halvern::Serialization::Json::JsonProperty;
using Halvern::Serialization::Json::JsonSerializer;
using namespace JsonTests;

class JsonSerializerTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    // The written text parsed back, to look at single fields of a large record.
    static std::shared_ptr<PropertyTree> Written(const Halvern::Object& record)
    {
        return Json::GetPropertyTreeFromJson(JsonSerializer::Serialize(record));
    }
    static JsonObjectType KindOf(const PropertyTree& tree, const std::string& key)
    {
        // The key must name a value of the tree, because the property is dereferenced without a
        // check. A property of another class makes the reference cast throw std::bad_cast, which
        // fails the test.
        return dynamic_cast<const JsonProperty&>(*tree.GetProperty(key)).ObjectType();
    }

    Engine::TestEngine engine;
};

TEST_F(JsonSerializerTest, WritesFieldsInOrderWithoutSpaces)
{
    Sample sample;
    sample.a = 1;
    sample.b = "x\"y";
    EXPECT_EQ(JsonSerializer::Serialize(sample), R"({"a":1,"b":"x\"y"})");
}

TEST_F(JsonSerializerTest, ADerivedRecordWritesItsOwnFieldsFirst)
{
    DerivedRecord record;
    record.baseValue = 2;
    record.derivedValue = 3;
    EXPECT_EQ(JsonSerializer::Serialize(record), R"({"derivedValue":3,"baseValue":2})");
}

TEST_F(JsonSerializerTest, EmptyContainersAndRecords)
{
    EXPECT_EQ(JsonSerializer::Serialize(std::vector<std::int32_t>()), "[]");
    EXPECT_EQ(JsonSerializer::Serialize(Halvern::Array<std::string>()), "[]");
    EXPECT_EQ(JsonSerializer::Serialize(std::map<std::string, std::int32_t>()), "{}");
    EXPECT_EQ(JsonSerializer::Serialize(Empty()), "{}");
    // A null pointer is written as null even though its type is a record; only an existing record
    // without fields gives {}.
    EXPECT_EQ(JsonSerializer::Serialize(std::shared_ptr<Sample>()), "null");
}

TEST_F(JsonSerializerTest, AKeyIsWrittenBeforeTheValueAndLeftAloneWhenItHoldsAQuote)
{
    EXPECT_EQ(JsonSerializer::Serialize(std::int32_t{5}, "n"), R"("n":5)");
    // A quote in the key marks it as already quoted, so it goes out unchanged. A caller that
    // passes such a key has to supply it complete with quotes and escapes.
    EXPECT_EQ(JsonSerializer::Serialize(std::int32_t{5}, R"("q")"), R"("q":5)");
}

struct EscapeCase {
    const char* name;
    const char* text;
    const char* written;
};

class JsonSerializerEscapeTest : public JsonSerializerTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(JsonSerializerEscapeTest, TextFieldsUseTheEscapeTable)
{
    Sample sample;
    sample.b = GetParam().text;
    // The field "a" is not set and is written as its default 0, so only the text between the last
    // pair of quotes differs from case to case.
    EXPECT_EQ(JsonSerializer::Serialize(sample), std::string(R"({"a":0,"b":")") + GetParam().written + "\"}");
}

INSTANTIATE_TEST_SUITE_P(Table, JsonSerializerEscapeTest,
                         testing::Values(EscapeCase{"VerticalTab", "\x0B", "\\u000b"},
                                         EscapeCase{"Delete", "\x7F", "\\u007f"},
                                         EscapeCase{"SoftHyphen", "\xC2\xAD", "\\u00ad"},
                                         EscapeCase{"LineSeparator", "\xE2\x80\xA8", "\\u2028"},
                                         EscapeCase{"ByteOrderMark", "\xEF\xBB\xBF", "\\ufeff"},
                                         EscapeCase{"Specials", "\xEF\xBF\xB0", "\\ufff0"},
                                         EscapeCase{"Supplementary", "\xF0\x9F\x83\x8F", "\xF0\x9F\x83\x8F"},
                                         EscapeCase{"ShortEscapes", "a\\b\n\t", "a\\\\b\\n\\t"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScalarCase {
    const char* name;
    Value value;
    // A function instead of a reference to the type: the cases are built before a SetUp has run,
    // and the type is asked for only in the test body, after the registration.
    const Halvern::TypeInfo& (*type)();
    const char* written;
};

class JsonSerializerScalarTest : public JsonSerializerTest, public testing::WithParamInterface<ScalarCase> {};

TEST_P(JsonSerializerScalarTest, WritesTheInvariantScalarForm)
{
    EXPECT_EQ(JsonSerializer::Serialize(GetParam().value, GetParam().type()), GetParam().written);
}

// The declared type decides the form, not the value alone: the integer 2 is written as a number
// for Suit, while 7 as a Rank gives the name "High". A Rank without a name, 3, falls back to its
// digits but stays quoted. The time span is one day plus 3723.5 seconds, which is 1 h 2 min 3.5 s,
// hence 1.01:02:03.5000000 with seven decimals.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonSerializerScalarTest,
    testing::Values(ScalarCase{"True", Value(true), &TypeOf<bool>, "true"},
                    ScalarCase{"NegativeByte", Value(std::int8_t{-5}), &TypeOf<std::int8_t>, "-5"},
                    ScalarCase{"LargestUnsigned", Value(std::numeric_limits<std::uint64_t>::max()),
                               &TypeOf<std::uint64_t>, "18446744073709551615"},
                    ScalarCase{"CharacterAIs65", Value(u'A'), &TypeOf<char16_t>, "65"},
                    ScalarCase{"Text", Value("a\"b"), &TypeOf<std::string>, R"("a\"b")"},
                    ScalarCase{"EnumByValue", Value(std::int64_t{2}), &TypeOf<Suit>, "2"},
                    ScalarCase{"EnumTypeWantsNames", Value(std::int64_t{7}), &TypeOf<Rank>, R"("High")"},
                    ScalarCase{"UnnamedEnumValueByName", Value(std::int64_t{3}), &TypeOf<Rank>, R"("3")"},
                    ScalarCase{"DateTimeSortable", Value(Engine::DateTime(2026, 3, 7, 14, 5, 9).Ticks()),
                               &TypeOf<Engine::DateTime>, R"("2026-03-07T14:05:09")"},
                    ScalarCase{"TimeSpanConstant",
                               Value((Engine::TimeSpan::FromDays(1) + Engine::TimeSpan::FromSeconds(3723.5)).Ticks()),
                               &TypeOf<Engine::TimeSpan>, R"("1.01:02:03.5000000")"},
                    ScalarCase{"EmptyOptional", Value(), &TypeOf<std::optional<std::int32_t>>, "null"},
                    ScalarCase{"GeneralObjectHoldingANumber", Value(std::int64_t{4}), &TypeOf<Value>, "4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonSerializerTest, AValueOfAnotherKindThanDeclaredIsLoggedAndWrittenAsNull)
{
    // The call names no key, so the message ends right after "with key ".
    EXPECT_EQ(JsonSerializer::Serialize(Value("x"), TypeOf<std::int32_t>()), "null");
    EXPECT_TRUE(engine.Log().Contains(LogType::Error, "Unable to parse object x of type System.Int32 with key "))
        << engine.Log().Dump();
}

TEST_F(JsonSerializerTest, FloatingPointNumbersReadBackToTheSameValue)
{
    for (double value : {0.1 + 0.2, 1e20, 1e-7, -2.5, 123456789.125}) {
        const std::string text = JsonSerializer::Serialize(Value(value), TypeOf<double>());
        EXPECT_EQ(Engine::NumberText::TryParseDouble(text), value) << text;
    }
    // Large numbers use an exponent with a capital E, so a reader of this text has to accept that
    // form.
    EXPECT_NE(JsonSerializer::Serialize(Value(1e20), TypeOf<double>()).find('E'), std::string::npos);
    const std::string single = JsonSerializer::Serialize(Value(0.1f), TypeOf<float>());
    // Widened to double, 0.1f would need digits like 0.10000000149 to read back.
    EXPECT_EQ(single, "0.1");  // a float's own shortest digits, not the double's
}

TEST_F(JsonSerializerTest, MarkersQuoteScalarsAndNameEnumerations)
{
    Everything record;
    record.suit = Suit::Spades;
    record.suitByName = Suit::Spades;
    record.rank = Rank::High;
    record.quoted = 12;
    record.renamedKey = 4;
    const auto tree = Written(record);

    EXPECT_EQ(tree->GetProperty("suit")->Value(), "2");
    EXPECT_EQ(KindOf(*tree, "suit"), JsonObjectType::Number);
    // Both fields hold the same Suit, yet "suit" gives the number 2 and "suitByName" the quoted
    // name, so the choice is made for each field.
    EXPECT_EQ(tree->GetProperty("suitByName")->Value(), "Spades");
    EXPECT_EQ(KindOf(*tree, "suitByName"), JsonObjectType::String);
    EXPECT_EQ(tree->GetProperty("rank")->Value(), "High");
    EXPECT_EQ(tree->GetProperty("quoted")->Value(), "12");
    EXPECT_EQ(KindOf(*tree, "quoted"), JsonObjectType::String);
    // The renamed field appears under its new key only; the old name must be absent, or a reader
    // would meet the value twice.
    EXPECT_EQ(tree->GetProperty("rk")->Value(), "4");
    EXPECT_FALSE(tree->ContainsKey("renamedKey"));
    EXPECT_FALSE(tree->ContainsKey("notWritten"));
}

TEST_F(JsonSerializerTest, TheTypeTagComesFirstWhereTheDeclaredTypeIsAnInterface)
{
    Everything record;
    auto circle = std::make_shared<Circle>();
    circle->radius = 2;
    record.shape = circle;
    // The null element keeps its place as null and carries no tag, so the indices of the list stay
    // right.
    record.shapes = {std::make_shared<Square>(), nullptr};
    record.shapesByName = {{"c", circle}};
    record.sample = std::make_shared<Sample>();
    const std::string text = JsonSerializer::Serialize(record);

    EXPECT_NE(text.find(R"("shape":{"core_InstanceType":"Halvern.Tests.Json.Circle, json_tests","radius":2})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("shapes":[{"core_InstanceType":"Halvern.Tests.Json.Square, json_tests","side":1},null])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("shapesByName":{"c":{"core_InstanceType":"Halvern.Tests.Json.Circle, json_tests")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("sample":{"a":0,"b":""})"), std::string::npos) << text;  // a concrete type: no tag
}

TEST_F(JsonSerializerTest, DictionariesWriteTheirKeysAsQuotedScalars)
{
    Everything record;
    record.counts = {{"b", 2}, {"a\"", 1}};
    record.bySuit = {{Suit::Spades, "s"}};
    // The keys come out as 2, 10 and so in numeric order; sorted as text, "10" would precede "2".
    record.byNumber = {{10, "ten"}, {2, "two"}};
    const std::string text = JsonSerializer::Serialize(record);

    EXPECT_NE(text.find(R"("counts":{"a\"":1,"b":2})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bySuit":{"Spades":"s"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("byNumber":{"2":"two","10":"ten"})"), std::string::npos) << text;
}

TEST_F(JsonSerializerTest, ADictionaryWithRecordKeysIsWrittenAsNullWithAnError)
{
    BadKeys record;
    record.byPoint[Point()] = 1;
    // The whole dictionary becomes null, not just the entry, but the field itself is still
    // written.
    EXPECT_EQ(JsonSerializer::Serialize(record), R"({"byPoint":null})");
    EXPECT_EQ(
        engine.Log().Messages(LogType::Error),
        std::vector<std::string>{"Type Halvern.Tests.Json.Point can't be used as a key in serialized dictionary!"});
}

TEST_F(JsonSerializerTest, ACustomSerializationWritesItsOwnTree)
{
    SelfWritten record;
    record.value = "mine";
    // The key is "v" and not the member's name "value", so the text comes from the record's own
    // tree and not from its fields.
    EXPECT_EQ(JsonSerializer::Serialize(record), R"({"v":"mine"})");
}

TEST_F(JsonSerializerTest, AGenericObjectFieldWithoutAProviderIsLoggedAndWrittenAsNull)
{
    GenericHolder record;
    record.data = std::make_shared<Circle>();  // ignored: the value comes from generic data
    EXPECT_EQ(JsonSerializer::Serialize(record), R"({"data":null})");
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Could not serialize generic data of the Halvern.Tests.Json.IShape"});
}

TEST_F(JsonSerializerTest, ACycleOfRecordsIsCutOffAtTheDepthLimitAndStillParses)
{
    auto chain = std::make_shared<Chain>();
    // The record points to itself, so following the pointers never ends and only the depth limit
    // stops the writer.
    chain->next = chain;
    const std::string text = JsonSerializer::Serialize(chain);
    chain->next.reset();  // break the cycle, or the record is never freed

    // One error for the whole text, not one for each level on the way back.
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u) << engine.Log().Dump();
    std::size_t depth = 0;
    auto tree = Json::GetPropertyTreeFromJson(text);
    // Walks down until a record no longer has "next" as a sub-tree, which is where the writer cut
    // it off.
    for (; tree && tree->ContainsPropertyTreeKey("next"); tree = tree->GetPropertyTree("next"))
        ++depth;
    // The outermost record is a level as well but is not counted by the loop, hence the added one:
    // a limit of 3 would leave two nested "next" records.
    EXPECT_EQ(depth + 1, static_cast<std::size_t>(JsonSerializer::kMaxDepth));
}

}  // namespace
