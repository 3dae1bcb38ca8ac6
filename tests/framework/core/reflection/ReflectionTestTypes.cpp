/*
 * Registers the types that the reflection tests look up by name. One module holds nearly all of
 * them, and two small ones exist so that a full name occurs twice. Types that act as a base, an
 * interface or a generic argument are added before the types that name them. The names given here
 * are what lookups see, so renaming one breaks the tests that ask for it even though the code
 * still compiles.
 */
#include "tests/framework/core/reflection/ReflectionTestTypes.h"

#include "framework/core/CoreTypes.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeToJsonAsAttribute.h"

namespace ReflectionTests {

using Halvern::FormerlyKnownAsAttribute;
using Halvern::TypeOf;
using Halvern::TypeRegistrar;
using Halvern::Utility::ReflectionUtility;

// The test fixture calls this before each of its tests, so calling it again must do no harm.
void RegisterTestTypes()
{
    Halvern::RegisterCoreTypes();  // the PropertyTree field needs halvern_core
    ReflectionUtility::RegisterModule(kModule, [](TypeRegistrar& types) {
        types.Add<Color>("Halvern.Tests.Reflection.Color")
            .Enumerator("Red", Color::Red)
            .Enumerator("Green", Color::Green)
            .Enumerator("Blue", Color::Blue);
        types.Add<IShape>("Halvern.Tests.Reflection.IShape");
        // Circle below names only IRound, so it counts as an IShape through this link. Without it,
        // storing a Circle in a field of type IShape would be refused.
        types.Add<IRound>("Halvern.Tests.Reflection.IRound").Interface<IShape>();
        // ValueType gives Point value semantics: a field of this type is read as a copy and
        // refuses null, unlike the reference types around it.
        types.Add<Point>("Halvern.Tests.Reflection.Point").ValueType().Field("x", &Point::x).Field("y", &Point::y);
        // The field hidden can still be found by name, but it reports that it is not public.
        types.Add<Base>("Halvern.Tests.Reflection.Base")
            .Field("baseName", &Base::baseName)
            .NonPublicField("hidden", &Base::hidden);
        types.Add<Derived>("Halvern.Tests.Reflection.Derived")
            .Base<Base>()
            .Field("derivedValue", &Derived::derivedValue);
        types.Add<Circle>("Halvern.Tests.Reflection.Circle")
            .Base<Base>()
            .Interface<IRound>()
            .Field("radius", &Circle::radius);
        types.Add<AbstractShape>("Halvern.Tests.Reflection.AbstractShape").Interface<IShape>();
        // Gets IShape through its base class, while Circle gets it through another interface.
        types.Add<Square>("Halvern.Tests.Reflection.Square").Base<AbstractShape>();
        types.Add<Unrelated>("Halvern.Tests.Reflection.Unrelated");
        // Carries two earlier names, one qualified with a module after the comma and one bare, so
        // both spellings are covered.
        types.Add<Renamed>("Halvern.Tests.Reflection.Renamed")
            .Attribute(FormerlyKnownAsAttribute("Halvern.Tests.OldName, reflection_tests"))
            .Attribute(FormerlyKnownAsAttribute("Halvern.Tests.OlderName"))
            .Field("id", &Renamed::id);

        // The `1 states that the generic type takes one argument. The definition itself has no C++
        // type behind it; the Box instances below are attached to it together with their argument
        // types.
        const Halvern::TypeInfo& box = types.GenericDefinition("Halvern.Tests.Reflection.Box`1");
        // The former name is given to the definition and not to one particular Box, as it replaces
        // the generic name alone and says nothing about arguments.
        ReflectionUtility::AddFormerTypeName(box, "Halvern.Tests.OldBox, reflection_tests");
        types.Add<Box<std::int32_t>>(box, {&TypeOf<std::int32_t>()}).Field("content", &Box<std::int32_t>::content);
        // The argument is listed as Renamed although the C++ argument is a shared pointer, because
        // TypeOf describes a reference by the type it points to.
        types.Add<Box<std::shared_ptr<Renamed>>>(box, {&TypeOf<Renamed>()})
            .Field("content", &Box<std::shared_ptr<Renamed>>::content);
        // A type that is not generic itself but has a closed generic type as its base.
        types.Add<IntBox>("Halvern.Tests.Reflection.IntBox").Base<Box<std::int32_t>>();
        // The kind is passed because the definition is an interface, and Provider below names one
        // of its instances as such.
        const Halvern::TypeInfo& provider =
            types.GenericDefinition("Halvern.Tests.Reflection.IProvider`1", Halvern::TypeKind::Interface);
        types.Add<IProvider<std::int32_t>>(provider, {&TypeOf<std::int32_t>()});
        types.Add<Provider>("Halvern.Tests.Reflection.Provider").Interface<IProvider<std::int32_t>>();

        // Here the type as a whole is non-public, in contrast to Base, where that applies to a
        // single field.
        types.Add<Hidden>("Halvern.Tests.Reflection.Hidden").ValueType().NonPublic();
        types.Add<Fragile>("Halvern.Tests.Reflection.Fragile").ValueType();

        // Offers the members the field tests work on, from plain numbers to nested containers. A
        // member missing from this list cannot be found by name, so the fixture's FieldOf would
        // throw for it. The last two entries are static and are found through GetStaticField, not
        // GetField.
        types.Add<Holder>("Halvern.Tests.Reflection.Holder")
            .Field("flag", &Holder::flag)
            .Field("tiny", &Holder::tiny)
            .Field("byte", &Holder::byte)
            .Field("shortNumber", &Holder::shortNumber)
            .Field("unsignedShort", &Holder::unsignedShort)
            .Field("number", &Holder::number, Halvern::Serialization::Json::SerializeToJsonAsAttribute("n"))
            .Field("unsignedNumber", &Holder::unsignedNumber)
            .Field("big", &Holder::big)
            .Field("huge", &Holder::huge)
            .Field("single", &Holder::single)
            .Field("real", &Holder::real)
            .Field("letter", &Holder::letter)
            .Field("text", &Holder::text)
            .Field("when", &Holder::when)
            .Field("span", &Holder::span)
            .Field("color", &Holder::color)
            .Field("maybe", &Holder::maybe)
            .Field("point", &Holder::point)
            .Field("base", &Holder::base)
            .Field("shape", &Holder::shape)
            .Field("numbers", &Holder::numbers)
            .Field("switches", &Holder::switches)
            .Field("bases", &Holder::bases)
            .Field("points", &Holder::points)
            .Field("fixed", &Holder::fixed)
            .Field("corners", &Holder::corners)
            .Field("counts", &Holder::counts)
            .Field("tagsByColor", &Holder::tagsByColor)
            .Field("pointsByName", &Holder::pointsByName)
            .Field("renamedList", &Holder::renamedList)
            .Field("renamedArray", &Holder::renamedArray)
            .Field("anything", &Holder::anything)
            .Field("tree", &Holder::tree)
            .Field("grid", &Holder::grid)
            .Field("maybeColor", &Holder::maybeColor)
            .Field("anyRecord", &Holder::anyRecord)
            .Field("constant", &Holder::constant)
            .StaticField("HashValue", &Holder::HashValue)
            .StaticField("kVersion", &Holder::kVersion);
        // Has nothing but static constants. The second is published as "Variant" without the
        // prefix of its C++ name.
        types.Add<GeneratedHash>("Halvern.Tests.Reflection.GeneratedHash")
            .StaticField("HashValue", &GeneratedHash::HashValue)
            .StaticField("Variant", &GeneratedHash::kVariant);
    });
    // One full name in two modules: the first registered answers to the full name alone.
    ReflectionUtility::RegisterModule("reflection_twins_a",
                                      [](TypeRegistrar& types) { types.Add<TwinA>("Halvern.Tests.Reflection.Twin"); });
    // Must stay after the registration of reflection_twins_a: the order of the two calls decides
    // that the bare name means TwinA, and swapping them would make it mean TwinB.
    ReflectionUtility::RegisterModule("reflection_twins_b",
                                      [](TypeRegistrar& types) { types.Add<TwinB>("Halvern.Tests.Reflection.Twin"); });
}

}  // namespace ReflectionTests
