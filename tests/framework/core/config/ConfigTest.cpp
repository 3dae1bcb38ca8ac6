/*
 * Tests a configuration that is itself a property tree and also hands out typed nodes deserialized
 * from its sub-trees. A request reads the sub-tree under a key and remembers the result weakly, so
 * callers share one object as long as somebody holds it. `Update` merges a patch into the tree and
 * writes the same changes into the fields of a live node read from it, then notifies that node.
 * Some changes reach only the tree, so several tests compare both sides. The engine's error log
 * shows which entries were refused.
 */
#include "framework/core/config/Config.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonDeserializer.h"
#include "tests/framework/core/config/ConfigTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using ConfigTests::FrozenNode;
using ConfigTests::OtherNode;
using ConfigTests::Part;
using ConfigTests::TestJsonNode;
using ConfigTests::TestNode;
using ConfigTests::WatchingNode;
using Engine::LogType;
using Halvern::PropertyTree;
using Halvern::TypeOf;
using Halvern::Config::Config;
using Halvern::Serialization::Json::Json;

class ConfigTest : public testing::Test {
protected:
    // Runs after the engine member is constructed and before the test body, so the node types are
    // registered by the time a configuration is read.
    void SetUp() override { ConfigTests::RegisterTestTypes(); }

    // A configuration made the way the loader makes it: parsed text, shared by the configuration.
    static std::unique_ptr<Config> ConfigOf(std::string_view text)
    {
        // The parsed tree is released on return; the configuration stays usable because it shares
        // the contents, which `AConfigurationOutlivesTheParsedTreeItWasMadeOn` checks.
        const auto parsed = Json::GetPropertyTreeFromJson(text);
        return std::make_unique<Config>(*parsed);
    }
    static void Patch(Config& config, std::string_view text) { config.Update(*Json::GetPropertyTreeFromJson(text)); }
    [[nodiscard]] std::vector<std::string> Errors() { return engine.Log().Messages(LogType::Error); }

    Engine::TestEngine engine;
};

// Builds a node with the cases a round trip could lose: quotes inside a string, a null list
// element, an empty list as a dictionary value, enum keys, and objects held through a base type.
// `circle` appears both as `shape` and inside `shapes`.
std::shared_ptr<TestNode> FullNode()
{
    auto node = std::make_shared<TestNode>();
    node->count = 7;
    node->name = "full \"node\"";
    node->inner.level = 3;
    node->inner.note = "inner";
    node->part = std::make_shared<Part>();
    node->part->label = "part";
    node->part->weight = 2;
    node->numbers = {5, 6};
    node->parts = {std::make_shared<Part>(), nullptr};
    node->parts[0]->label = "first";
    node->fixed = Halvern::Array<std::int32_t>{9, 8, 7};
    node->weights = {{"light", 1}, {"heavy", 9}};
    node->tagsBySuit = {{JsonTests::Suit::Spades, {"a", "b"}}, {JsonTests::Suit::Hearts, {}}};
    auto circle = std::make_shared<JsonTests::Circle>();
    circle->radius = 1.5;
    node->shape = circle;
    node->shapes = {std::make_shared<JsonTests::Square>(), circle};
    // Not 0, so that reading back 0 proves the field was left out of the text.
    node->hiddenCount = 4;
    return node;
}

// Compares field by field and follows the pointers, since a node read from text owns objects of
// its own. The `ASSERT` lines guard the dereferences and index accesses after them; a failing one
// ends only this function, and the calling test goes on. `hiddenCount` is left to the caller,
// because it is not expected to survive.
void ExpectEqualNodes(const TestNode& a, const TestNode& b)
{
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.inner.level, b.inner.level);
    EXPECT_EQ(a.inner.note, b.inner.note);
    ASSERT_EQ(a.part == nullptr, b.part == nullptr);
    if (a.part) {
        EXPECT_EQ(a.part->label, b.part->label);
        EXPECT_EQ(a.part->weight, b.part->weight);
    }
    EXPECT_EQ(a.numbers, b.numbers);
    ASSERT_EQ(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        ASSERT_EQ(a.parts[i] == nullptr, b.parts[i] == nullptr) << i;
        if (a.parts[i]) EXPECT_EQ(a.parts[i]->label, b.parts[i]->label);
    }
    EXPECT_EQ(a.fixed, b.fixed);
    EXPECT_EQ(a.weights, b.weights);
    EXPECT_EQ(a.tagsBySuit, b.tagsBySuit);
    const auto aCircle = std::dynamic_pointer_cast<JsonTests::Circle>(a.shape);
    const auto bCircle = std::dynamic_pointer_cast<JsonTests::Circle>(b.shape);
    ASSERT_NE(aCircle, nullptr);
    ASSERT_NE(bCircle, nullptr);
    EXPECT_EQ(aCircle->radius, bCircle->radius);
    ASSERT_EQ(a.shapes.size(), b.shapes.size());
    // Checks only the runtime type of each shape, not its fields. The addresses of the two type
    // records must be the same, which tells a `Square` from a `Circle` although both are held
    // through the same base.
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        ASSERT_NE(b.shapes[i], nullptr);
        const Halvern::Object& aShape = dynamic_cast<const Halvern::Object&>(*a.shapes[i]);
        const Halvern::Object& bShape = dynamic_cast<const Halvern::Object&>(*b.shapes[i]);
        EXPECT_EQ(&aShape.GetTypeInfo(), &bShape.GetTypeInfo()) << i;
    }
}

