/*
 * Pins down what the JSON reader accepts, repairs, logs or rejects, and what the writer makes of
 * the resulting tree. A typical case parses a text into a PropertyTree, then checks keys, kinds
 * and values, or writes the tree back and compares strings. The engine fixture's log tells apart
 * two kinds of bad input: texts that raise InvalidJsonFormatException, and lenient ones that still
 * give a tree but leave error messages. A tree keeps its values and its sub-trees in separate
 * lists and the writer puts the values first, so expected output often has another order than the
 * input.
 */
#include "framework/core/json/JsonParser.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonProperty.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::PropertyTree;
using Halvern::Serialization::Json::InvalidJsonFormatException;
using Halvern::Serialization::Json::JsonObjectType;
using Halvern::Serialization::Json::JsonParser;
using Halvern::Serialization::Json::JsonProperty;

// Views a property as a JsonProperty so that its kind can be checked. A null pointer ends in the
// exception too, because dynamic_cast of null gives null, so a missing key fails with a message
// instead of a crash. The reference is borrowed and holds only while something still owns the
// property.
const JsonProperty& AsJson(const PropertyTree::PropertyPtr& property)
{
    const auto* json = dynamic_cast<const JsonProperty*>(property.get());
    if (json == nullptr) throw std::logic_error("not a JsonProperty");
    return *json;
}

// Round trip in one step. The temporary tree lives until the end of the full expression, so the
// writer may read it by reference, and a parse error passes through to the caller.
std::string Parsed(const std::string& text)
{
    return JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(text));
}

// The message of the parse error, or "" when the text parses.
std::string ParseError(const std::string& text)
{
    try {
        // Only the format error is turned into text; an exception of another type escapes and
        // fails the test that called this.
        static_cast<void>(JsonParser::ParseJsonToPropertyTree(text));
    } catch (const InvalidJsonFormatException& error) {
        return error.what();
    }
    return "";
}

// gtest builds a new fixture object for each test, so the engine is constructed anew and the
// checks on its log concern the messages of one test.
class JsonParserTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(JsonParserTest, AnArrayInAnObjectBecomesASequentialSubTreeWrittenAfterTheValues)
{
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a":[1,{}],"c":"3"})");

    ASSERT_NE(tree->GetProperty("c"), nullptr);
    EXPECT_EQ(tree->GetProperty("c")->Value(), "3");
    EXPECT_EQ(AsJson(tree->GetProperty("c")).ObjectType(), JsonObjectType::String);
    auto a = tree->GetPropertyTree("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->HasSequentialLayout());
    EXPECT_FALSE(tree->HasSequentialLayout());
    // Elements are keyed by their index, and the count runs on across both lists: in [1,{}] the
    // number is value "0" and the object is sub-tree "1".
    EXPECT_EQ(a->PropertyKeys(), std::vector<std::string>{"0"});
    EXPECT_EQ(AsJson(a->GetProperty("0")).ObjectType(), JsonObjectType::Number);
    EXPECT_EQ(a->PropertyTreeKeys(), std::vector<std::string>{"1"});
    // "c" moves ahead of "a" although it was read later, because "a" is a sub-tree. A text with
    // mixed members therefore does not come back in its own order.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"c":"3","a":[1,{}]})");
}

// A text to parse and the compact text it must write back. The name becomes the end of the test's
// name, so it has to be unique in its suite and made of letters and digits.
struct ShapeCase {
    const char* name;
    const char* text;
    const char* written;
};

