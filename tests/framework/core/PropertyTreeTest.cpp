/*
 * Checks how a PropertyTree finds, adds, removes and merges values and sub-trees, and in which
 * order it notifies listeners. The fixture supplies an empty root and an engine whose captured log
 * holds the warnings and errors to compare. Merge tests build a patch tree, pass it to Update and
 * check both the contents and which objects survived. The later tests take trees from JsonParser
 * and compare one left as parsed with one whose child lists were expanded first; the two must give
 * the same answers.
 */
#include "framework/core/PropertyTree.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/json/JsonParser.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::PropertyTree;

// Sub-trees are held by shared pointer, so tests can keep one and later check that the tree still
// holds the same object.
std::shared_ptr<PropertyTree> Tree()
{
    return std::make_shared<PropertyTree>();
}

class PropertyTreeTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    std::shared_ptr<PropertyTree> root = Tree();
};

// ---- lookups and get-or-create

TEST_F(PropertyTreeTest, ALiteralKeyWinsOverThePath)
{
    // Sets up two answers for the same request: a value under the literal key "a/b", and another
    // one reached by going through "a" to "b". The sub-trees "t/u" repeat this for trees.
    auto a = root->AddPropertyTree("a", Tree());
    auto nested = a->AddProperty("b", "nested");
    auto literal = root->AddProperty("a/b", "literal");
    auto literalTree = root->AddPropertyTree("t/u", Tree());
    auto t = root->AddPropertyTree("t", Tree());
    t->AddPropertyTree("u", Tree());

    EXPECT_EQ(root->GetProperty("a/b"), literal);
    EXPECT_EQ(root->GetPropertyTree("t/u"), literalTree);
    // Removes the literal entry only. The same request then falls back to the path and finds the
    // nested value.
    root->RemoveProperty("a/b");
    EXPECT_EQ(root->GetProperty("a/b"), nested);
    EXPECT_TRUE(root->ContainsPropertyKey("a/b"));
    // The key "a/b" names a value, so the question about trees says no, while ContainsKey accepts
    // either kind.
    EXPECT_FALSE(root->ContainsPropertyTreeKey("a/b"));
    EXPECT_TRUE(root->ContainsKey("a"));
}

TEST_F(PropertyTreeTest, AnUnresolvedPathHeadWarnsOnceAndAMissingKeyIsSilent)
{
    root->AddPropertyTree("a", Tree());

    // Only a failure before the last segment warns. In "x/y" the head "x" is missing, and in
    // "a/b/c" the node "a" exists but has no "b". The requests "x" and "a/b" merely lack their
    // final key, so they return null silently.
    EXPECT_EQ(root->GetPropertyTree("x/y"), nullptr);
    EXPECT_EQ(root->GetPropertyTree("a/b/c"), nullptr);
    EXPECT_EQ(root->GetPropertyTree("x"), nullptr);
    EXPECT_EQ(root->GetPropertyTree("a/b"), nullptr);
    EXPECT_FALSE(root->ContainsPropertyTreeKey("x/y"));  // asking is not a failed request: no warning

    // The message quotes the part of the path that was left where the search stopped, so the
    // second one says "b/c" and not "a/b/c".
    const std::vector<std::string> expected = {"Requested path x/y cannot be resolved in property tree ",
                                               "Requested path b/c cannot be resolved in property tree "};
    EXPECT_EQ(engine.Log().Messages(LogType::Warning), expected);
}

TEST_F(PropertyTreeTest, GetPropertyWithDefaultCreatesTheChainOnce)
{
    // Creates the sub-trees "a" and "a/b" on the way and then the value "c" with the default text.
    auto created = root->GetProperty("a/b/c", "d");

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Value(), "d");
    EXPECT_TRUE(root->ContainsPropertyTreeKey("a"));
    EXPECT_TRUE(root->ContainsPropertyTreeKey("a/b"));
    EXPECT_EQ(root->GetProperty("a/b/c"), created);
    // The value exists by now, so the second default is ignored and the same object is returned.
    EXPECT_EQ(root->GetProperty("a/b/c", "other"), created);
    EXPECT_EQ(created->Value(), "d");
}

// The base fixture is already a testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GetPropertyThroughAValueTest : public PropertyTreeTest, public testing::WithParamInterface<bool> {};