TEST_F(ConfigTest, ANodeGoesToJsonTextAndBackToAnEqualNode)
{
    const auto node = FullNode();
    const std::string text = Json::SerializeToString(node);
    auto config = ConfigOf("{\"testNode\":" + text + "}");

    const auto read = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(read, nullptr);
    ExpectEqualNodes(*node, *read);
    EXPECT_EQ(read->hiddenCount, 0);  // not part of JSON
    // Writing the node again must give the same characters. This also covers what
    // `ExpectEqualNodes` skips, such as the radius of the circle inside `shapes`.
    EXPECT_EQ(Json::SerializeToString(read), text);
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

TEST_F(ConfigTest, ARequestForTheSameSubTreeSharesOneNodeWhileItIsHeld)
{
    auto config = ConfigOf(R"({"testNode":{"count":5}})");
    auto first = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count, 5);
    EXPECT_EQ(config->GetConfigNode<TestNode>(TestNode::kKey), first);

    // A weak pointer sees the end of the object without delaying it. `first` is the last owner, so
    // the reset destroys the node and the next request has to read the sub-tree again.
    const std::weak_ptr<TestNode> watch = first;
    first.reset();
    EXPECT_TRUE(watch.expired());  // the configuration does not keep a node alive
    const auto second = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count, 5);
}

TEST_F(ConfigTest, APatchThatReplacesTheSubTreeDetachesTheCachedNode)
{
    auto config = ConfigOf(R"({"testNode":{"count":5}})");
    const auto first = config->GetConfigNode<TestNode>(TestNode::kKey);

    // A plain value takes the place of the sub-tree, so the key no longer leads to anything a node
    // can be read from. The request falls back to a default node, whose count is 1.
    Patch(*config, R"({"testNode":"null"})");
    const auto defaulted = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(defaulted, nullptr);
    // `first` is still held, so a different address really means another object and not reused
    // memory.
    EXPECT_NE(defaulted, first);
    EXPECT_EQ(defaulted->count, 1);

    Patch(*config, R"({"testNode":{"count":8}})");
    const auto fresh = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->count, 8);
    EXPECT_EQ(first->count, 5);  // the detached node is left as it was
}

TEST_F(ConfigTest, AnotherTypeForACachedSubTreeLogsTheIncompatibilityAndReadsAFreshNode)
{
    auto config = ConfigOf(R"({"testNode":{"count":5,"value":3}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // The cached node is a `TestNode` and cannot be returned as an `OtherNode`. The request logs
    // the mismatch and still succeeds, by reading the same sub-tree into a new object.
    const auto other = config->GetConfigNode<OtherNode>(TestNode::kKey);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->value, 3);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Requested property tree as type 'Halvern.Tests.Config.OtherNode' is incompatible with "
                            "instance cache (type 'Halvern.Tests.Config.TestNode'). This error might be caused because "
                            "an incorrect type or property tree key was selected for getting a deserialized property "
                            "tree from Config."});
}

TEST_F(ConfigTest, AMissingKeyGivesOneSharedDefaultNodeWhileItLives)
{
    auto config = ConfigOf("{}");
    const auto first = config->GetDeserializedPropertyTree<Halvern::Config::ServicesFacadeConfigNode>("servicesFacade");
    ASSERT_NE(first, nullptr);
    // The tree is empty, so this true can only be the default of the node type.
    EXPECT_TRUE(first->initializeCoreAutomatically);
    EXPECT_EQ(config->GetDeserializedPropertyTree<Halvern::Config::ServicesFacadeConfigNode>("servicesFacade"), first);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log,
                                      "Could not find property tree data under servicesFacade. Defaulting values!"));
}