class JsonShapeTest : public JsonParserTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(JsonShapeTest, ParsesAndWritesBack)
{
    EXPECT_EQ(Parsed(GetParam().text), GetParam().written);
    // Writing back the right text is not enough: these shapes must also pass without a logged
    // error, which sets them apart from the malformed texts of JsonLenientTest.
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// Empty or blank text counts as an empty object, and U+00A0 and U+2028 around a value are skipped
// as white space. In the case with a key inside an array, the numbers take indices 0 to 19 and [1]
// takes 20. The pair "3":"x" then addresses index 3 by its key, so the number 3 becomes "x" in
// place, while [1] still comes last as the only sub-tree. Number texts are kept as read: -1.5e3 is
// not normalised.
INSTANTIATE_TEST_SUITE_P(
    Shapes, JsonShapeTest,
    testing::Values(ShapeCase{"EmptyArray", "[]", "[]"}, ShapeCase{"EmptyArrayWithSpace", "[ \n ]", "[]"},
                    ShapeCase{"OneNumber", "[1]", "[1]"}, ShapeCase{"OneEmptyString", R"([""])", R"([""])"},
                    ShapeCase{"ArrayInObject", R"({"a":[1]})", R"({"a":[1]})"}, ShapeCase{"EmptyObject", "{}", "{}"},
                    ShapeCase{"EmptyText", "", "{}"}, ShapeCase{"OnlyWhiteSpace", " \t\r\n", "{}"},
                    ShapeCase{"Kinds", R"({"t":true,"f":false,"n":null,"x":-1.5e3,"s":"true"})",
                              R"({"t":true,"f":false,"n":null,"x":-1.5e3,"s":"true"})"},
                    ShapeCase{"WhiteSpaceAround", "\xC2\xA0{ \"a\" :\t1 , \"b\" : [ 2 , \"x y\" ] }\xE2\x80\xA8",
                              R"({"a":1,"b":[2,"x y"]})"},
                    ShapeCase{"Nested", R"({"a":{"b":{"c":[[1,2],[],{"d":"e"}]}},"z":0})",
                              R"({"z":0,"a":{"b":{"c":[[1,2],[],{"d":"e"}]}}})"},
                    ShapeCase{"EmptyKey", R"({"":1,"k":{"":{}}})", R"({"":1,"k":{"":{}}})"},
                    ShapeCase{"TextAfterTheValueIsIgnored", R"({"a":1} trailing)", R"({"a":1})"},
                    ShapeCase{"KeyInsideAnArrayReplacesItsElement",
                              R"([0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,[1] "3":"x"])",
                              R"([0,1,2,"x",4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,[1]])"},
                    ShapeCase{"NonAscii", "{\"ключ\":\"значение \xF0\x9F\x98\x80\"}",
                              "{\"ключ\":\"значение \xF0\x9F\x98\x80\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonParserTest, AnImproperUnquotedValueIsLoggedAndKeptAsText)
{
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a":1e+,"b":tru})");

    EXPECT_EQ(tree->GetProperty("a")->Value(), "1e+");
    // The kind falls back to String, so the writer puts quotes around the text: 1e+ comes back as
    // "1e+", and the output is valid JSON although the input was not.
    EXPECT_EQ(AsJson(tree->GetProperty("a")).ObjectType(), JsonObjectType::String);
    const std::vector<std::string> expected = {
        "The value 1e+ is not a proper unescaped value in JSON. This will throw exceptions in future updates",
        "The value tru is not a proper unescaped value in JSON. This will throw exceptions in future updates"};
    // The whole list is compared, so count and order matter too: one message for each improper
    // value, in the order of the text.
    EXPECT_EQ(engine.Log().Messages(LogType::Error), expected);
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"a":"1e+","b":"tru"})");
}

// The message is the full text of the exception. An empty one would stand for a text that parses,
// because that is how ParseError reports success.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* message;
};

class JsonErrorTest : public JsonParserTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(JsonErrorTest, RaisesTheFormatError)
{
    EXPECT_EQ(ParseError(GetParam().text), GetParam().message);
}

