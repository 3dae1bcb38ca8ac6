/*
 * Tests reading JSON text and property trees back into typed records, lists, dictionaries and
 * single values. The shared fixture registers the test types and owns the engine whose log the
 * tests inspect, because a value that does not fit raises no exception: a default takes its place
 * and an error is logged. Malformed text and too deep nesting do throw, while argument errors
 * throw or are logged according to the scope in force. The tabled suites derive from the same
 * fixture and cover type tags, broken text and single conversions.
 */
#include "framework/core/json/JsonDeserializer.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/json/Json.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/framework/core/json/JsonTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::PropertyTree;
using Halvern::TypeOf;
using Halvern::Value;
using Halvern::Serialization::Json::InvalidJsonFormatException;
using Halvern::Serialization::Json::Json;
using Halvern::Serialization::Json::JsonDeserializer;
using Halvern::Serialization::Json::JsonObjectType;
using namespace JsonTests;

class JsonDeserializerTest : public testing::Test {
protected:
    // Runs before each test here and in the derived suites, so registering the types has to stand
    // repetition within one process. Type tags refer to types by name, which is why registration
    // comes before any reading.
    void SetUp() override { RegisterTestTypes(); }

    static std::shared_ptr<Everything> Read(std::string_view text)
    {
        return Json::DeserializeFromString<Everything>(text);
    }

    // The error counts and message lists below are absolute, so each test relies on its own engine
    // with a log that starts empty.
    Engine::TestEngine engine;
};

