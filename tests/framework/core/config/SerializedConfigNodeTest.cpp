/*
 * Checks the generic data of a config node: JSON text that is parsed into a tree on first use,
 * walked and extended by path, and written back to the text on request. The last tests serialize
 * the whole node, where fields marked as generic objects take their values from that tree and not
 * from the C++ members. The tree and the text are separate states, so a change to one reaches the
 * other only by the first parse or by UpdateIfDirty after MarkDirty.
 */
#include "framework/core/config/SerializedConfigNode.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/json/Json.h"
#include "tests/framework/core/config/ConfigTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using ConfigTests::GenericNode;
using Engine::LogType;
using Halvern::Serialization::Json::Json;

class SerializedConfigNodeTest : public testing::Test {
protected:
    // The engine and the node are constructed before this runs, so creating a node must not depend
    // on the registration. Calling it for each test is fine, since later calls do nothing.
    void SetUp() override { ConfigTests::RegisterTestTypes(); }

    Engine::TestEngine engine;
    GenericNode node;
};

TEST_F(SerializedConfigNodeTest, GenericDataIsParsedOnFirstUseAndWalkedByPath)
{
    node.serializedGenericData = R"({"a":{"b":{"v":"1"}}})";
    const auto root = node.GenericData();
    node.serializedGenericData = "{}";  // read once: later text changes nothing until written back

    EXPECT_EQ(node.GenericData(), root);
    EXPECT_EQ(node.GetGenericData(""), root);
    ASSERT_NE(node.GetGenericData("a/b"), nullptr);
    EXPECT_EQ(node.GetGenericData("a/b")->GetProperty("v")->Value(), "1");
    EXPECT_EQ(node.GetGenericData("a/x"), nullptr);
    EXPECT_EQ(node.GetGenericData("a/b/v"), nullptr);  // a value is no step
}

TEST_F(SerializedConfigNodeTest, MissingStepsAreCreatedAndWrittenBackWhenDirty)
{
    const auto created = node.GetOrCreateGenericData("x/y");
    ASSERT_NE(created, nullptr);
    created->AddProperty("z", "1");
    // The same object comes back, so the created steps hang in the node's own tree and what is
    // added to them is written out later.
    EXPECT_EQ(node.GetGenericData("x/y"), created);

    node.UpdateIfDirty();
    EXPECT_EQ(node.serializedGenericData, "");  // not marked: nothing written
    node.MarkDirty();
    EXPECT_FALSE(node.isUpToDateWithConfig);
    node.UpdateIfDirty();
    EXPECT_EQ(node.serializedGenericData, R"({"x":{"y":{"z":"1"}}})");
    EXPECT_FALSE(node.IsDirty());
}

TEST_F(SerializedConfigNodeTest, MalformedGenericDataIsLoggedAndReadsAsEmpty)
{
    node.serializedGenericData = R"({"a":)";
    const auto root = node.GenericData();
    // Callers get an empty tree, not null, so they can go on after the error without a check of
    // their own.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Properties().Empty());
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u) << engine.Log().Dump();
}

TEST_F(SerializedConfigNodeTest, GenericObjectFieldsAreWrittenFromTheGenericData)
{
    node.plain = 3;
    node.shape = std::make_shared<JsonTests::Square>();  // ignored: generic fields come from the data
    node.serializedGenericData =
        R"({"shape":{"core_InstanceType":"Halvern.Tests.Json.Circle, json_tests","radius":{"core_InstanceValue":"2.5"}},)"
        R"("numbers":{"0":{"core_InstanceValue":"4"},"1":{"core_InstanceValue":"5"}},)"
        R"("suit":{"core_InstanceValue":"2"},)"
        R"("missing":{"core_InstanceType":"Halvern.Tests.Json.Sample, json_tests","a":{"core_InstanceValue":"3"}}})";

    const std::string text = Json::SerializeToString(node);

    // The text "2.5" becomes a number, the keys "0" and "1" become an array, and suit 2 is written
    // by name. The data has no letter, so 0 is written although the member holds 'x'. Unmarked
    // plain keeps its member's 3, while missing is null and therefore filled from the data. Only
    // the start is compared, as further keys follow.
    EXPECT_EQ(text.rfind(R"({"shape":{"core_InstanceType":"Halvern.Tests.Json.Circle, json_tests","radius":2.5},)"
                         R"("numbers":[4,5],"suit":"Spades","letter":0,"plain":3,)"
                         R"("missing":{"core_InstanceType":"Halvern.Tests.Json.Sample, json_tests","a":3,"b":null},)",
                         0),
              0u)
        << text;
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// The named type cannot be held by an IShape field, so the value is given up with one error while
// the rest of the node is still written.
TEST_F(SerializedConfigNodeTest, GenericDataNamingAnUnrelatedTypeIsWrittenAsNull)
{
    node.serializedGenericData = R"({"shape":{"core_InstanceType":"Halvern.Tests.Json.Unrelated, json_tests"}})";
    const std::string text = Json::SerializeToString(node);
    EXPECT_EQ(text.rfind(R"({"shape":null,)", 0), 0u) << text;
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u) << engine.Log().Dump();
}

}  // namespace