// The number in a message is the zero-based offset of the offending character, and the excerpt
// shows up to 30 characters, starting at most 10 before it. In ExcerptWindow the stray colon is at
// 32, so the excerpt runs from 22, the letter u, to 51. A text that ends too early reports its own
// length, as {"a":1 gives 6. Errors inside an escape carry no position, and CutInUnicode fails on
// its two digits as a bad number, not as an ended text.
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonErrorTest,
    testing::Values(
        ErrorCase{"ColonWithoutKey", "{:1}",
                  "JSON error at '1' '{:1}': Read a ':' character, but there is no key before it."},
        ErrorCase{"BareNumber", "12",
                  "JSON error at '0' '12': Read a '1' character, but because currently not parsing neither key, nor "
                  "value, this is not allowed."},
        ErrorCase{"UnquotedKey", "{a:1}",
                  "JSON error at '1' '{a:1}': Read a 'a' character, but because currently not parsing neither key, "
                  "nor value, this is not allowed."},
        ErrorCase{"QuoteInUnquotedValue", R"({"a":1"})",
                  R"(JSON error at '6' '{"a":1"}': Read a '"' character, but currently parsing unenquoted value, )"
                  "this is not allowed!"},
        ErrorCase{"ExcerptWindow", R"({"abcdefghijklmnopqrstuvwxyz":1,:2,"more text after the colon"})",
                  R"(JSON error at '32' 'uvwxyz":1,:2,"more text after ': Read a ':' character, but there is no )"
                  "key before it."},
        ErrorCase{"BadEscape", R"({"a":"\x"})", "The incoming character 'x' (120) is not a valid escaped character!"},
        ErrorCase{"BadUnicodeHex", R"({"a":"\u12G4"})",
                  "The incoming unicode sequence '0x12G4' can not be parsed to an integer!"},
        ErrorCase{"CutInUnicode", R"({"a":"\u12)",
                  "The incoming unicode sequence '0x12' can not be parsed to an integer!"},
        ErrorCase{"CutInValue", R"({"a":1)",
                  R"(JSON error at '6' '{"a":1': The text ended inside an object, an array or a string.)"},
        ErrorCase{"CutInString", R"({"a":"x)",
                  R"(JSON error at '7' '{"a":"x': The text ended inside an object, an array or a string.)"},
        ErrorCase{"CutInNestedArray", R"({"a":[1,{"b":2})",
                  R"(JSON error at '15' '[1,{"b":2}': The text ended inside an object, an array or a string.)"},
        ErrorCase{"CutAfterBackslash", R"(["\)",
                  R"(JSON error at '3' '["\': The text ended inside an object, an array or a string.)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnicodeCase {
    const char* name;
    const char* text;
    const char* value;
};

class JsonUnicodeTest : public JsonParserTest, public testing::WithParamInterface<UnicodeCase> {};

TEST_P(JsonUnicodeTest, DecodesEscapesToUtf8)
{
    auto tree = JsonParser::ParseJsonToPropertyTree(GetParam().text);
    // The texts are arrays with a single string, so the decoded value is found under "0". The
    // assertion stops the test before the next line would dereference a null pointer.
    ASSERT_NE(tree->GetProperty("0"), nullptr);
    EXPECT_EQ(tree->GetProperty("0")->Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Escapes, JsonUnicodeTest,
                         testing::Values(UnicodeCase{"Short", R"(["\"\\\/\b\f\n\r\t"])", "\"\\/\b\f\n\r\t"},
                                         UnicodeCase{"Bmp", R"(["\u0041\u00e9\u20AC"])", "A\xC3\xA9\xE2\x82\xAC"},
                                         UnicodeCase{"HexWithWhiteSpace", R"(["\u 41 "])", "A"},
                                         UnicodeCase{"SurrogatePair", R"(["\ud83d\ude00"])", "\xF0\x9F\x98\x80"},
                                         UnicodeCase{"LoneHigh", R"(["\ud83dx"])", "\xEF\xBF\xBDx"},
                                         UnicodeCase{"HighThenBmp", R"(["\ud83d\u0041"])",
                                                     "\xEF\xBF\xBD"
                                                     "A"},
                                         UnicodeCase{"LoneLow", R"(["\ude00"])", "\xEF\xBF\xBD"},
                                         UnicodeCase{"EscapeAfterPlainText", R"(["ab\ncd"])", "ab\ncd"},
                                         UnicodeCase{"RawSupplementary", "[\"\xF0\x9F\x98\x80\"]", "\xF0\x9F\x98\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonParserTest, EscapedKeysAreDecodedAndWrittenBackEscaped)
{
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a\"b\u2028":"\u000b"})");
    // The key is stored decoded, so a lookup needs the real characters: a quote and the three
    // bytes of U+2028. The writer escapes both again, and writes control characters such as U+000B
    // with lower-case hex digits.
    ASSERT_NE(tree->GetProperty("a\"b\xE2\x80\xA8"), nullptr);
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"a\"b\u2028":"\u000b"})");
}

