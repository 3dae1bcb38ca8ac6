/*
 * Describes the test records to the reflection registry, so that the JSON tests can map them by
 * name, and gives one record its hand-written tree form. A single call registers the core types
 * and then the test module, whose callback receives a registrar and adds a type per chained
 * statement. Names, bases, interfaces and attributes are stated here and not taken from the C++
 * declarations, so a member added to a class also needs an entry here to take part. Tests make
 * this call before they touch a registered type.
 */
#include "tests/framework/core/json/JsonTestTypes.h"

#include "framework/core/CoreTypes.h"
#include "framework/core/json/Json.h"
#include "framework/core/reflection/DontSerializeToConfigAttribute.h"
#include "framework/core/reflection/DontSerializeToJsonAttribute.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/GenericObjectAttribute.h"
#include "framework/core/reflection/NonSerializedAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeFieldAttribute.h"
#include "framework/core/reflection/SerializeToJsonAsAttribute.h"
#include "framework/core/reflection/SerializeToJsonAsStringAttribute.h"
#include "framework/core/reflection/SerializeToJsonAttribute.h"

namespace JsonTests {

using Halvern::TypeRegistrar;
using Halvern::Serialization::Json::DontSerializeToJsonAttribute;
using Halvern::Serialization::Json::ICustomJsonSerialization;
using Halvern::Serialization::Json::SerializeToJsonAsAttribute;
using Halvern::Serialization::Json::SerializeToJsonAsStringAttribute;
using Halvern::Serialization::Json::SerializeToJsonAttribute;

// Builds a new tree on each call, so the caller may change it without touching this object. The
// key is "v" while the registered field is called "value", which lets the text show which way was
// taken: a value of x gives {"v":"x"} here.
std::shared_ptr<Halvern::PropertyTree> SelfWritten::Serialize() const
{
    auto tree = std::make_shared<Halvern::PropertyTree>();
    tree->AddProperty("v", value);
    return tree;
}

void SelfWritten::Deserialize(const Halvern::PropertyTree& propertyTree)
{
    // Without a "v" property the old value stays, so reading an empty tree into an object that
    // holds x leaves x.
    if (auto v = propertyTree.GetProperty("v")) value = v->Value();
}

// Tests that need the types call this themselves, so they can run alone or in any order.
void RegisterTestTypes()
{
    Halvern::RegisterCoreTypes();
    // The module name is also written out as a literal in the former name given to Square below,
    // so changing kModule alone would leave that string behind.
    Halvern::Utility::ReflectionUtility::RegisterModule(kModule, [](TypeRegistrar& types) {
        // Has no by-name attribute on the type, so the choice falls to the field: in Everything,
        // suit has none and suitByName carries one. The values start at 1, so a zero matches no
        // enumerator.
        types.Add<Suit>("Halvern.Tests.Json.Suit")
            .Enumerator("Hearts", Suit::Hearts)
            .Enumerator("Spades", Suit::Spades);
        // Here the attribute sits on the type, so the field rank in Everything needs none of its
        // own.
        types.Add<Rank>("Halvern.Tests.Json.Rank")
            .Attribute(SerializeToJsonAsStringAttribute())
            .Enumerator("Low", Rank::Low)
            .Enumerator("High", Rank::High);
        // Registered without fields, as the common interface that Circle and Square name. Ring
        // gets it through its base.
        types.Add<IShape>("Halvern.Tests.Json.IShape");
        types.Add<Circle>("Halvern.Tests.Json.Circle").Interface<IShape>().Field("radius", &Circle::radius);
        // Lists just its own field; radius is found through Base, and repeating it here would
        // register it twice.
        types.Add<Ring>("Halvern.Tests.Json.Ring").Base<Circle>().Field("inner", &Ring::inner);
        types.Add<Square>("Halvern.Tests.Json.Square")
            .Interface<IShape>()
            .Attribute(Halvern::FormerlyKnownAsAttribute("Halvern.Tests.Json.OldSquare, json_tests"))
            .Field("side", &Square::side);
        // Names no IShape interface, which makes it a known type that doesn't fit a field declared
        // as a shape.
        types.Add<Unrelated>("Halvern.Tests.Json.Unrelated").Field("secret", &Unrelated::secret);
        // The order of the Field calls shows in the output: the tests expect a before b.
        types.Add<Sample>("Halvern.Tests.Json.Sample").Field("a", &Sample::a).Field("b", &Sample::b);
        types.Add<BaseRecord>("Halvern.Tests.Json.BaseRecord").Field("baseValue", &BaseRecord::baseValue);
        types.Add<DerivedRecord>("Halvern.Tests.Json.DerivedRecord")
            .Base<BaseRecord>()
            .Field("derivedValue", &DerivedRecord::derivedValue);
        types.Add<Point>("Halvern.Tests.Json.Point").ValueType().Field("x", &Point::x).Field("y", &Point::y);
        // Attributes after a member pointer apply to that field alone. The callback interface has
        // to be named here as well as in the C++ base list, and the counter deserializedCalls is
        // left out on purpose of the mapping, so it never appears among the registered fields.
        types.Add<Everything>("Halvern.Tests.Json.Everything")
            .Interface<Halvern::Serialization::Json::IDeserializationCallback>()
            .Field("flag", &Everything::flag)
            .Field("tiny", &Everything::tiny)
            .Field("unsignedShort", &Everything::unsignedShort)
            .Field("number", &Everything::number)
            .Field("huge", &Everything::huge)
            .Field("single", &Everything::single)
            .Field("real", &Everything::real)
            .Field("letter", &Everything::letter)
            .Field("text", &Everything::text)
            .Field("when", &Everything::when)
            .Field("span", &Everything::span)
            .Field("suit", &Everything::suit)
            .Field("suitByName", &Everything::suitByName, SerializeToJsonAsStringAttribute())
            .Field("rank", &Everything::rank)
            .Field("quoted", &Everything::quoted, SerializeToJsonAsStringAttribute())
            .Field("maybe", &Everything::maybe)
            .Field("point", &Everything::point)
            .Field("sample", &Everything::sample)
            .Field("shape", &Everything::shape)
            .Field("circle", &Everything::circle)
            .Field("numbers", &Everything::numbers)
            .Field("samples", &Everything::samples)
            .Field("shapes", &Everything::shapes)
            .Field("points", &Everything::points)
            .Field("fixed", &Everything::fixed)
            .Field("counts", &Everything::counts)
            .Field("bySuit", &Everything::bySuit)
            .Field("byNumber", &Everything::byNumber)
            .Field("shapesByName", &Everything::shapesByName)
            .Field("grid", &Everything::grid)
            .Field("anything", &Everything::anything)
            .Field("tree", &Everything::tree)
            .Field("renamedKey", &Everything::renamedKey, SerializeToJsonAsAttribute("rk"))
            .Field("notWritten", &Everything::notWritten, DontSerializeToJsonAttribute());
        // A cycle made through next also keeps its own shared_ptr counts above zero, so a test
        // that builds one must reset a link to free the objects.
        types.Add<Chain>("Halvern.Tests.Json.Chain").Field("next", &Chain::next);
        types.Add<SelfWritten>("Halvern.Tests.Json.SelfWritten")
            .Interface<ICustomJsonSerialization>()
            .Field("value", &SelfWritten::value);
        types.Add<Empty>("Halvern.Tests.Json.Empty");
        types.Add<GenericHolder>("Halvern.Tests.Json.GenericHolder")
            .Field("data", &GenericHolder::data, Halvern::GenericObjectAttribute());
        // Whether a field counts as non-public is settled by NonPublicField and not by C++ access,
        // since the class declares hidden right beside plain. JsonUtilityTest.cpp compares names
        // in this order, so moving an entry breaks its expected lists.
        types.Add<Marked>("Halvern.Tests.Json.Marked")
            .Field("plain", &Marked::plain)
            .Field("dontSerialize", &Marked::dontSerialize, DontSerializeToJsonAttribute())
            .Field("nonSerialized", &Marked::nonSerialized, Halvern::NonSerializedAttribute())
            .Field("nonSerializedButJson", &Marked::nonSerializedButJson, Halvern::NonSerializedAttribute(),
                   SerializeToJsonAttribute())
            .NonPublicField("hidden", &Marked::hidden)
            .NonPublicField("hiddenSerializeField", &Marked::hiddenSerializeField, Halvern::SerializeFieldAttribute())
            .NonPublicField("hiddenSerializeToJson", &Marked::hiddenSerializeToJson, SerializeToJsonAttribute())
            .NonPublicField("hiddenFieldButDont", &Marked::hiddenFieldButDont, Halvern::SerializeFieldAttribute(),
                            DontSerializeToJsonAttribute())
            .Field("configOnly", &Marked::configOnly, Halvern::Config::DontSerializeToConfigAttribute())
            .Field("constant", &Marked::constant);
        // The map itself needs only Point's operator<, so this compiles and registers like any
        // other record.
        types.Add<BadKeys>("Halvern.Tests.Json.BadKeys").Field("byPoint", &BadKeys::byPoint);
    });
}

}  // namespace JsonTests