TEST_F(JsonDeserializerTest, ARecordWithEveryKindOfFieldComesBackEqual)
{
    Everything record;
    record.flag = true;
    record.tiny = -7;
    record.unsignedShort = 65535;
    record.number = -123456;
    // The largest unsigned 64-bit value. Passing through a double on the way would change it,
    // since a double holds only 53 significant bits.
    record.huge = 18446744073709551615ULL;
    record.single = 0.1f;
    // As a double this sum is 0.30000000000000004, not 0.3, so the exact comparison below fails if
    // the writer drops digits.
    record.real = 0.1 + 0.2;
    record.letter = u'\u00e9';
    // Two-byte and four-byte UTF-8 sequences stand beside quotes and a backslash, so multi-byte
    // text and escaping are both put through the round trip.
    record.text = "caf\xC3\xA9 \"quoted\" \\ \xF0\x9F\x83\x8F";
    record.when = Engine::DateTime(2026, 3, 7, 14, 5, 9);
    record.span = Engine::TimeSpan::FromSeconds(-90.25);
    record.suit = Suit::Spades;
    record.suitByName = Suit::Spades;
    record.rank = Rank::High;
    record.quoted = 42;
    record.maybe = 9;
    record.point.x = 3;
    record.point.y = -4;
    record.sample = std::make_shared<Sample>();
    record.sample->a = 5;
    auto circle = std::make_shared<Circle>();
    circle->radius = 2.5;
    record.shape = circle;
    record.circle = std::make_shared<Circle>();
    record.circle->radius = 4;
    record.numbers = {3, 1, 2};
    // The null element must keep its place: dropping it would shorten the list, and filling it
    // would turn it into a default Sample.
    record.samples = {std::make_shared<Sample>(), nullptr};
    record.shapes = {std::make_shared<Square>(), circle};
    Point point;
    point.x = 1;
    record.points = {point, Point()};
    record.fixed = Halvern::Array<std::int32_t>{7, 8};
    record.counts = {{"a", 1}, {"b\"", 2}};
    record.bySuit = {{Suit::Hearts, "h"}, {Suit::Spades, "s"}};
    record.byNumber = {{-1, "minus"}, {10, "ten"}};
    record.shapesByName = {{"sq", std::make_shared<Square>()}};
    // The empty row in the middle must come back as an empty row, or the rows after it would move
    // up.
    record.grid = {{1, 2}, {}, {3}};
    record.renamedKey = 11;
    record.notWritten = 99;

    const std::string text = Json::SerializeToString(record);
    const std::shared_ptr<Everything> back = Read(text);
    ASSERT_NE(back, nullptr);

    EXPECT_EQ(back->flag, true);
    EXPECT_EQ(back->tiny, -7);
    EXPECT_EQ(back->unsignedShort, 65535);
    EXPECT_EQ(back->number, -123456);
    EXPECT_EQ(back->huge, record.huge);
    EXPECT_EQ(back->single, record.single);
    EXPECT_EQ(back->real, record.real);
    EXPECT_EQ(back->letter, record.letter);
    EXPECT_EQ(back->text, record.text);
    EXPECT_EQ(back->when, record.when);
    EXPECT_EQ(back->span, record.span);
    EXPECT_EQ(back->suit, Suit::Spades);
    EXPECT_EQ(back->suitByName, Suit::Spades);
    EXPECT_EQ(back->rank, Rank::High);
    EXPECT_EQ(back->quoted, 42);
    EXPECT_EQ(back->maybe, 9);
    EXPECT_EQ(back->point, record.point);
    ASSERT_NE(back->sample, nullptr);
    EXPECT_EQ(back->sample->a, 5);
    // The field is declared as an interface, so the concrete class can only come from the type tag
    // in the text; the text is printed on failure to show what was written.
    const auto shape = std::dynamic_pointer_cast<Circle>(back->shape);
    ASSERT_NE(shape, nullptr) << text;
    EXPECT_EQ(shape->radius, 2.5);
    ASSERT_NE(back->circle, nullptr);
    EXPECT_EQ(back->circle->radius, 4.0);
    EXPECT_EQ(back->numbers, record.numbers);
    ASSERT_EQ(back->samples.size(), 2u);
    EXPECT_NE(back->samples[0], nullptr);
    EXPECT_EQ(back->samples[1], nullptr);
    ASSERT_EQ(back->shapes.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<Square>(back->shapes[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Circle>(back->shapes[1]), nullptr);
    EXPECT_EQ(back->points, record.points);
    EXPECT_EQ(back->fixed, record.fixed);
    EXPECT_EQ(back->counts, record.counts);
    EXPECT_EQ(back->bySuit, record.bySuit);
    EXPECT_EQ(back->byNumber, record.byNumber);
    ASSERT_EQ(back->shapesByName.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<Square>(back->shapesByName["sq"]), nullptr);
    EXPECT_EQ(back->grid, record.grid);
    EXPECT_EQ(back->renamedKey, 11);
    // The source held 99, so 0 shows that the value did not travel through the text.
    EXPECT_EQ(back->notWritten, 0);
    EXPECT_EQ(back->deserializedCalls, 1);
    // Writing the copy again must give the same characters, which also catches differences the
    // checks above do not look at, such as the radius of the circle inside the list.
    EXPECT_EQ(Json::SerializeToString(back), text);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

struct TagCase {
    const char* name;
    const char* field;  // "shape" (declared IShape) or "circle" (declared Circle)
    const char* tag;
    // A function rather than a type reference, so that null can mean "no object" and the type is
    // looked up in the test body, after SetUp has registered the types.
    const Halvern::TypeInfo& (*expected)();  // null: no object
    bool logged;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class JsonDeserializerTagTest : public JsonDeserializerTest, public testing::WithParamInterface<TagCase> {};

TEST_P(JsonDeserializerTagTest, HonoursOnlyKnownTypesThatFitTheDeclaredType)
{
    const TagCase& row = GetParam();
    // The first row gives {"shape":{"core_InstanceType":"Halvern.Tests.Json.Square,
    // json_tests","radius":3,"side":4,"secret":5}}. The same members follow every tag, whatever
    // type it names, so members the chosen type lacks must not add errors.
    const std::string text = std::string(R"({")") + row.field + R"(":{"core_InstanceType":")" + row.tag +
                             R"(","radius":3,"side":4,"secret":5}})";
    const std::shared_ptr<Everything> record = Read(text);
    ASSERT_NE(record, nullptr);
    // Both fields are brought to the common Object type so that one check serves them. A null
    // field stays null through either cast.
    const std::shared_ptr<Halvern::Object> read = std::string_view(row.field) == "shape"
                                                      ? std::dynamic_pointer_cast<Halvern::Object>(record->shape)
                                                      : std::static_pointer_cast<Halvern::Object>(record->circle);
    if (row.expected == nullptr) {
        EXPECT_EQ(read, nullptr);
    } else {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetTypeInfo().FullName(), row.expected().FullName());
    }
    // A refused tag is reported exactly once, and an accepted one not at all.
    EXPECT_EQ(engine.Log().Count(LogType::Error), row.logged ? 1u : 0u) << engine.Log().Dump();
}