TEST_F(JsonParserTest, NestingOf256LevelsParsesAnd257Fails)
{
    // Puts depth openers before a 1 and as many closers behind it, so nested(2, "[", "]") gives
    // [[1]]. For objects the opener includes the key, as in {"a":{"a":1}}.
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    auto deepest = JsonParser::ParseJsonToPropertyTree(nested(256, "[", "]"));
    // The returned tree is level 1 already, so 255 steps down lead to level 256, the one that
    // holds the 1 as a value.
    for (int level = 1; level < 256; ++level) {
        ASSERT_NE(deepest, nullptr);
        deepest = deepest->GetPropertyTree("0");
    }
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->GetProperty("0")->Value(), "1");

    // Objects obey the same limit as arrays: 256 levels parse and 257 raise the format error.
    EXPECT_NO_THROW(static_cast<void>(JsonParser::ParseJsonToPropertyTree(nested(256, "{\"a\":", "}"))));
    EXPECT_THROW(static_cast<void>(JsonParser::ParseJsonToPropertyTree(nested(257, "[", "]"))),
                 InvalidJsonFormatException);
    EXPECT_THROW(static_cast<void>(JsonParser::ParseJsonToPropertyTree(nested(257, "{\"a\":", "}"))),
                 InvalidJsonFormatException);
    // Hostile depth fails at the limit instead of exhausting the stack.
    EXPECT_THROW(static_cast<void>(JsonParser::ParseJsonToPropertyTree(std::string(1'000'000, '['))),
                 InvalidJsonFormatException);
}

TEST_F(JsonParserTest, ARepeatedKeyKeepsTheLastValueOrSubTreeWithoutAnAddError)
{
    Halvern::Test::ThrowingScope scope(true);  // an add error would surface as an exception

    auto values = JsonParser::ParseJsonToPropertyTree(R"({"a":1,"b":2,"a":3})");
    // A value replaced by a value keeps its place in the list: "a" changes from 1 to 3 but still
    // stands ahead of "b".
    EXPECT_EQ(values->PropertyKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(values->GetProperty("a")->Value(), "3");

    // A key names either a value or a sub-tree, not both. Since these live in separate lists, the
    // older entry has to be removed from the other list, or "a" would be written twice.
    auto valueOverTree = JsonParser::ParseJsonToPropertyTree(R"({"a":{"x":1},"a":"v"})");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*valueOverTree), R"({"a":"v"})");

    auto treeOverValue = JsonParser::ParseJsonToPropertyTree(R"({"a":"v","a":[2]})");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*treeOverValue), R"({"a":[2]})");
}

TEST_F(JsonParserTest, ParsesFromAStartOffsetAndReportsTheEnd)
{
    const std::string text = R"(xx{"a":1}yy)";
    std::size_t end = 0;
    auto tree = JsonParser::ParseJsonToPropertyTree(text, 2, end);
    // The reported end is the index of the closing bracket, not the one after it: in xx{"a":1}yy
    // the object starts at 2 and its bracket is at 8. A caller that reads on has to step over it.
    EXPECT_EQ(end, 8u);
    EXPECT_EQ(tree->GetProperty("a")->Value(), "1");

    const std::string elements = "[1,2]";
    // The reader meets a bare 1 here with no opening bracket and still returns a sequential tree,
    // ending at the bracket at index 4. This differs from parsing a whole text, where the bare
    // number 12 is rejected at offset 0.
    auto array = JsonParser::ParseJsonToPropertyTree(elements, 1, end);  // after "[": read as elements
    EXPECT_EQ(end, 4u);
    EXPECT_TRUE(array->HasSequentialLayout());
    EXPECT_EQ(array->PropertyKeys(), (std::vector<std::string>{"0", "1"}));

    // A start beyond the text is no error: nothing is read, the tree is empty, and the end is set
    // to the length of the text, 11, not to the 50 that was passed in.
    auto pastTheEnd = JsonParser::ParseJsonToPropertyTree(text, 50, end);
    EXPECT_EQ(end, text.size());
    EXPECT_TRUE(pastTheEnd->Properties().Empty());
}