TEST_P(GetPropertyThroughAValueTest, RefusesToCreateASubTreeOverAValue)
{
    const bool throwing = GetParam();
    // Selects the policy for this run: a refused request either raises an error, or logs it and
    // returns null.
    Halvern::Test::ThrowingScope scope(throwing);
    root->AddProperty("a", "1");
    // Both policies use this text; the reporting one only puts its prefix in front.
    const std::string message = "A property tree with the same key 'a' already exists in the property tree.";

    if (throwing) {
        try {
            static_cast<void>(root->GetProperty("a/b", "d"));
            FAIL() << "no error raised";
        } catch (const Halvern::ArgumentError& error) {
            EXPECT_EQ(error.what(), message);
        }
    } else {
        EXPECT_EQ(root->GetProperty("a/b", "d"), nullptr);
        EXPECT_TRUE(engine.Log().Contains(LogType::Error, "Exception has not been thrown! " + message));
    }
    // Under both policies the refusal leaves the value as it was and no half-built sub-tree
    // behind.
    EXPECT_EQ(root->GetProperty("a")->Value(), "1");
    EXPECT_TRUE(root->PropertyTrees().Empty());
}

INSTANTIATE_TEST_SUITE_P(Policy, GetPropertyThroughAValueTest, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Throwing" : "Reporting"); });

// ---- adds and removes

TEST_F(PropertyTreeTest, AddsRefuseAKeyInUseWithTheirOwnMessage)
{
    // With raising turned off, a refused add returns null and execution goes on, so three refusals
    // can be checked in one run.
    Halvern::Test::ThrowingScope scope(false);
    root->AddProperty("value", "1");
    root->AddPropertyTree("tree", Tree());
    int changes = 0;
    // Connected after the two successful adds, so the counter sees only what the refused ones
    // raise, which should be nothing.
    root->ObjectChanged.Connect([&] { ++changes; });

    // Values and sub-trees share one set of keys: a sub-tree blocks a value of the same name, a
    // value blocks a sub-tree, and a value blocks another value, even one passed in as a
    // ready-made property.
    EXPECT_EQ(root->AddProperty("tree", "2"), nullptr);
    EXPECT_EQ(root->AddPropertyTree("value", Tree()), nullptr);
    EXPECT_EQ(root->AddProperty("value", std::make_shared<Halvern::SmartProperty<std::string>>("3")), nullptr);

    const std::vector<std::string> expected = {
        "Exception has not been thrown! A property with the same key 'tree' already exists in the property tree. "
        "Consider using AddOrUpdateProperty method if you want different behaviour.",
        "Exception has not been thrown! A property tree with the same key 'value' already exists in the property "
        "tree.",
        "Exception has not been thrown! A property with the same key 'value' already exists in the property tree. "
        "Consider using AddOrUpdateProperty method if you want different behaviour."};
    EXPECT_EQ(engine.Log().Messages(LogType::Error), expected);
    EXPECT_EQ(root->GetProperty("value")->Value(), "1");
    EXPECT_EQ(changes, 0);
}

TEST_F(PropertyTreeTest, ATreeCannotBeAddedInsideItself)
{
    Halvern::Test::ThrowingScope scope(true);
    auto child = root->AddPropertyTree("child", Tree());
    auto grandChild = child->AddPropertyTree("grandChild", Tree());

    // The root is two levels above this node, so the check has to look deeper than the direct
    // parent. Without it, a recursive walk over the tree would never end.
    EXPECT_THROW(grandChild->AddPropertyTree("loop", root), Halvern::ArgumentError);
    EXPECT_THROW(root->AddPropertyTree("self", root), Halvern::ArgumentError);
    EXPECT_TRUE(grandChild->PropertyTrees().Empty());
    // The node now hangs below both "child" and the root itself.
    EXPECT_NO_THROW(root->AddPropertyTree("again", grandChild));  // shared elsewhere is fine, a cycle is not
}

TEST_F(PropertyTreeTest, AddOrUpdateSetsAnExistingValueThroughItsSetter)
{
    auto b = root->AddPropertyTree("a", Tree())->AddProperty("b", "1");
    std::vector<std::string> seen;
    b->ValueChanged.Connect([&](const std::string& value) { seen.push_back(value); });

    // Returning the same object shows that the value was set in place. A replacement would have
    // cut off the listener connected above, which expects to hear "2".
    EXPECT_EQ(root->AddOrUpdateProperty("a/b", "2"), b);
    // No such key exists, so the call falls back to adding one.
    auto added = root->AddOrUpdateProperty("c", "3");

    EXPECT_EQ(seen, std::vector<std::string>{"2"});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(root->GetProperty("c"), added);
}

TEST_F(PropertyTreeTest, ManyChildrenKeepTheirOrderThroughRemovalsAndReadds)
{
    int changes = 0;
    root->ObjectChanged.Connect([&] { ++changes; });
    for (int i = 0; i < 100; ++i)
        root->AddProperty("k" + std::to_string(i), std::to_string(i));
    // Removes the 50 even keys, which leaves gaps spread over the whole list.
    for (int i = 0; i < 100; i += 2)
        EXPECT_TRUE(root->RemoveProperty("k" + std::to_string(i)));
    // Of these ten keys the five even ones are already gone, so only 91, 93, 95, 97 and 99 are
    // really removed here.
    for (int i = 90; i < 100; ++i)  // most of the rest too, so holes outnumber live entries
        root->RemoveProperty("k" + std::to_string(i));
    EXPECT_FALSE(root->RemoveProperty("k0"));
    // A key that is added again goes to the end and does not return to its former first place.
    root->AddProperty("k0", "again");

    std::vector<std::string> expected;
    for (int i = 1; i < 90; i += 2)
        expected.push_back("k" + std::to_string(i));
    expected.push_back("k0");
    EXPECT_EQ(root->PropertyKeys(), expected);
    EXPECT_EQ(root->GetProperty("k51")->Value(), "51");
    EXPECT_EQ(root->GetProperty("k0")->Value(), "again");
    EXPECT_EQ(root->GetProperty("k50"), nullptr);
    // 100 adds, 50 even removals, 5 odd removals and 1 re-add make 156. Removing a key that is not
    // there raises no event.
    EXPECT_EQ(changes, 100 + 50 + 5 + 1);
}

// ---- merge

TEST_F(PropertyTreeTest, AnEqualValueRaisesNoValueEvent)
{
    auto a = root->AddProperty("a", "1");
    int events = 0;
    // Listens to the three value events of the property, so that a stray one from an unchanged
    // text cannot pass unnoticed.
    a->ValueChanged.Connect([&](const std::string&) { ++events; });
    a->ValueChangedFrom.Connect([&](const std::string&, const std::string&) { ++events; });
    a->SmartPropertyValueChanged.Connect([&](Halvern::ISmartProperty&) { ++events; });

    PropertyTree patch;
    patch.AddProperty("a", "1");
    root->Update(patch);

    EXPECT_EQ(events, 0);
    // The tree keeps its own property and does not take over the equal one from the patch.
    EXPECT_EQ(root->GetProperty("a"), a);
}

TEST_F(PropertyTreeTest, ChangedValuesNotifyInOrderOnceTheWholeNodeIsMerged)
{
    auto a = root->AddProperty("a", "1");
    auto b = root->AddProperty("b", "2");
    std::vector<std::string> seen;
    for (const auto& property : {a, b}) {
        // The name and the raw pointer are captured by value because they end with each pass of
        // the loop, while the handlers run later, during Update. The locals captured by reference
        // are still alive then.
        const auto* raw = property.get();
        const std::string name = raw == a.get() ? "a" : "b";
        // Each handler also reads the other value: it must already hold the patched text.
        property->ValueChanged.Connect([&, name](const std::string& value) {
            seen.push_back(name + " changed " + value + " (a=" + a->Value() + " b=" + b->Value() + ")");
        });
        property->ValueChangedFrom.Connect([&, name](const std::string& value, const std::string& previous) {
            seen.push_back(name + " from " + previous + " to " + value);
        });
        property->SmartPropertyValueChanged.Connect([&, name, raw](Halvern::ISmartProperty& changed) {
            seen.push_back(name + (&changed == raw ? " itself" : " another"));
        });
    }
    root->ObjectChanged.Connect([&] { seen.push_back("node"); });

    PropertyTree patch;
    patch.AddProperty("a", "10");
    patch.AddProperty("b", "20");
    root->Update(patch);

    // The first entry already shows b=20, so both texts are written before the first handler runs.
    // Each property then raises its three events in a fixed order, first "a" and then "b", and the
    // node's ObjectChanged comes last.
    const std::vector<std::string> expected = {
        "a changed 10 (a=10 b=20)", "a from 1 to 10", "a itself", "b changed 20 (a=10 b=20)",
        "b from 2 to 20",           "b itself",       "node"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(root->GetProperty("a"), a);  // updated in place: holders keep following the same object
}

TEST_F(PropertyTreeTest, ASubTreeRaisesObjectChangedBeforeItsParent)
{
    auto child = root->AddPropertyTree("child", Tree());
    child->AddProperty("x", "1");
    std::vector<std::string> order;
    root->ObjectChanged.Connect([&] { order.push_back("root"); });
    child->ObjectChanged.Connect([&] { order.push_back("child"); });

    PropertyTree patch;
    // The sub-tree exists on both sides, so it is merged key by key: "x" changes in place and "y"
    // is new.
    auto patchChild = patch.AddPropertyTree("child", Tree());
    patchChild->AddProperty("x", "2");
    patchChild->AddProperty("y", "3");
    root->Update(patch);

    // One entry per node: the changed "x" and the added "y" together raise a single event on the
    // child, and the root follows once its child is finished.
    EXPECT_EQ(order, (std::vector<std::string>{"child", "root"}));
    EXPECT_EQ(child->GetProperty("x")->Value(), "2");
    EXPECT_EQ(child->GetProperty("y"), patchChild->GetProperty("y"));  // the patch's own object joins the tree
}

TEST_F(PropertyTreeTest, APatchSubTreeReplacesAValueAndJoinsTheTree)
{
    root->AddProperty("a", "1");
    PropertyTree patch;
    // The root holds a plain value under this key, so there is nothing to merge with and the
    // patch's sub-tree takes its place.
    auto patchA = patch.AddPropertyTree("a", Tree());
    patchA->AddProperty("x", "2");

    root->Update(patch);

    EXPECT_EQ(root->GetProperty("a"), nullptr);
    // It is the same object and not a copy, so the patch and the root share this node after the
    // update.
    EXPECT_EQ(root->GetPropertyTree("a"), patchA);
    EXPECT_EQ(root->GetProperty("a/x")->Value(), "2");
}

// One patch text that is put over an existing sub-tree, and whether the sub-tree gives way to it.
struct ReplaceTreeCase {
    const char* name;
    const char* text;
    bool replaced;
};

class PatchValueOverTreeTest : public PropertyTreeTest, public testing::WithParamInterface<ReplaceTreeCase> {};

TEST_P(PatchValueOverTreeTest, OnlyTheTextNullReplacesASubTree)
{
    auto tree = root->AddPropertyTree("a", Tree());
    PropertyTree patch;
    // Kept so that a replacement can be recognised as the patch's own property object.
    auto value = patch.AddProperty("a", GetParam().text);
    patch.AddProperty("b", "applied");  // the rest of the patch applies either way

    root->Update(patch);

    EXPECT_EQ(root->GetProperty("b")->Value(), "applied");
    if (GetParam().replaced) {
        EXPECT_EQ(root->GetPropertyTree("a"), nullptr);
        EXPECT_EQ(root->GetProperty("a"), value);
        EXPECT_EQ(engine.Log().Count(LogType::Warning), 0u);
    } else {
        EXPECT_EQ(root->GetPropertyTree("a"), tree);
        EXPECT_EQ(root->GetProperty("a"), nullptr);
        // A refused change keeps the sub-tree and leaves one warning; it does not go through the
        // exception policy.
        EXPECT_EQ(engine.Log().Messages(LogType::Warning),
                  std::vector<std::string>{
                      "The change from PropertyTree to Property is not supported for values other than 'null'!"});
    }
}

// The comparison is exact and case-sensitive, so "NULL" is treated like any other text and
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, PatchValueOverTreeTest,
                         testing::Values(ReplaceTreeCase{"Null", "null", true},
                                         ReplaceTreeCase{"UpperCaseNull", "NULL", false},
                                         ReplaceTreeCase{"Empty", "", false}, ReplaceTreeCase{"Text", "x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTreeTest, APatchWithAPathKeyUpdatesTheValueAtThePath)
{
    auto b = root->AddPropertyTree("a", Tree())->AddProperty("b", "1");
    PropertyTree patch;
    // The slash is part of one literal key in the patch. The root has no such literal key, so the
    // merge follows it as a path to the existing value.
    patch.AddProperty("a/b", "2");

    root->Update(patch);

    EXPECT_EQ(b->Value(), "2");
    // The root gained no value of its own, so the patch key was not also added literally.
    EXPECT_EQ(root->Properties().Size(), 0u);
}

// ---- trees made by the parser

using Halvern::Serialization::Json::JsonParser;

// Make every node of the tree hold its lists, as any use of the child lists does.
void ExpandAll(const PropertyTree& tree)
{
    // The result is thrown away on purpose: asking for the list is what expands the node, and the
    // recursion repeats this for the nodes below.
    static_cast<void>(tree.Properties());
    for (const auto& [key, child] : tree.PropertyTrees())
        ExpandAll(*child);
}

// A text to parse and a patch for it. No expected output is listed, because the expanded tree
// serves as the reference.
struct ParsedCase {
    const char* name;
    const char* text;
    const char* patch;
};

// A parsed node keeps its children compact until they are needed; every answer must be the same as after that.
class ParsedTreeTest : public PropertyTreeTest, public testing::WithParamInterface<ParsedCase> {
protected:
    // The same text is parsed twice, so that expanding one tree cannot affect the other.
    std::shared_ptr<PropertyTree> parsed = JsonParser::ParseJsonToPropertyTree(GetParam().text);
    std::shared_ptr<PropertyTree> expanded = JsonParser::ParseJsonToPropertyTree(GetParam().text);

    // Sub-tree lookups first: they leave the nodes on the way compact, while a value lookup expands them.
    static std::string Answers(const PropertyTree& tree)
    {
        // One list serves all cases, so many paths are absent in any given tree; the missing ones
        // have to match as well. Array elements are addressed by their position, so "list/1/a" is
        // the key "a" in the second element.
        static constexpr const char* kPaths[] = {
            "a", "a/b", "a/b/c", "list", "list/0", "list/1", "list/1/a", "list/2/0", "k",         "0",
            "1", "2",   "3",     "f3",   "f30",    "t9",     "t9/x",     "t12/x",    "missing/x", "a/missing"};
        std::string answers;
        for (const char* path : kPaths)
            answers += std::string(path) + (tree.ContainsPropertyTreeKey(path) ? " tree;" : ";");
        // A missing value is written as "-", which keeps it apart from a value whose text is
        // empty.
        for (const char* path : kPaths) {
            const auto value = tree.GetProperty(path);
            answers +=
                std::string(path) + "=" + (value ? value->Value() : "-") + (tree.ContainsKey(path) ? " key;" : ";");
        }
        return answers;
    }
};

TEST_P(ParsedTreeTest, AnswersAsTheExpandedTreeBeforeAndAfterAPatch)
{
    // Only the reference tree is expanded here; the other one has to answer from its compact form
    // first.
    ExpandAll(*expanded);
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*parsed), JsonParser::GetJsonFromPropertyTree(*expanded));
    EXPECT_EQ(Answers(*parsed), Answers(*expanded));
    EXPECT_EQ(parsed->PropertyKeys(), expanded->PropertyKeys());
    EXPECT_EQ(parsed->PropertyTreeKeys(), expanded->PropertyTreeKeys());

    // A patch merged into a node still as parsed, from a patch still as parsed.
    auto fresh = JsonParser::ParseJsonToPropertyTree(GetParam().text);
    // The tree "parsed" has been expanded by the questions above, so the merge needs a newly
    // parsed one. Counting the events on both roots catches a compact merge that has the right
    // result but notifies too often or too rarely.
    int freshChanges = 0;
    int expandedChanges = 0;
    fresh->ObjectChanged.Connect([&] { ++freshChanges; });
    expanded->ObjectChanged.Connect([&] { ++expandedChanges; });
    // The patch is a temporary that is gone after this statement, so the comparisons below also
    // cover that whatever the tree took from it stays valid.
    fresh->Update(*JsonParser::ParseJsonToPropertyTree(GetParam().patch));
    auto patch = JsonParser::ParseJsonToPropertyTree(GetParam().patch);
    // On the reference side the patch is expanded as well, so neither input of that merge is
    // compact.
    ExpandAll(*patch);
    expanded->Update(*patch);
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*fresh), JsonParser::GetJsonFromPropertyTree(*expanded));
    EXPECT_EQ(Answers(*fresh), Answers(*expanded));
    EXPECT_EQ(freshChanges, expandedChanges);
}

