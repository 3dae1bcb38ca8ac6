/*
 * Checks the JSON value type together with its parser, its writer and the object and array
 * wrappers built on it. Parsing gives an empty optional for bad text, while writing replaces what
 * JSON cannot hold instead of throwing. Most tests compare written text, which also fixes the key
 * order and the absence of spaces.
 */
#include "engine/json/JsonNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/json/JsonArray.h"
#include "engine/json/JsonObject.h"

namespace {

TEST(JsonNode, KeepsTheKeysInTheOrderTheyWereAdded)
{
    Engine::JsonNode node;
    node["zeta"] = 1;
    node["alpha"] = "a";
    node["mid"] = Engine::JsonNode::array({true, nullptr});
    EXPECT_EQ(Engine::JsonText(node), R"({"zeta":1,"alpha":"a","mid":[true,null]})");
    const auto parsed = Engine::ParseJson(R"( {"b": 2, "a": 1} )");
    ASSERT_TRUE(parsed);
    // The keys stay as b, a: sorting them would give a first.
    EXPECT_EQ(Engine::JsonText(*parsed), R"({"b":2,"a":1})");
}

TEST(JsonNode, TextThatIsNotOneJsonValueParsesToNothing)
{
    // Among these are a value with text after it, a trailing comma and a byte that is not valid
    // UTF-8.
    for (const char* text : {"", "  ", "{", "{\"a\":1}x", "[1,]", "\"\xFF\"", "nan"})
        EXPECT_FALSE(Engine::ParseJson(text).has_value()) << text;
}

TEST(JsonNode, WritingNeverThrowsAndAlwaysReadsBack)
{
    Engine::JsonNode node;
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    node["bad"] = std::string(
        "a\xFF"
        "b");
    node["inf"] = std::numeric_limits<double>::infinity();
    const std::string text = Engine::JsonText(node);
    // The bad byte becomes U+FFFD, which is EF BF BD in UTF-8, and infinity becomes null because
    // JSON has no such number.
    EXPECT_EQ(text,
              "{\"bad\":\"a\xEF\xBF\xBD"
              "b\",\"inf\":null}");
    EXPECT_TRUE(Engine::ParseJson(text).has_value());
}

struct KindCase {
    const char* name;
    const char* json;
    bool isObject;
    bool isArray;
};

class JsonNodeKinds : public testing::TestWithParam<KindCase> {};

TEST_P(JsonNodeKinds, ObjectsAndArraysTakeTheirOwnKindOrNull)
{
    const auto node = Engine::ParseJson(GetParam().json);
    ASSERT_TRUE(node);
    const std::optional<Engine::JsonObject> object = Engine::JsonObject::From(*node);
    const std::optional<Engine::JsonArray> array = Engine::JsonArray::From(*node);
    EXPECT_EQ(object.has_value(), GetParam().isObject);
    EXPECT_EQ(array.has_value(), GetParam().isArray);
    if (object) EXPECT_EQ(Engine::JsonText(*object), GetParam().json);
    if (array) EXPECT_EQ(Engine::JsonText(*array), GetParam().json);
}

// Null is the one value both wrappers accept, so a caller that needs real contents must still test
// for it.
INSTANTIATE_TEST_SUITE_P(Cases, JsonNodeKinds,
                         testing::Values(KindCase{"Object", R"({"a":[1]})", true, false},
                                         KindCase{"Array", R"([{"a":1}])", false, true},
                                         KindCase{"Null", "null", true, true}, KindCase{"Text", "\"x\"", false, false},
                                         KindCase{"Number", "5", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonNode, ObjectAndArrayStartEmptyAndActAsNodes)
{
    Engine::JsonObject object;
    object["k"] = 1;
    Engine::JsonArray array;
    array.push_back(object);
    const Engine::JsonNode& asNode = array;
    EXPECT_EQ(Engine::JsonText(asNode), R"([{"k":1}])");
    EXPECT_TRUE(Engine::JsonObject(nullptr).is_null());
    // A default wrapper is an empty container, unlike one made from nullptr, which is null.
    EXPECT_EQ(Engine::JsonText(Engine::JsonObject()), "{}");
    EXPECT_EQ(Engine::JsonText(Engine::JsonArray()), "[]");
}

}  // namespace