TEST_F(JsonParserTest, TheWriterQuotesPlainPropertiesAndStringsButNotOtherKinds)
{
    PropertyTree tree;
    tree.AddProperty("plain", "1");
    tree.AddProperty("number", std::make_shared<JsonProperty>("2", JsonObjectType::Number));
    tree.AddProperty("text", std::make_shared<JsonProperty>("a\"b"));
    auto list = tree.AddPropertyTree("list", std::make_shared<PropertyTree>());
    // The layout flag makes the writer choose brackets and leave out the keys; without it this
    // tree would be written as an object with the keys "0" and "1".
    list->SetHasSequentialLayout(true);
    list->AddPropertyTree("0", std::make_shared<PropertyTree>());
    list->AddProperty("1", std::make_shared<JsonProperty>("null", JsonObjectType::Null));

    // In the list the null precedes the object although its key is "1", since values go before
    // sub-trees whatever their index. Reading this text back would therefore swap the two indices.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(tree), R"({"plain":"1","number":2,"text":"a\"b","list":[null,{}]})");
}

// Writing and reading a parsed tree leave it as parsed, so threads may share one (under the tsan preset a change
// behind a const reader would show as a race).
TEST_F(JsonParserTest, OneParsedTreeIsWrittenAndReadByThreadsAtOnce)
{
    const auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a":[1,2.5,{"b":"c\u00e9"}],"d":null,"e":{"f":[true]}})");
    const std::string written = JsonParser::GetJsonFromPropertyTree(*tree);
    const auto list = tree->GetPropertyTree("a");  // the tree's own lookups are for the main thread
    // The reference results are made before a worker starts. The test thus does not depend on what
    // the object element turns into as a double, only on the threads getting the same as the main
    // thread.
    const auto readOnce = Halvern::Serialization::Json::Json::DeserializeFromPropertyTree<std::vector<double>>(list);
    // Sized up front so that each worker writes to a slot of its own; growing the vectors while
    // threads run would move the slots away under them.
    std::vector<std::string> texts(4);
    std::vector<std::vector<double>> numbers(4);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the worker
        // runs. The rest is shared by reference and outlives the workers, which are joined before
        // the results are read.
        workers.emplace_back([&, i] {
            texts[i] = JsonParser::GetJsonFromPropertyTree(*tree);
            numbers[i] = Halvern::Serialization::Json::Json::DeserializeFromPropertyTree<std::vector<double>>(list);
        });
    }
    for (auto& worker : workers)
        worker.join();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], written);
        EXPECT_EQ(numbers[i], readOnce);
    }
}

TEST_F(JsonParserTest, ParsingAndWritingWorkOnWorkerThreads)
{
    const std::string text = R"({"a":[1,2,{"b":"c\u00e9"}],"d":null})";
    std::vector<std::string> results(4);
    std::vector<std::thread> workers;
    // Each thread fills its own string, so no lock is needed. An exception that leaves a thread
    // function ends the whole program, so the text has to be one that parses.
    for (auto& result : results)
        workers.emplace_back([&text, &result] { result = Parsed(text); });
    for (auto& worker : workers)
        worker.join();
    for (const auto& result : results)
        EXPECT_EQ(result, "{\"d\":null,\"a\":[1,2,{\"b\":\"c\xC3\xA9\"}]}");
}

}  // namespace

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string Replacements(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += kReplacement;
    return text;
}

struct IllFormedCase {
    const char* name;
    std::string raw;       // the bytes as they arrive, between "a" and "b"
    std::string repaired;  // what Unicode recommends: one U+FFFD for each maximal ill-formed part
};

class JsonIllFormedUtf8Test : public JsonParserTest, public testing::WithParamInterface<IllFormedCase> {};

