/*
 * Describes the shared test nodes and records to the reflection layer, so that the configuration
 * tests can create them by type and reach their fields by name. One call registers the JSON test
 * types and then adds all types of this module in a single callback. C++ has no field lists of its
 * own, so a member is known to reflection only through its Field or NonPublicField line: one added
 * in the header needs a line here too, unless it is meant to stay unregistered like
 * TestNode::calls.
 */
#include "tests/framework/core/config/ConfigTestTypes.h"

#include "framework/core/reflection/GenericObjectAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeToJsonAsStringAttribute.h"

namespace ConfigTests {

using Halvern::GenericObjectAttribute;
using Halvern::TypeRegistrar;
using Halvern::Config::ConfigNode;
using Halvern::Config::IContainerUpdateWatcher;
using Halvern::Config::IPropertyTreeUpdateWatcher;
using Halvern::Config::JsonConfigNode;
using Halvern::Config::SerializedConfigNode;

void RegisterTestTypes()
{
    // Goes first because nodes below have fields of types from the JSON tests, such as IShape,
    // Suit and Chain.
    JsonTests::RegisterTestTypes();
    Halvern::Utility::ReflectionUtility::RegisterModule(kModule, [](TypeRegistrar& types) {
        types.Add<Part>("Halvern.Tests.Config.Part").Field("label", &Part::label).Field("weight", &Part::weight);
        types.Add<Inner>("Halvern.Tests.Config.Inner")
            .ValueType()
            .Field("level", &Inner::level)
            .Field("note", &Inner::note);
        types.Add<TestNode>("Halvern.Tests.Config.TestNode")
            .Base<ConfigNode>()
            .Field("count", &TestNode::count)
            .Field("name", &TestNode::name)
            .Field("inner", &TestNode::inner)
            .Field("part", &TestNode::part)
            .Field("numbers", &TestNode::numbers)
            .Field("parts", &TestNode::parts)
            .Field("fixed", &TestNode::fixed)
            .Field("weights", &TestNode::weights)
            .Field("tagsBySuit", &TestNode::tagsBySuit)
            .Field("shape", &TestNode::shape)
            .Field("shapes", &TestNode::shapes)
            .Field("chain", &TestNode::chain)
            .NonPublicField("hiddenCount", &TestNode::hiddenCount);
        types.Add<OtherNode>("Halvern.Tests.Config.OtherNode").Base<ConfigNode>().Field("value", &OtherNode::value);
        types.Add<FrozenNode>("Halvern.Tests.Config.FrozenNode").Base<ConfigNode>().Field("value", &FrozenNode::value);
        types.Add<TestJsonNode>("Halvern.Tests.Config.TestJsonNode")
            .Base<JsonConfigNode>()
            .Field("level", &TestJsonNode::level);
        // There is no Base<ConfigNode>() line, so a search for the types inheriting ConfigNode
        // does not return this one.
        types.Add<WatchingNode>("Halvern.Tests.Config.WatchingNode")
            .Interface<IContainerUpdateWatcher>()
            .Interface<IPropertyTreeUpdateWatcher>();
        // The order of these lines is the order of the keys in the JSON text that the
        // SerializedConfigNode tests compare, so moving a line breaks those checks.
        types.Add<GenericNode>("Halvern.Tests.Config.GenericNode")
            .Base<SerializedConfigNode>()
            .Field("shape", &GenericNode::shape, GenericObjectAttribute())
            .Field("numbers", &GenericNode::numbers, GenericObjectAttribute())
            .Field("suit", &GenericNode::suit, GenericObjectAttribute(),
                   Halvern::Serialization::Json::SerializeToJsonAsStringAttribute())
            .Field("letter", &GenericNode::letter, GenericObjectAttribute())
            .Field("plain", &GenericNode::plain)
            .Field("missing", &GenericNode::missing);
    });
}

}  // namespace ConfigTests