TEST_F(ConfigTest, AnErrorWhileReadingIsLoggedAndGivesTheDefaultNode)
{
    auto config = ConfigOf(R"({"testNode":{"count":5}})");
    // Builds the nesting directly on the tree, so the text parser never meets it. Below `testNode`
    // come `chain` and then `kMaxDepth` trees named `next`: with the limit of 256 that makes 1 + 1
    // + 256 = 258 trees in a row, more than the deserializer accepts.
    PropertyTree* link = config->GetPropertyTree("testNode").get();
    link = link->AddPropertyTree("chain", std::make_shared<PropertyTree>()).get();
    for (int level = 0; level < Halvern::Serialization::Json::JsonDeserializer::kMaxDepth; ++level)
        link = link->AddPropertyTree("next", std::make_shared<PropertyTree>()).get();

    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);
    ASSERT_NE(node, nullptr);
    // A failed read keeps nothing: the count is the default 1, not the 5 that stands in the tree.
    EXPECT_EQ(node->count, 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Error while deserializing config for key testNode:\nInvalidJsonFormatException\nProperty "
                            "trees nested deeper than 256 levels can't be deserialized.\n. Defaulting values"});
}

TEST_F(ConfigTest, APatchUpdatesTheLiveNodeInPlaceAndNotifiesIt)
{
    auto config = ConfigOf(R"({"testNode":{"count":5,"part":{"label":"p"}}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);
    const auto part = node->part;
    int raised = 0;
    // The handler writes into the node's own call list, so its place after
    // `OnContentExternallyUpdated` can be checked.
    auto connection = node->UpdatedExternally.Connect([&] {
        node->calls.emplace_back("UpdatedExternally");
        ++raised;
    });

    // Fields the patch does not name keep their values: `part` gets the weight 3 and still has the
    // label `p`.
    Patch(*config, R"({"testNode":{"count":6,"name":"patched","hiddenCount":2,"part":{"weight":3}}})");

    EXPECT_EQ(config->GetConfigNode<TestNode>(TestNode::kKey), node);
    EXPECT_EQ(node->count, 6);
    EXPECT_EQ(node->name, "patched");
    EXPECT_EQ(node->hiddenCount, 2);  // patches reach non-public fields
    EXPECT_EQ(node->part, part);      // updated in place, not replaced
    EXPECT_EQ(part->label, "p");
    EXPECT_EQ(part->weight, 3);
    EXPECT_EQ(node->calls, (std::vector<std::string>{"OnContentExternallyUpdated", "UpdatedExternally"}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(config->GetProperty("testNode/count")->Value(), "6");
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

TEST_F(ConfigTest, APatchKeyBeyondAListsEndAppendsDefaultsAndAnArrayDoesNotGrow)
{
    auto config = ConfigOf(R"({"testNode":{"numbers":[1,2],"fixed":[1,2],"parts":[{"label":"a"}]}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // A patch addresses list elements through an object whose keys are indexes. Key 3 makes the
    // list of two numbers four long, and index 2, which nobody set, gets 0. In the same way key 2
    // makes `parts` three long, with a null pointer at index 1. `fixed` is an array and keeps its
    // length, so its entry is logged and dropped.
    Patch(*config, R"({"testNode":{"numbers":{"3":"9"},"fixed":{"3":"9"},"parts":{"2":{"label":"c"}}}})");

    EXPECT_EQ(node->numbers, (std::vector<std::int32_t>{1, 2, 0, 9}));
    EXPECT_EQ(node->fixed, (Halvern::Array<std::int32_t>{1, 2}));
    ASSERT_EQ(node->parts.size(), 3u);
    EXPECT_EQ(node->parts[0]->label, "a");
    EXPECT_EQ(node->parts[1], nullptr);
    ASSERT_NE(node->parts[2], nullptr);
    EXPECT_EQ(node->parts[2]->label, "c");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Dynamic expansion of arrays is not supported through reflection. "
                                                 "Array will not be updated!"});
}

TEST_F(ConfigTest, APatchKeyThatIsNoIndexIsLoggedAndSkipped)
{
    auto config = ConfigOf(R"({"testNode":{"numbers":[1,2]}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // An index has to be decimal digits below 1048576, which also bounds how far a patch can grow
    // a list. `x` and `-1` are not made of digits alone, and the long row of nines is above the
    // bound. A refused key does not stop the update: `1` still sets the second element to 7.
    Patch(*config, R"({"testNode":{"numbers":{"x":"5","-1":"6","1":"7","99999999999999999999":"8"}}})");

    EXPECT_EQ(node->numbers, (std::vector<std::int32_t>{1, 7}));
    const std::vector<std::string> expected = {
        "The key 'x' is not an element index of a list or array (decimal digits below 1048576); the entry is "
        "skipped.",
        "The key '-1' is not an element index of a list or array (decimal digits below 1048576); the entry is "
        "skipped.",
        "The key '99999999999999999999' is not an element index of a list or array (decimal digits below 1048576); "
        "the entry is skipped."};
    EXPECT_EQ(Errors(), expected);
}

TEST_F(ConfigTest, APatchUpdatesDictionariesAndFillsNullFields)
{
    auto config = ConfigOf(R"({"testNode":{"weights":{"a":1}}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // Dictionary entries are merged by key: `b` is added and `a` goes from 1 to 3. For a null
    // field the patch has to create the object first. `part` is created from its declared type,
    // while `shape` is held through a base type and needs `core_InstanceType` to name the class.
    Patch(*config, R"({"testNode":{"weights":{"b":"2","a":"3"},"tagsBySuit":{"Spades":["x","y"]},)"
                   R"("part":{"label":"new"},"shape":{"core_InstanceType":"Halvern.Tests.Json.Square, json_tests"}}})");

    EXPECT_EQ(node->weights, (std::map<std::string, std::int32_t>{{"a", 3}, {"b", 2}}));
    EXPECT_EQ(node->tagsBySuit,
              (std::map<JsonTests::Suit, std::vector<std::string>>{{JsonTests::Suit::Spades, {"x", "y"}}}));
    ASSERT_NE(node->part, nullptr);
    EXPECT_EQ(node->part->label, "new");
    EXPECT_NE(std::dynamic_pointer_cast<JsonTests::Square>(node->shape), nullptr);
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

TEST_F(ConfigTest, AnUnknownFieldIsLoggedAndTheRestOfThePatchApplies)
{
    auto config = ConfigOf(R"({"testNode":{}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // `nope` stands before `count`, so the applied 4 shows that the update goes on after a field
    // it cannot find.
    Patch(*config, R"({"testNode":{"nope":"1","count":"4"}})");

    EXPECT_EQ(node->count, 4);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Could not find field `nope` for object of type <Halvern.Tests.Config.TestNode>"});
}

TEST_F(ConfigTest, APatchWithATypeTagLeavesTheNodeUnchanged)
{
    auto config = ConfigOf(R"({"testNode":{"count":5}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // The tag names another class than the live object has, and the node is passed over as a
    // whole: its `count` stays 5 although the patch names that field too. From here on the node
    // and the tree differ.
    Patch(*config, R"({"testNode":{"core_InstanceType":"Halvern.Tests.Config.OtherNode, config_tests","count":9}})");

    EXPECT_EQ(node->count, 5);
    EXPECT_EQ(config->GetProperty("testNode/count")->Value(), "9");  // the tree itself follows the patch
}

TEST_F(ConfigTest, ANodeThatWantsNoUpdatesIsLeftAlone)
{
    auto config = ConfigOf(R"({"frozenNode":{"value":1}})");
    const auto node = config->GetConfigNode<FrozenNode>("frozenNode");

    Patch(*config, R"({"frozenNode":{"value":2}})");

    // Whoever holds such a node keeps the values it was read with.
    EXPECT_EQ(node->value, 1);
}

TEST_F(ConfigTest, AJsonConfigNodeIsFoundByItsTypeName)
{
    auto config = ConfigOf(R"({"Halvern.Tests.Config.TestJsonNode":{"level":3}})");
    // Without an explicit key, the key comes from the node type; for this one it is the full type
    // name. Paths are split at `/`, as in `testNode/count`, so the dots are simply part of one
    // key.
    EXPECT_EQ(Config::GetConfigNodeKey<TestJsonNode>(), "Halvern.Tests.Config.TestJsonNode");
    const auto node = config->GetConfigNode<TestJsonNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->level, 3);

    Patch(*config, R"({"Halvern.Tests.Config.TestJsonNode":{"level":4}})");
    EXPECT_EQ(node->level, 4);
    EXPECT_EQ(node->updates, 1);
}

TEST_F(ConfigTest, ANodeWithoutATypeKeyIsRefusedWithAnError)
{
    auto config = ConfigOf("{}");
    // `TestNode` has a `kKey` constant, but the lookup by type does not use it. A request without
    // a key then returns null, unlike a request for an absent key, which gives a default node.
    EXPECT_EQ(Config::GetConfigNodeKey<TestNode>(), std::nullopt);
    EXPECT_EQ(config->GetConfigNode<TestNode>(), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to retrieve config node key for config node of type "
                                                 "'Halvern.Tests.Config.TestNode'. Please provide config node "
                                                 "explicitly for this type."});
}

TEST_F(ConfigTest, ClearingTheWeakReferencesMakesTheNextRequestReadAgain)
{
    auto config = ConfigOf(R"({"testNode":{"count":5}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);
    const auto defaulted = config->GetConfigNode<OtherNode>("absent");

    // Forgets the nodes read from sub-trees but not the default nodes made for absent keys.
    // Holders keep their objects, yet those no longer follow the tree: `node` stays at 5 after the
    // patch to 6.
    config->ClearWeakReferences();

    EXPECT_NE(config->GetConfigNode<TestNode>(TestNode::kKey), node);
    EXPECT_EQ(config->GetConfigNode<OtherNode>("absent"), defaulted);  // default nodes stay cached
    Patch(*config, R"({"testNode":{"count":6}})");
    EXPECT_EQ(node->count, 5);  // no longer known to the configuration
}

TEST_F(ConfigTest, ANodeReadFromTheWholeConfigurationIsToldAboutItsChanges)
{
    auto parsed = Json::GetPropertyTreeFromJson(R"({"a":"1"})");
    // Held by a shared pointer because the configuration is also passed to its own method as the
    // tree to read.
    auto config = std::make_shared<Config>(*parsed);
    const auto node =
        std::dynamic_pointer_cast<WatchingNode>(config->DeserializePropertyTree(config, TypeOf<WatchingNode>()));
    ASSERT_NE(node, nullptr);

    // This change is made directly on the tree, not through `Update`. The node still hears of it,
    // because it was read from the root that changed; the container call comes before the property
    // tree call.
    config->AddProperty("b", "2");

    EXPECT_EQ(node->calls, (std::vector<std::string>{"OwnerContainerUpdated", "OwnerPropertyTreeUpdated"}));
}

TEST_F(ConfigTest, AConfigurationSharesTheParsedTreesChildren)
{
    auto parsed = Json::GetPropertyTreeFromJson(R"([1,{"x":2}])");
    Config config(*parsed);
    EXPECT_TRUE(config.HasSequentialLayout());
    // Added after the configuration was made: finding it through `config` shows that both trees
    // share their contents and that neither is a copy.
    parsed->AddProperty("late", "3");
    EXPECT_EQ(config.GetProperty("late")->Value(), "3");
    // Array elements are keyed by their index, so `1` is the object with `x`, and both trees
    // return the same pointer for it.
    EXPECT_EQ(config.GetPropertyTree("1"), parsed->GetPropertyTree("1"));
}

// The parsed tree is gone as soon as the configuration is made, as when the configuration is loaded from text;
// under the asan preset, children still pointing into the parsed document would show here. Without sub-trees,
// nothing else of the document is left.
TEST_F(ConfigTest, AConfigurationOutlivesTheParsedTreeItWasMadeOn)
{
    for (const char* text : {R"({"a":"1","b":[2,"three"],"c":{"d":"4"}})", R"({"a":"1","e":5})"}) {
        std::unique_ptr<Config> config;
        {
            auto parsed = Json::GetPropertyTreeFromJson(text);
            config = std::make_unique<Config>(*parsed);
        }
        EXPECT_EQ(config->GetProperty("a")->Value(), "1");
        // Comparing with the source text also shows that the kind of each value is remembered: the
        // "1" under `a` comes back quoted, the 2 in the list bare.
        EXPECT_EQ(Json::GetJsonFromPropertyTree(*config), text);
    }
}

TEST_F(ConfigTest, UpdateContentsLeavesValueRecordsAsTheyAre)
{
    auto config = ConfigOf(R"({"testNode":{"inner":{"level":1}}})");
    const auto node = config->GetConfigNode<TestNode>(TestNode::kKey);

    // `inner` is held by value, unlike the shared `part`, so the node keeps 1 while the tree takes
    // 2. The node is notified all the same, so the call is no proof that its fields have changed.
    Patch(*config, R"({"testNode":{"inner":{"level":2}}})");

    EXPECT_EQ(node->inner.level, 1);  // a copy would have been updated, not the node's own
    EXPECT_EQ(config->GetProperty("testNode/inner/level")->Value(), "2");
    EXPECT_EQ(node->calls, std::vector<std::string>{"OnContentExternallyUpdated"});
}

}  // namespace