TEST_P(JsonIllFormedUtf8Test, BecomesTheReplacementCharacterInKeysAndValuesAndWritesBackAsRead)
{
    const std::string raw = "a" + GetParam().raw + "b";
    const std::string repaired = "a" + GetParam().repaired + "b";
    // The same bytes go into a key, a value and an array element, so that the three must be
    // repaired alike. The a and b around them show that good neighbours survive: the b behind a
    // cut-off sequence is not swallowed as part of it.
    auto tree = JsonParser::ParseJsonToPropertyTree("{\"" + raw + "\":\"" + raw + "\",\"list\":[\"" + raw + "\"]}");

    ASSERT_EQ(tree->PropertyKeys(), (std::vector<std::string>{repaired}));
    EXPECT_EQ(tree->GetProperty(repaired)->Value(), repaired);
    EXPECT_EQ(tree->GetPropertyTree("list")->GetProperty("0")->Value(), repaired);

    // What is written reads back as the same tree, and writing that again changes nothing.
    const std::string written = JsonParser::GetJsonFromPropertyTree(*tree);
    auto reread = JsonParser::ParseJsonToPropertyTree(written);
    ASSERT_EQ(reread->PropertyKeys(), (std::vector<std::string>{repaired}));
    EXPECT_EQ(reread->GetProperty(repaired)->Value(), repaired);
    EXPECT_EQ(reread->GetPropertyTree("list")->GetProperty("0")->Value(), repaired);
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*reread), written);
    // Repairing bytes inside quotes is silent, unlike an improper unquoted value, which is logged.
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// How many replacements appear depends on how far a sequence could still have become valid. E2 82
// is a correct start that lacks its last byte, so it counts as one part. ED may be followed only
// by 80 to 9F, so in ED A0 80 the A0 does not belong to it and the three bytes are replaced one by
// one. In the same way F4 takes 80 to 8F, which makes F4 90 80 80 four parts, and C0, F5 and FF
// cannot start a sequence at all.
INSTANTIATE_TEST_SUITE_P(Sequences, JsonIllFormedUtf8Test,
                         testing::Values(IllFormedCase{"LoneContinuationByte", "\x80", Replacements(1)},
                                         IllFormedCase{"ContinuationBytesInARow", "\x80\xBF", Replacements(2)},
                                         IllFormedCase{"TruncatedSequence", "\xE2\x82", Replacements(1)},
                                         IllFormedCase{"TruncatedFourByteSequence", "\xF0\x9F\x98", Replacements(1)},
                                         IllFormedCase{"LeadWithoutItsContinuation", "\xC3", Replacements(1)},
                                         IllFormedCase{"OverlongTwoBytes", "\xC0\xAF", Replacements(2)},
                                         IllFormedCase{"OverlongThreeBytes", "\xE0\x80\xAF", Replacements(3)},
                                         IllFormedCase{"EncodedSurrogate", "\xED\xA0\x80", Replacements(3)},
                                         IllFormedCase{"AboveU10FFFF", "\xF4\x90\x80\x80", Replacements(4)},
                                         IllFormedCase{"ByteF5", "\xF5\x80\x80\x80", Replacements(4)},
                                         IllFormedCase{"ByteFF", "\xFF", Replacements(1)},
                                         IllFormedCase{"BetweenGoodCharacters", "\xC3\xA9\x80\xE2\x82\xAC",
                                                       "\xC3\xA9" + Replacements(1) + "\xE2\x82\xAC"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonParserTest, AnImproperUnquotedValueWithIllFormedBytesIsRepairedToo)
{
    auto tree = JsonParser::ParseJsonToPropertyTree("[tr\xFFue]");

    EXPECT_EQ(tree->GetProperty("0")->Value(), std::string("tr") + kReplacement + "ue");
    // The message quotes the text after the repair, so what reaches the log is well-formed UTF-8.
    // It is the only error: it concerns the missing quotes, not the bad byte.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              (std::vector<std::string>{std::string("The value tr") + kReplacement +
                                        "ue is not a proper unescaped value in JSON. This will throw exceptions in "
                                        "future updates"}));
}