// A tag is honoured when it gives the current or a former name of a known type that fits the
// field. Otherwise the outcome depends on the declared type: a circle field can be built, so it
// gets a default Circle, while a shape field is an interface and stays null. A former name
// followed by [] does not count as known here, although the same name without the brackets does.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonDeserializerTagTest,
    testing::Values(
        TagCase{"ImplementationOfTheInterface", "shape", "Halvern.Tests.Json.Square, json_tests", &TypeOf<Square>,
                false},
        TagCase{"SubtypeOfTheField", "circle", "Halvern.Tests.Json.Ring, json_tests", &TypeOf<Ring>, false},
        TagCase{"FormerName", "shape", "Halvern.Tests.Json.OldSquare, json_tests", &TypeOf<Square>, false},
        TagCase{"UnrelatedTypeInAnInterfaceField", "shape", "Halvern.Tests.Json.Unrelated, json_tests", nullptr, true},
        TagCase{"UnrelatedTypeInARecordFieldGivesItsDefault", "circle", "Halvern.Tests.Json.Square, json_tests",
                &TypeOf<Circle>, true},
        TagCase{"ExactTypeOfTheField", "circle", "Halvern.Tests.Json.Circle, json_tests", &TypeOf<Circle>, false},
        TagCase{"UnknownName", "shape", "Nowhere.Shape, elsewhere", nullptr, true},
        TagCase{"FormerNameOfAnUnregisteredArray", "shape", "Halvern.Tests.Json.OldSquare[], json_tests", nullptr,
                true},
        TagCase{"ScalarType", "shape", "System.Int32, mscorlib", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonDeserializerTest, ARefusedTagIsReportedAndTheDataIsNotRead)
{
    const auto record =
        Read(R"({"circle":{"core_InstanceType":"Halvern.Tests.Json.Unrelated, json_tests","radius":9}})");
    ASSERT_NE(record->circle, nullptr);
    EXPECT_EQ(record->circle->radius, 1.0);  // a default Circle, not one filled from a foreign record
    // The whole list is compared, so this also rules out a second message about the unread radius.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"The type tag 'Halvern.Tests.Json.Unrelated, json_tests' names a type that is "
                                       "not a Halvern.Tests.Json.Circle; using the default of "
                                       "Halvern.Tests.Json.Circle instead."});
}

TEST_F(JsonDeserializerTest, ATagAtTheTopLevelMustFitTheRequestedType)
{
    const auto shape = Json::DeserializeFromString<IShape>(
        R"({"core_InstanceType":"Halvern.Tests.Json.Circle, json_tests","radius":3})");
    ASSERT_NE(std::dynamic_pointer_cast<Circle>(shape), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Circle>(shape)->radius, 3.0);

    // Sample can be built, so the refused tag yields a default object rather than null, and the 4
    // in the text is not copied into it.
    const auto sample = Json::DeserializeFromString<Sample>(
        R"({"core_InstanceType":"Halvern.Tests.Json.Unrelated, json_tests","a":4})");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->a, 0);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u);
}