std::string ManyChildren()
{
    // The outer object is left open here, which is why each later piece starts with a comma and
    // the closing brace comes at the very end. The pass for 9, for example, adds "f9":9 and
    // "t9":{"x":9}. With "a" this makes 81 children, values and sub-trees in turn.
    std::string text = R"({"a":{"b":{"c":"deep"}})";
    for (int i = 0; i < 40; ++i)
        text += ",\"f" + std::to_string(i) + "\":" + std::to_string(i) + ",\"t" + std::to_string(i) +
                "\":{\"x\":" + std::to_string(i) + "}";
    return text + "}";
}

// Lives at namespace scope because a ParsedCase stores only the character pointer, which would
// dangle if the string were a temporary.
const std::string kManyChildren = ManyChildren();

// Twenty elements, a nested array, then a "key": value that turns the keys of the array into texts, the key of
// element 3 among them, which it then replaces.
std::string KeyAfterManyElements()
{
    // The loop ends with "19,", so the nested [1] becomes element 20, which the patch of this case
    // addresses as "20".
    std::string text = "[";
    for (int i = 0; i < 20; ++i)
        text += std::to_string(i) + ",";
    return text + R"([1] "3":"x"])";
}

const std::string kKeyAfterManyElements = KeyAfterManyElements();

// Apart from regular texts, the table has input that breaks JSON rules but is still parsed:
// repeated keys, a bracket closed by the wrong kind, and a key inside an array. The patches change
// values, reach into array elements by position, add new keys and, through the text "null",
// replace a sub-tree with a value. In the "Array" case the key "3" merges into [6], while "9" adds
// an entry that was not there.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsedTreeTest,
    testing::Values(ParsedCase{"Nested", R"({"a":{"b":{"c":"1"}},"list":[1,{"a":"2"},[3]],"k":null})",
                               R"({"a":{"b":{"c":"9","d":"new"}},"list":{"0":"7"},"k":"x"})"},
                    ParsedCase{"Array", R"([5,{"a":1},"x",[6],true])", R"({"0":"50","3":{"0":"60"},"9":"new"})"},
                    ParsedCase{"ManyChildren", kManyChildren.c_str(), R"({"t9":{"x":"90"},"f30":"300","t12":"null"})"},
                    ParsedCase{"RepeatedKeys", R"({"a":1,"a":{"b":{"c":2}},"k":3,"k":4})", R"({"a":{"b":"null"}})"},
                    ParsedCase{"ArrayClosedAsObject", "[1,2}", R"({"1":"20"})"},
                    ParsedCase{"ObjectClosedAsArray", R"({"a":1,"b":[2]])", R"({"a":"10"})"},
                    ParsedCase{"KeyInsideArray", R"([[1] "k":2])", R"({"k":"3","0":{"0":"4"}})"},
                    ParsedCase{"KeyInsideLongArray", kKeyAfterManyElements.c_str(),
                               R"({"k":"30","20":{"0":"40"},"1":"10"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTreeTest, AParsedValueIsOneObjectThatFollowsItsPatches)
{
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a":{"b":"1"},"list":[1,2]})");
    // Both values are looked up before the patch, so that the test holds the objects that have to
    // survive it.
    const auto b = tree->GetProperty("a/b");
    const auto second = tree->GetProperty("list/1");
    std::vector<std::string> seen;
    b->ValueChanged.Connect([&](const std::string& value) { seen.push_back(value); });

    // The patch addresses the second array element through an object with the key "1"; the array
    // is merged by key and not replaced as a whole.
    tree->Update(*JsonParser::ParseJsonToPropertyTree(R"({"a":{"b":"2"},"list":{"1":"3"}})"));

    EXPECT_EQ(tree->GetProperty("a/b"), b);
    EXPECT_EQ(tree->GetProperty("list/1"), second);
    EXPECT_EQ(second->Value(), "3");
    // One change, one event. The other property has no listener, so only its text is checked.
    EXPECT_EQ(seen, (std::vector<std::string>{"2"}));
}

TEST_F(PropertyTreeTest, AChildOfAParsedTreeOutlivesItsDocument)
{
    // Declared outside the inner block, which destroys the root while these two pointers live on.
    std::shared_ptr<PropertyTree> child;
    PropertyTree::PropertyPtr value;
    {
        auto tree = JsonParser::ParseJsonToPropertyTree(R"({"keep":{"x":"kept","list":["a","b"]},"drop":[1,2,3]})");
        // The sub-tree lookup leaves this node compact, so it still needs the parsed text after
        // the root is gone. The value lookup on the next line expands its node instead, so both
        // forms are covered.
        child = tree->GetPropertyTree("keep");
        value = tree->GetProperty("drop/2");
    }
    // The inner list is still written as an array, so the node has kept its shape as well as its
    // texts.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*child), R"({"x":"kept","list":["a","b"]})");
    EXPECT_EQ(child->GetProperty("list/1")->Value(), "b");
    EXPECT_EQ(value->Value(), "3");
}

}  // namespace