// A malformed text that still gives a tree, the text that tree is written as, and the messages in
// the order in which they are logged.
struct LenientCase {
    const char* name;
    const char* text;
    const char* written;
    std::vector<std::string> errors;
};

class JsonLenientTest : public JsonParserTest, public testing::WithParamInterface<LenientCase> {};

TEST_P(JsonLenientTest, KeepsWhatOldFilesGotAndLogsWhereTheTextWasMalformed)
{
    EXPECT_EQ(Parsed(GetParam().text), GetParam().written);
    EXPECT_EQ(engine.Log().Messages(LogType::Error), GetParam().errors);
}

// The reader goes on after these mistakes, and the message says what is lost. In [3[4]] the 3 is
// dropped and the array kept, while in [1 true] the first value stays and the text behind it is
// ignored. A key without a colon is noticed only at the next significant character, so in {"a"
// "b"} the offsets are 5 and 8, behind each key. The text "a":1 has no open bracket when it ends,
// so it is logged and gives an empty object, whereas {"a":1 raises the format error.
INSTANTIATE_TEST_SUITE_P(
    MalformedTexts, JsonLenientTest,
    testing::Values(
        LenientCase{"TwoValuesWithoutAComma",
                    "[1 true]",
                    "[1]",
                    {"JSON error at '3' '[1 true]': Read a 't' character after a complete value; the text up to the "
                     "next ',' or closing bracket is ignored."}},
        LenientCase{"TextAfterAString",
                    R"({"a":"x"y})",
                    R"({"a":"x"})",
                    {R"(JSON error at '8' '{"a":"x"y}': Read a 'y' character after a complete value; the text up to )"
                     "the next ',' or closing bracket is ignored."}},
        LenientCase{"AValueRightBeforeAnArray",
                    "[3[4]]",
                    "[[4]]",
                    {"JSON error at '2' '[3[4]]': Read a '[' character inside a value; the value read before it is "
                     "dropped."}},
        LenientCase{"TwoKeysWithoutAColon",
                    R"({"a" "b"})",
                    "{}",
                    {R"(JSON error at '5' '{"a" "b"}': Read a '"' character, but the key 'a' before it has no ':' )"
                     "and no value; the key is dropped.",
                     R"(JSON error at '8' '{"a" "b"}': Read a '}' character, but the key 'b' before it has no ':' )"
                     "and no value; the key is dropped."}},
        LenientCase{"AnObjectWhereAKeyShouldBe",
                    R"({"a":{"x":1} {"y":2}})",
                    R"({"y":2})",
                    {R"(JSON error at '13' '":{"x":1} {"y":2}}': Read a '{' character where a key or a ',' was )"
                     "expected; what was read of the enclosing object or array is dropped, and the one that starts "
                     "here takes its place."}},
        LenientCase{"ACommaBeforeTheFirstElement",
                    "[,1]",
                    "[1]",
                    {"JSON error at '1' '[,1]': Read a ',' character, but there is no element before it; index 0 "
                     "stays empty."}},
        LenientCase{"TextEndingInsideATopLevelValue",
                    R"("a":1)",
                    "{}",
                    {R"(JSON error at '5' '"a":1': The text ended before a ',' or a closing bracket; what was read )"
                     "for the key 'a' is dropped."}},
        LenientCase{"AKeyInsideAnArray",
                    R"([1,[2]"x",3])",
                    "[1,3,[2]]",
                    {R"(JSON error at '9' '[1,[2]"x",3]': Read a ',' character, but the key 'x' before it has no ':' )"
                     "and no value; the key is dropped."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonParserTest, ALeadingCommaLeavesIndexZeroOutOfTheArray)
{
    auto tree = JsonParser::ParseJsonToPropertyTree("[,1]");

    EXPECT_TRUE(tree->HasSequentialLayout());
    // The comma moves the count on, so the 1 is stored under "1" and index 0 does not exist. The
    // writer leaves no gap for it: the tree is written as [1], and a second reading would store
    // the element under "0".
    EXPECT_EQ(tree->PropertyKeys(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(tree->GetProperty("0"), nullptr);
}

// Long enough for the list to outgrow the room nodes share and be kept whole, with sub-trees among the values.
TEST_F(JsonParserTest, ALongArrayKeepsEveryElementInOrder)
{
    std::string text = "[";
    std::string values;
    std::string trees;
    for (int i = 0; i < 3000; ++i) {
        // One element in a hundred, from 7 to 2907, is a small array and the others are numbers,
        // 1234 becoming 3702.5. That makes 30 sub-trees and 2970 values.
        const std::string element = i % 100 == 7 ? "[" + std::to_string(i) + "]" : std::to_string(i * 3) + ".5";
        text += (i > 0 ? "," : "") + element;
        // The expected text is collected in two parts, because the writer puts the sub-trees
        // behind the values and so does not keep the order of the input.
        std::string& written = i % 100 == 7 ? trees : values;
        written += (written.empty() ? "" : ",") + element;
    }
    auto tree = JsonParser::ParseJsonToPropertyTree(text + "]");

    // Written values first, then sub-trees; found by index before and after the tree makes its lists.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), "[" + values + "," + trees + "]");
    ASSERT_NE(tree->GetPropertyTree("2907"), nullptr);
    EXPECT_EQ(tree->GetPropertyTree("2907")->GetProperty("0")->Value(), "2907");
    EXPECT_EQ(tree->GetProperty("2999")->Value(), "8997.5");
    EXPECT_EQ(tree->GetProperty("1234")->Value(), "3702.5");
    // Element 107 exists, but as a sub-tree, so a lookup among the values finds nothing; 3000 is
    // one past the last index.
    EXPECT_EQ(tree->GetProperty("107"), nullptr);
    EXPECT_EQ(tree->GetProperty("3000"), nullptr);
    EXPECT_EQ(tree->Properties().Size(), 2970u);
    EXPECT_EQ(tree->PropertyTrees().Size(), 30u);
}

class JsonRepeatedKeyTest : public JsonParserTest, public testing::WithParamInterface<int> {};

// The same text with `fillers` more keys in front: past a few keys the reader hashes them, and the outcome must
// not change with that.
TEST_P(JsonRepeatedKeyTest, TheLastValueOrSubTreeWinsInObjectsOfEverySize)
{
    std::string text = "{";
    std::vector<std::string> keys;
    // The fillers have names that do not occur again, so they keep their order and stand first in
    // the expected keys.
    for (int i = 0; i < GetParam(); ++i) {
        text += "\"f" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        keys.push_back("f" + std::to_string(i));
    }
    text += R"("a":1,"b":{"x":1},"c":2,"a":{"y":2},"b":3,"c":4,"a":5,"d":[1],"d":{"z":3}})";
    auto tree = JsonParser::ParseJsonToPropertyTree(text);

    // "a": value, then a sub-tree in its place, then a value again, last; "b" the other way round; "c" replaced in
    // place; "d" a sub-tree replaced by another.
    keys.insert(keys.end(), {"c", "b", "a"});
    // Without fillers the list of values goes from a to a,c; the sub-tree takes "a" out and leaves
    // c; then "b" is added for c,b; the new value of "c" changes no position; and the last "a" is
    // added at the end for c,b,a.
    EXPECT_EQ(tree->PropertyKeys(), keys);
    EXPECT_EQ(tree->PropertyTreeKeys(), (std::vector<std::string>{"d"}));
    EXPECT_EQ(tree->GetProperty("a")->Value(), "5");
    EXPECT_EQ(tree->GetProperty("b")->Value(), "3");
    EXPECT_EQ(tree->GetProperty("c")->Value(), "4");
    // The array [1] came first under "d" and the object second, so a layout that is not sequential
    // proves that the later one replaced it.
    EXPECT_FALSE(tree->GetPropertyTree("d")->HasSequentialLayout());
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// With "a", "b", "c" and "d" the object has 4, 9 or 44 different keys.
INSTANTIATE_TEST_SUITE_P(Fillers, JsonRepeatedKeyTest, testing::Values(0, 5, 40),
                         [](const auto& info) { return std::to_string(info.param) + "Fillers"; });

}  // namespace