TEST_F(JsonDeserializerTest, AnInterfaceWithoutATagCannotBeMade)
{
    // Nothing in the text says which implementation to build, so the result is null with one
    // error. The radius is not used to guess a Circle.
    EXPECT_EQ(Json::DeserializeFromString<IShape>(R"({"radius":3})"), nullptr);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u);
}

TEST_F(JsonDeserializerTest, NullAndTheQuotedTextNullBothClearAField)
{
    // Each kind of field falls back to its own empty state: empty text, null pointer, empty list,
    // default Point and zero. The quoted word counts as null even for a text field, so a record
    // cannot receive the text "null" this way. TryParseValueType itself keeps that word when
    // called with kind String, as the TextAsItIs row further down shows.
    for (const char* text : {R"({"text":null,"sample":null,"numbers":null,"point":null,"number":null})",
                             R"({"text":"null","sample":"null","numbers":"null","point":"null","number":"null"})"}) {
        const auto record = Read(text);
        EXPECT_EQ(record->text, "") << text;
        EXPECT_EQ(record->sample, nullptr);
        EXPECT_TRUE(record->numbers.empty());
        EXPECT_EQ(record->point, Point());
        EXPECT_EQ(record->number, 0);
    }
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

TEST_F(JsonDeserializerTest, AListKeepsTheOrderOfValuesAndObjects)
{
    // The list mixes objects with plain values, so a reader that collected the two separately
    // would give the wrong order, for example by moving the null behind both objects.
    const auto record = Read(R"({"samples":[{"a":1},null,{"a":3}],"anything":[1,{"x":2},"three"]})");
    ASSERT_EQ(record->samples.size(), 3u);
    ASSERT_NE(record->samples[0], nullptr);
    EXPECT_EQ(record->samples[0]->a, 1);
    EXPECT_EQ(record->samples[1], nullptr);
    ASSERT_NE(record->samples[2], nullptr);
    EXPECT_EQ(record->samples[2]->a, 3);

    const Halvern::ListRef* anything = record->anything.AsList();
    ASSERT_NE(anything, nullptr);
    ASSERT_EQ(anything->Size(), 3u);
    EXPECT_EQ(anything->Get(0), Value("1"));  // the general object type keeps raw text
    ASSERT_NE(anything->Get(1).AsDictionary(), nullptr);
    EXPECT_EQ(anything->Get(1).AsDictionary()->Get(Value("x")), Value("2"));
    EXPECT_EQ(anything->Get(2), Value("three"));
}

// The same elements read into a list of doubles (which takes its numbers directly), a fixed array of doubles and a
// list of floats (which take a Value each): one way must not differ from another in a value, a default or a message.
TEST_F(JsonDeserializerTest, AListOfNumbersReadsEveryElementAsAnyListWould)
{
    // Quoted "2.25" converts like a bare number. The elements true, {"a":1}, 1e400 and [7] fail,
    // giving 0 and an error each. 1e-400 is too small for a double and becomes 0 without an error.
    // 12345678901234567890 is beyond the signed 64-bit range, so it must be read as floating point
    // and rounded.
    const char* text = R"([1.5,-0,"2.25",true,{"a":1},1e400,1e-400,0.1,12345678901234567890,[7]])";
    const auto doubles = Json::DeserializeFromString<std::vector<double>>(text);
    const auto fixed = Json::DeserializeFromString<Halvern::Array<double>>(text);
    const auto floats = Json::DeserializeFromString<std::vector<float>>(text);

    const std::vector<double> expected = {1.5, -0.0, 2.25, 0, 0, 0, 0, 0.1, 12345678901234567890.0, 0};
    EXPECT_EQ(doubles, expected);
    // -0.0 compares equal to 0.0, so the comparison above cannot see a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(doubles.at(1)));
    EXPECT_EQ(std::vector<double>(fixed.begin(), fixed.end()), expected);
    EXPECT_TRUE(std::signbit(fixed[1]));
    ASSERT_EQ(floats.size(), expected.size());
    // The expected doubles are narrowed to float, because 0.1f differs from 0.1 and comparing
    // against the double would fail.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(floats[i], static_cast<float>(expected[i])) << i;

    std::vector<std::string> failures;
    // Positions count from 0 over all elements, including those already replaced by defaults.
    // Objects and lists appear only as {...} and [...], not with their content.
    for (const char* element : {"array[3] with value 'true'", "array[4] with value '{...}'",
                                "array[5] with value '1e400'", "array[9] with value '[...]'"})
        failures.push_back(std::string("Can't parse and match type for field: ") + element);
    // Three readings with four failures each make twelve messages, in reading order.
    std::vector<std::string> expectedErrors;
    for (int reading = 0; reading < 3; ++reading)
        expectedErrors.insert(expectedErrors.end(), failures.begin(), failures.end());
    EXPECT_EQ(engine.Log().Messages(LogType::Error), expectedErrors);
}

TEST_F(JsonDeserializerTest, AScalarWhereAnObjectIsDeclaredIsLoggedAndGivesTheDefault)
{
    const auto record = Read(R"({"sample":5,"numbers":"x","counts":true,"number":{"a":1},"fixed":[1,"two"]})");
    EXPECT_EQ(record->sample, nullptr);
    EXPECT_TRUE(record->numbers.empty());
    EXPECT_TRUE(record->counts.empty());
    EXPECT_EQ(record->number, 0);
    // Only the element that fails is replaced: 1 stays, "two" becomes 0, and the array keeps its
    // length of 2.
    EXPECT_EQ(record->fixed, (Halvern::Array<std::int32_t>{1, 0}));
    // A failure in a field is reported under the field's name, one inside an array as
    // array[index], in the order of the text.
    const std::vector<std::string> expected = {"Can't parse and match type for field: sample with value '5'",
                                               "Can't parse and match type for field: numbers with value 'x'",
                                               "Can't parse and match type for field: counts with value 'true'",
                                               "Can't parse and match type for field: number with value '{...}'",
                                               "Can't parse and match type for field: array[1] with value 'two'"};
    EXPECT_EQ(engine.Log().Messages(LogType::Error), expected);
}

TEST_F(JsonDeserializerTest, DictionaryKeysThatConvertToTheSameKeyKeepTheLast)
{
    // "1" and "01" both convert to 1, and "Spades" and "2" both to the enumerator with value 2, so
    // the later entry wins each time. "x" is no number; its entry is dropped and logged instead of
    // being stored under a default key of 0.
    const auto record = Read(R"({"byNumber":{"1":"a","01":"b","x":"c"},"bySuit":{"Spades":"s","2":"two"}})");
    EXPECT_EQ(record->byNumber, (std::map<std::int32_t, std::string>{{1, "b"}}));
    EXPECT_EQ(record->bySuit, (std::map<Suit, std::string>{{Suit::Spades, "two"}}));
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Can't parse and match type for field: x with value 'x'"});
}

TEST_F(JsonDeserializerTest, ACustomSerializationReadsTheTreeItself)
{
    // Both members are present, so the result tells which path ran: "mine" comes from v, which the
    // type's own reader looks up, while ordinary reading by field name would have given "ignored".
    const auto record = Json::DeserializeFromString<SelfWritten>(R"({"v":"mine","value":"ignored"})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, "mine");
}

TEST_F(JsonDeserializerTest, TheGeneralObjectTypeReadsDictionariesAndLists)
{
    // Without a declared type to convert to, 1 and true stay as the texts "1" and "true", but null
    // becomes a null Value and not the text "null".
    const Value read = Json::DeserializeFromString(&TypeOf<Value>(), R"({"a":1,"b":[true,null]})");
    const Halvern::DictionaryRef* top = read.AsDictionary();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Get(Value("a")), Value("1"));
    // Held in a local so that the list pointer taken from it on the next line is not used after
    // its Value is gone.
    const Value b = top->Get(Value("b"));
    const Halvern::ListRef* list = b.AsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_EQ(list->Get(0), Value("true"));
    EXPECT_TRUE(list->Get(1).IsNull());
}

TEST_F(JsonDeserializerTest, TypedFormsGiveValuesOfOtherTypes)
{
    EXPECT_EQ(Json::DeserializeFromString<std::vector<std::int32_t>>("[1,2,3]"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ((Json::DeserializeFromString<std::map<std::string, std::string>>(R"({"k":"v"})")),
              (std::map<std::string, std::string>{{"k", "v"}}));
    // Asking for a PropertyTree gives the parsed tree itself, with its values still as text.
    const auto tree = Json::DeserializeFromString<PropertyTree>(R"({"k":"v"})");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetProperty("k")->Value(), "v");
}

// A chain of `levels` nested "next" trees, the root included.
std::shared_ptr<PropertyTree> NestedChain(int levels)
{
    auto root = std::make_shared<PropertyTree>();
    PropertyTree* node = root.get();
    // Counting starts at 1 because the root is a level too: NestedChain(3) adds two trees below
    // it.
    for (int level = 1; level < levels; ++level)
        node = node->AddPropertyTree("next", std::make_shared<PropertyTree>()).get();
    return root;
}

TEST_F(JsonDeserializerTest, TreesDeeperThanTheLimitAreRefused)
{
    // The limit is inclusive. kMaxDepth trees give a chain of as many links, the root being the
    // first, and one more tree throws.
    const auto chain = Json::DeserializeFromPropertyTree<Chain>(NestedChain(JsonDeserializer::kMaxDepth));
    int length = 0;
    for (auto link = chain; link; link = link->next)
        ++length;
    EXPECT_EQ(length, JsonDeserializer::kMaxDepth);
    EXPECT_THROW(
        static_cast<void>(Json::DeserializeFromPropertyTree<Chain>(NestedChain(JsonDeserializer::kMaxDepth + 1))),
        InvalidJsonFormatException);
}

struct MalformedCase {
    const char* name;
    // A std::string because one row is generated by Nested instead of being a literal.
    std::string text;
};

class JsonDeserializerMalformedTest : public JsonDeserializerTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(JsonDeserializerMalformedTest, RaisesTheFormatError)
{
    EXPECT_THROW(static_cast<void>(Read(GetParam().text)), InvalidJsonFormatException);
}

std::string Nested(int levels)
{
    // Nested(2) gives {"next":{"next":null}}, so levels counts the opened objects; the final null
    // adds none. That makes its depth match NestedChain for the same number.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"next":)";
    text += "null";
    for (int i = 0; i < levels; ++i)
        text += '}';
    return text;
}

// A bare number is refused at the top level, although objects and lists are accepted there. The
// truncated rows stop inside a list and inside a string, so the end of the text must be noticed in
// both places rather than yield a partly filled record. \q is not an escape that JSON defines.
INSTANTIATE_TEST_SUITE_P(Table, JsonDeserializerMalformedTest,
                         testing::Values(MalformedCase{"TruncatedInsideAList", R"({"number":1,"samples":[{"a":)"},
                                         MalformedCase{"TruncatedInsideAString", R"({"text":"abc)"},
                                         MalformedCase{"ColonWithoutKey", R"({:1})"}, MalformedCase{"BareNumber", "42"},
                                         MalformedCase{"BadEscape", R"({"text":"\q"})"},
                                         MalformedCase{"TooDeep", Nested(JsonDeserializer::kMaxDepth + 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonDeserializerTest, TheDeepestAcceptedTextIsRead)
{
    // Counterpart of the TooDeep row: exactly kMaxDepth objects must pass, so together the two fix
    // the limit for text as the tree test does for trees.
    EXPECT_NE(Json::DeserializeFromString<Chain>(Nested(JsonDeserializer::kMaxDepth)), nullptr);
}

TEST_F(JsonDeserializerTest, AMissingTypeOrTreeIsAnArgumentError)
{
    {
        // The block ends this scope before the reporting one begins, so the two modes do not
        // overlap.
        Halvern::Test::ThrowingScope throwing(true);
        EXPECT_THROW(
            static_cast<void>(JsonDeserializer::DeserializeFromPropertyTree(nullptr, std::make_shared<PropertyTree>())),
            Halvern::ArgumentNullError);
        EXPECT_THROW(static_cast<void>(JsonDeserializer::DeserializeFromPropertyTree(&TypeOf<Sample>(), nullptr)),
                     Halvern::ArgumentNullError);
    }
    Halvern::Test::ThrowingScope reporting(false);
    // With throwing off, the same missing tree gives a null Value, and the exception's message
    // goes to the log behind a fixed prefix.
    EXPECT_TRUE(JsonDeserializer::DeserializeFromPropertyTree(&TypeOf<Sample>(), nullptr).IsNull());
    EXPECT_TRUE(engine.Log().Contains(LogType::Error,
                                      "Exception has not been thrown! Property tree cannot be null (Parameter "
                                      "'propertyTree')"))
        << engine.Log().Dump();
}

struct ParseCase {
    const char* name;
    const Halvern::TypeInfo& (*type)();
    const char* text;
    // Given separately from the text because the text arrives without its quotes; null as a JSON
    // null and "null" as a string differ only here.
    JsonObjectType kind;
    bool converts;
    Value expected;  // also the default stored on failure
};

class JsonDeserializerParseTest : public JsonDeserializerTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(JsonDeserializerParseTest, ConvertsOrStoresTheDefault)
{
    const ParseCase& row = GetParam();
    // A start value that no row expects, so a conversion that returns without storing anything is
    // caught, also when it fails.
    Value result("unset");
    EXPECT_EQ(JsonDeserializer::TryParseValueType(row.type(), row.text, row.kind, result, "f"), row.converts);
    EXPECT_EQ(result, row.expected);
    // A failed conversion logs exactly one error and a successful one logs none, including those
    // that accept unusual input.
    EXPECT_EQ(engine.Log().Count(LogType::Error), row.converts ? 0u : 1u);
}

// For a character, a single character stands for itself, so "7" is u'7', while longer digits are a
// code, so "65" is u'A'; 65536 is one past the 16-bit range. Integers out of range give 0 instead
// of wrapping round. Enum values are expected as 64-bit integers: the undefined number 5 is kept,
// but names must match in case, unlike the boolean TRUE. Dates and spans are expected as ticks.
// Null is a valid value for optionals, records and the general object type, whereas records and
// lists cannot be made from a scalar.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonDeserializerParseTest,
    testing::Values(
        ParseCase{"CharFromOneCharacter", &TypeOf<char16_t>, "7", JsonObjectType::Number, true, Value(u'7')},
        ParseCase{"CharFromItsCode", &TypeOf<char16_t>, "65", JsonObjectType::Number, true, Value(u'A')},
        ParseCase{"CharFromANonAsciiCharacter", &TypeOf<char16_t>, "\xC3\xA9", JsonObjectType::String, true,
                  Value(u'\u00e9')},
        ParseCase{"CharCodeTooLarge", &TypeOf<char16_t>, "65536", JsonObjectType::Number, false, Value(u'\0')},
        ParseCase{"IntegerOverflow", &TypeOf<std::int32_t>, "2147483648", JsonObjectType::Number, false,
                  Value(std::int32_t{0})},
        ParseCase{"IntegerWithSpaceAndSign", &TypeOf<std::int32_t>, " -12 ", JsonObjectType::String, true,
                  Value(std::int32_t{-12})},
        ParseCase{"ByteOverflow", &TypeOf<std::uint8_t>, "256", JsonObjectType::Number, false, Value(std::uint8_t{0})},
        ParseCase{"IntegerFromAFraction", &TypeOf<std::int64_t>, "1.5", JsonObjectType::Number, false,
                  Value(std::int64_t{0})},
        ParseCase{"EnumByName", &TypeOf<Suit>, "Spades", JsonObjectType::String, true, Value(std::int64_t{2})},
        ParseCase{"EnumByNumber", &TypeOf<Suit>, "2", JsonObjectType::Number, true, Value(std::int64_t{2})},
        ParseCase{"EnumUndefinedNumber", &TypeOf<Suit>, "5", JsonObjectType::Number, true, Value(std::int64_t{5})},
        ParseCase{"EnumBadName", &TypeOf<Suit>, "Clubs", JsonObjectType::String, false, Value(std::int64_t{0})},
        ParseCase{"EnumNamesAreCaseSensitive", &TypeOf<Suit>, "spades", JsonObjectType::String, false,
                  Value(std::int64_t{0})},
        ParseCase{"BooleanInCapitals", &TypeOf<bool>, "TRUE", JsonObjectType::String, true, Value(true)},
        ParseCase{"BooleanWord", &TypeOf<bool>, "yes", JsonObjectType::String, false, Value(false)},
        ParseCase{"FloatExponent", &TypeOf<float>, "1e5", JsonObjectType::Number, true, Value(100000.0f)},
        ParseCase{"DoubleExponent", &TypeOf<double>, "1.5E-3", JsonObjectType::Number, true, Value(0.0015)},
        ParseCase{"DateTime", &TypeOf<Engine::DateTime>, "2026-03-07T14:05:09", JsonObjectType::String, true,
                  Value(Engine::DateTime(2026, 3, 7, 14, 5, 9).Ticks())},
        ParseCase{"TimeSpan", &TypeOf<Engine::TimeSpan>, "-00:01:30", JsonObjectType::String, true,
                  Value(Engine::TimeSpan::FromSeconds(-90).Ticks())},
        ParseCase{"OptionalFromNull", &TypeOf<std::optional<std::int32_t>>, "null", JsonObjectType::Null, true,
                  Value()},
        ParseCase{"OptionalFromNumber", &TypeOf<std::optional<std::int32_t>>, "5", JsonObjectType::Number, true,
                  Value(std::int32_t{5})},
        ParseCase{"TextAsItIs", &TypeOf<std::string>, "null", JsonObjectType::String, true, Value("null")},
        ParseCase{"GeneralObjectKeepsRawText", &TypeOf<Value>, "12", JsonObjectType::Number, true, Value("12")},
        ParseCase{"GeneralObjectFromNull", &TypeOf<Value>, "null", JsonObjectType::Null, true, Value()},
        ParseCase{"RecordFromText", &TypeOf<Sample>, "x", JsonObjectType::String, false, Value()},
        ParseCase{"RecordFromNull", &TypeOf<Sample>, "null", JsonObjectType::Null, true, Value()},
        ParseCase{"ListFromNumber", &TypeOf<std::vector<std::int32_t>>, "3", JsonObjectType::Number, false, Value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonDeserializerTest, AFailedConversionNamesTheFieldAndTheText)
{
    Value result;
    EXPECT_FALSE(JsonDeserializer::TryParseValueType(TypeOf<std::int32_t>(), "2147483648", JsonObjectType::Number,
                                                     result, "count"));
    // The text is quoted as it was given, not as the 0 that was stored, so the log still shows
    // what overflowed.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Can't parse and match type for field: count with value '2147483648'"});
}

TEST_F(JsonDeserializerTest, AnUndefinedKindIsAnArgumentError)
{
    Halvern::Test::ThrowingScope throwing(true);
    Value result;
    // 9 lies outside the declared kinds. This counts as a caller's mistake, not as bad data, so it
    // raises an argument error instead of storing a default.
    EXPECT_THROW(static_cast<void>(
                     JsonDeserializer::TryParseValueType(TypeOf<Value>(), "x", static_cast<JsonObjectType>(9), result)),
                 Halvern::ArgumentOutOfRangeError);
}

}  // namespace
