/*
 * Checks the reflection lookups against one shared set of registered test types: resolving stored
 * type names, stripping version parts, listing subtypes and fields, default values and instance
 * creation. Registration is process-wide and happens on the first SetUp, so a test may rely on the
 * types being there but not on being the first to add them. Parameter tables are built before that
 * point and therefore carry functions that fetch a TypeInfo later, inside the test body. TypeInfo
 * objects are compared by address, so a lookup has to return the very object TypeOf gives, not an
 * equal description.
 */
#include "framework/core/reflection/ReflectionUtility.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "tests/framework/core/reflection/ReflectionTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::TypeInfo;
using Halvern::TypeOf;
using Halvern::Value;
using Halvern::Utility::ReflectionUtility;
using namespace ReflectionTests;
using Counts = std::map<std::string, std::int32_t>;

// Fixture for tests that need the registered types. A new fixture object is built per test, so log
// checks look at an engine of the test's own.
class ReflectionUtilityTest : public testing::Test {
protected:
    // Runs after the engine member is constructed, so whatever registration logs has an engine to
    // go to. Repeated calls are harmless because RegisterTestTypes acts once per process.
    void SetUp() override { RegisterTestTypes(); }

    Engine::TestEngine engine;
};

// One row of the name table: the stored text and the type it must resolve to.
struct NameCase {
    const char* name;
    const char* text;
    const TypeInfo* (*expected)();  // null: not found
};

// Turns a C++ type into a plain function pointer that a table can hold. The address is taken when
// the table is built, but TypeOf runs when a test calls the function, after SetUp has registered
// the types.
template <class T>
const TypeInfo* Expect()
{
    return &TypeOf<T>();
}

class TypeNameTest : public ReflectionUtilityTest, public testing::WithParamInterface<NameCase> {};

// Feeds one stored name through the lookup and compares addresses. No error may be logged even for
// rows that expect null: a module-qualified name that finds nothing is an ordinary miss, unlike
// the unqualified generic name tested further down.
TEST_P(TypeNameTest, ResolvesEveryStoredForm)
{
    const NameCase& row = GetParam();
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(row.text), row.expected ? row.expected() : nullptr)
        << row.text;
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// The rows go from simple to nested names. A module in the text must match, so Holder under
// halvern_core is not found although Holder exists. A generic name resolves to an instantiation
// that is already registered: List of Point works because Holder has such a field, while List of
// Holder gives null because no field uses it. Reference records appear as shared pointers inside
// containers, so List of OldName becomes a vector of shared_ptr to Renamed, while the value record
// Point is held directly. In the last row both the definition OldBox and its argument OldName have
// to be translated before the lookup can match.
INSTANTIATE_TEST_SUITE_P(
    Forms, TypeNameTest,
    testing::Values(
        NameCase{"FullName", "Halvern.Tests.Reflection.Holder", &Expect<Holder>},
        NameCase{"ModuleQualified", "Halvern.Tests.Reflection.Holder, reflection_tests", &Expect<Holder>},
        NameCase{"WithVersionCultureAndKey",
                 "Halvern.Tests.Reflection.Holder, reflection_tests, Version=1.0.0.0, Culture=neutral, "
                 "PublicKeyToken=null",
                 &Expect<Holder>},
        NameCase{"OtherModule", "Halvern.Tests.Reflection.Holder, halvern_core", nullptr},
        NameCase{"Unknown", "Halvern.Tests.Reflection.Nothing, reflection_tests", nullptr},
        NameCase{"Empty", "", nullptr}, NameCase{"PlatformAlias", "System.Int32", &Expect<std::int32_t>},
        NameCase{"PlatformAliasQualified", "System.String, mscorlib", &Expect<std::string>},
        NameCase{"Array", "Halvern.Tests.Reflection.Point[], reflection_tests", &Expect<Halvern::Array<Point>>},
        NameCase{"GenericList", "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib",
                 &Expect<std::vector<std::int32_t>>},
        NameCase{"GenericWithoutModuleThatIsRegistered", "System.Collections.Generic.List`1[[System.Int32, mscorlib]]",
                 &Expect<std::vector<std::int32_t>>},
        NameCase{"NestedGeneric",
                 "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Collections.Generic."
                 "List`1[[Halvern.Tests.Reflection.Point, reflection_tests]], mscorlib]], mscorlib",
                 &Expect<std::map<std::string, std::vector<Point>>>},
        NameCase{"GenericArgumentsWithVersions",
                 "System.Collections.Generic.List`1[[Halvern.Tests.Reflection.Point, reflection_tests, "
                 "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]], mscorlib, Version=4.0.0.0, "
                 "Culture=neutral, PublicKeyToken=b77a5c561934e089",
                 &Expect<std::vector<Point>>},
        NameCase{"UnqualifiedGenericArgument", "System.Collections.Generic.List`1[System.Int32], mscorlib",
                 &Expect<std::vector<std::int32_t>>},
        NameCase{"InstantiationNoFieldUses",
                 "System.Collections.Generic.List`1[[Halvern.Tests.Reflection.Holder, reflection_tests]], mscorlib",
                 nullptr},
        NameCase{"GenericRecord", "Halvern.Tests.Reflection.Box`1[[System.Int32, mscorlib]], reflection_tests",
                 &Expect<Box<std::int32_t>>},
        NameCase{"FormerName", "Halvern.Tests.OldName, reflection_tests", &Expect<Renamed>},
        NameCase{"FormerNameWithoutModule", "Halvern.Tests.OlderName", &Expect<Renamed>},
        NameCase{"FormerNameAsArray", "Halvern.Tests.OldName[], reflection_tests",
                 &Expect<Halvern::Array<std::shared_ptr<Renamed>>>},
        NameCase{"FormerNameAsGenericArgument",
                 "System.Collections.Generic.List`1[[Halvern.Tests.OldName, reflection_tests]], mscorlib",
                 &Expect<std::vector<std::shared_ptr<Renamed>>>},
        NameCase{"FormerGenericDefinition", "Halvern.Tests.OldBox`1[[System.Int32, mscorlib]], reflection_tests",
                 &Expect<Box<std::int32_t>>},
        NameCase{"FormerDefinitionAndFormerArgument",
                 "Halvern.Tests.OldBox`1[[Halvern.Tests.OldName, reflection_tests]], reflection_tests",
                 &Expect<Box<std::shared_ptr<Renamed>>>}),
    [](const auto& info) { return std::string(info.param.name); });

// The name gives a module for its argument but none after the closing brackets. The table above
// shows that the same omission is accepted for a List that resolves, so the missing module becomes
// an error just when the lookup fails.
TEST_F(ReflectionUtilityTest, AGenericNameWithoutModuleThatDoesNotResolveIsAnError)
{
    constexpr const char* kName = "Halvern.Tests.Reflection.Missing`1[[System.String, mscorlib]]";
    // Both branches rely on this text: a raised error carries its own type, while the logged form
    // puts a fixed prefix in front of the message.
    const std::string message = std::string("Invalid type name exception for type '") + kName +
                                "'. Generic types names are required to have assembly name specified";
    if (Halvern::Exceptions::ThrowsExceptions()) {  // a framework start in this process switched raising on
        EXPECT_THROW(static_cast<void>(ReflectionUtility::GetTypeIncludingFormerNames(kName)), Halvern::TypeLoadError);
    } else {
        // With raising switched off, the same fault must come back as null plus a log entry, so
        // callers have to handle a null result in either mode.
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(kName), nullptr);
        EXPECT_TRUE(engine.Log().Contains(LogType::Error, "Exception has not been thrown! " + message))
            << engine.Log().Dump();
    }
}

// Covers two failures inside the brackets. Both return null, but they leave different messages,
// which tell a maintainer whether the argument was unknown or could not be read.
TEST_F(ReflectionUtilityTest, GenericArgumentsThatDoNotResolveAreLogged)
{
    // List itself is known, so the message names the argument that failed, not the whole generic
    // name.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(
                  "System.Collections.Generic.List`1[[Nowhere.Missing, nowhere]], mscorlib"),
              nullptr);
    EXPECT_TRUE(
        engine.Log().Contains(LogType::Error, "Unknown type 'Nowhere.Missing, nowhere' while resolving generic type."))
        << engine.Log().Dump();

    // The message shows how the name is taken apart: "Nowhere.Thing`1[X], nowhere" is split into
    // the definition with its module, "Nowhere.Thing, nowhere", and the argument string "`1[X]".
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Nowhere.Thing`1[X], nowhere"), nullptr);
    EXPECT_TRUE(engine.Log().Contains(LogType::Error,
                                      "Invalid generic arguments format for type 'Nowhere.Thing, nowhere'. Passed "
                                      "arguments string was: '`1[X]'"))
        << engine.Log().Dump();
}

// Guards against running out of stack on input whose nesting depth is set by the text. The results
// matter less than the fact that the calls return at all.
TEST_F(ReflectionUtilityTest, AHostileNameGivesNullWithoutDeepRecursion)
{
    std::string deep = "System.Int32";
    // Each round wraps the name in 47 more characters, so 5000 rounds give a name of about 235,000
    // characters with 5000 levels of brackets.
    for (int i = 0; i < 5000; ++i)
        deep = "System.Collections.Generic.List`1[[" + deep + ", mscorlib]]";
    // The loop leaves the outermost List without a module, so it is added here to take the
    // qualified path; the next call passes the bare form to the plain lookup.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(deep + ", mscorlib"), nullptr);
    EXPECT_EQ(ReflectionUtility::GetType(deep), nullptr);
    // A long run of one digit still counts as a four-part version, because the separator may be
    // any character and so may itself be a digit. The whole part is removed, and a pattern matcher
    // that recurses per character would be strained by the length.
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(", Version=" + std::string(100000, '1')), "");
}

// One row of the stripping table: the text before and after.
struct StripCase {
    const char* name;
    const char* text;
    const char* stripped;
};

// Needs neither the engine nor registered types, since stripping works on the text alone and never
// checks that a type exists.
class StripTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripTest, RemovesVersionCultureAndKeyParts)
{
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(GetParam().text), GetParam().stripped);
}

// Parts are removed wherever they occur, also inside generic arguments, where the key must end at
// the bracket: "PublicKeyToken=abc123]]" leaves "]]" in place. A version with fewer than four
// numbers stays as it was. In "Version=1-2-3-4x" the match ends after the 4, so the x is left over
// and joins the module name, giving "A, mx". These rows fix exact behaviour that stored names may
// depend on.
INSTANTIATE_TEST_SUITE_P(
    Table, StripTest,
    testing::Values(StripCase{"Plain", "A.B, m", "A.B, m"},
                    StripCase{"AllParts", "A.B, m, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "A.B, m"},
                    StripCase{"InsideGenericArguments",
                              "L`1[[A, m, Version=1.2.3.4, Culture=neutral, PublicKeyToken=abc123]], n",
                              "L`1[[A, m]], n"},
                    StripCase{"VersionNeedsFourNumbers", "A, m, Version=1.0", "A, m, Version=1.0"},
                    StripCase{"AnyCharacterSeparatesVersionNumbers", "A, m, Version=1-2-3-4x", "A, mx"},
                    StripCase{"EmptyCulture", "A, m, Culture=", "A, m"}),
    [](const auto& info) { return std::string(info.param.name); });

// TwinA and TwinB share one full name and differ in their module. A bare name is therefore
// ambiguous and goes to the module registered first, while a qualified name reaches either one.
TEST_F(ReflectionUtilityTest, OneFullNameInTwoModulesAnswersWithTheFirstRegistered)
{
    EXPECT_EQ(ReflectionUtility::GetType("Halvern.Tests.Reflection.Twin"), &TypeOf<TwinA>());
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Halvern.Tests.Reflection.Twin, reflection_twins_b"),
              &TypeOf<TwinB>());
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Halvern.Tests.Reflection.Twin, reflection_twins_a"),
              &TypeOf<TwinA>());
    // Losing the bare name must not drop TwinB from the registry.
    const auto& all = ReflectionUtility::GetAllTypes();
    EXPECT_NE(std::find(all.begin(), all.end(), &TypeOf<TwinB>()), all.end());  // still registered
}

// The map is keyed by the former name exactly as it was declared, with or without a module, and
// its values are always module-qualified here. That is why a bare old name such as OlderName still
// leads to one definite type.
TEST_F(ReflectionUtilityTest, FormerNamesMapToTheCurrentQualifiedName)
{
    const auto& former = ReflectionUtility::FormerTypeNamesMap();
    ASSERT_TRUE(former.contains("Halvern.Tests.OldName, reflection_tests"));
    EXPECT_EQ(former.at("Halvern.Tests.OldName, reflection_tests"),
              "Halvern.Tests.Reflection.Renamed, reflection_tests");
    EXPECT_EQ(former.at("Halvern.Tests.OlderName"), "Halvern.Tests.Reflection.Renamed, reflection_tests");
}

// One row of the subtype table. Types are given as functions for the same reason as in NameCase,
// including those inside the two vectors.
struct InheritingCase {
    const char* name;
    const TypeInfo* (*base)();
    bool includeAbstract;
    bool includeInterfaces;
    std::vector<const TypeInfo* (*)()> excluded;
    bool includeBase;
    std::vector<const TypeInfo* (*)()> expected;
};

class InheritingTypesTest : public ReflectionUtilityTest, public testing::WithParamInterface<InheritingCase> {};

// Calls the stored functions to get real type pointers, then compares whole vectors, so a missing
// type, an extra type or a changed order all fail the row.
TEST_P(InheritingTypesTest, FiltersAndKeepsRegistrationOrder)
{
    const InheritingCase& row = GetParam();
    std::vector<const TypeInfo*> excluded;
    for (auto type : row.excluded)
        excluded.push_back(type());
    std::vector<const TypeInfo*> expected;
    for (auto type : row.expected)
        expected.push_back(type());
    // The search is limited to the test module, which keeps types registered by other modules out
    // of the exact comparison.
    EXPECT_EQ(ReflectionUtility::GetInheritingTypes(*row.base(), row.includeAbstract, row.includeInterfaces, kModule,
                                                    excluded, row.includeBase),
              expected);
}

// Starting from IShape, Circle is found through IRound, and Square through AbstractShape. Asking
// for interfaces alone adds nothing: IRound shows up when abstract types are allowed as well. An
// excluded type takes its subtypes with it, so excluding AbstractShape also removes Square,
// although Square is concrete. The base itself is left out unless includeBase is set, as the Base
// row shows with Derived and Circle.
INSTANTIATE_TEST_SUITE_P(
    Table, InheritingTypesTest,
    testing::Values(
        InheritingCase{"DefaultFlagsGiveConcreteTypesOnly",
                       &Expect<IShape>,
                       false,
                       false,
                       {},
                       false,
                       {&Expect<Circle>, &Expect<Square>}},
        InheritingCase{"AbstractTypes",
                       &Expect<IShape>,
                       true,
                       false,
                       {},
                       false,
                       {&Expect<Circle>, &Expect<AbstractShape>, &Expect<Square>}},
        InheritingCase{
            "InterfacesNeedBothFlags", &Expect<IShape>, false, true, {}, false, {&Expect<Circle>, &Expect<Square>}},
        InheritingCase{"BothFlags",
                       &Expect<IShape>,
                       true,
                       true,
                       {},
                       false,
                       {&Expect<IRound>, &Expect<Circle>, &Expect<AbstractShape>, &Expect<Square>}},
        InheritingCase{"WithTheBase",
                       &Expect<IShape>,
                       true,
                       true,
                       {},
                       true,
                       {&Expect<IShape>, &Expect<IRound>, &Expect<Circle>, &Expect<AbstractShape>, &Expect<Square>}},
        InheritingCase{"ExcludedBasesRemoveTheirSubtypes",
                       &Expect<IShape>,
                       true,
                       false,
                       {&Expect<AbstractShape>},
                       false,
                       {&Expect<Circle>}},
        InheritingCase{"RecordBase", &Expect<Base>, false, false, {}, false, {&Expect<Derived>, &Expect<Circle>}}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates a generic definition from its instantiations. IntBox derives from Box of int, so
// walking its base classes meets the definition Box, and an instantiation also counts as
// inheriting its own definition.
TEST_F(ReflectionUtilityTest, AGenericBaseIsLookedForInTheClassChainOnly)
{
    const TypeInfo& box = *TypeOf<Box<std::int32_t>>().GenericDefinition();
    const TypeInfo& provider = *TypeOf<IProvider<std::int32_t>>().GenericDefinition();
    EXPECT_TRUE(box.IsGenericTypeDefinition());
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf<IntBox>(), box));
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf<Box<std::int32_t>>(), box));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(TypeOf<Derived>(), box));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(TypeOf<Provider>(), provider));  // an interface
    // The closed interface is found even though its definition was not, so code that asks about a
    // generic interface has to name the exact instantiation.
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf<Provider>(), TypeOf<IProvider<std::int32_t>>()));
    EXPECT_EQ(TypeOf<Box<std::int32_t>>().FullName(), "Halvern.Tests.Reflection.Box`1[[System.Int32, mscorlib]]");
}

// The walk goes from the derived class up to its base and keeps declaration order within each
// class. The non-public field "hidden" is listed too, so callers that want public fields must
// filter for themselves.
TEST_F(ReflectionUtilityTest, AllFieldsListOwnFieldsBeforeTheBase)
{
    std::vector<std::string> names;
    for (const Halvern::FieldInfo* field : ReflectionUtility::GetAllFieldsForType(&TypeOf<Derived>()))
        names.push_back(field->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"derivedValue", "baseName", "hidden"}));
    EXPECT_TRUE(ReflectionUtility::GetAllFieldsForType(nullptr).empty());
}

// Pins the spelling that stored names are matched against. FullName includes the modules of
// generic arguments but not the type's own module, which QualifiedName appends after a comma.
TEST_F(ReflectionUtilityTest, GeneratedTypesCarryThePlatformNames)
{
    EXPECT_EQ(TypeOf<std::vector<std::int32_t>>().QualifiedName(),
              "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib");
    EXPECT_EQ(TypeOf<Counts>().FullName(),
              "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Int32, mscorlib]]");
    EXPECT_EQ(TypeOf<std::optional<std::int32_t>>().QualifiedName(),
              "System.Nullable`1[[System.Int32, mscorlib]], mscorlib");
    // For an array the brackets come before the module, and the module is that of the element
    // type, whereas a List belongs to mscorlib whatever it holds.
    EXPECT_EQ(TypeOf<Halvern::Array<Point>>().QualifiedName(), "Halvern.Tests.Reflection.Point[], reflection_tests");
    // The shared pointer leaves no trace in the name; the element is written simply as Base.
    EXPECT_EQ(TypeOf<std::vector<std::shared_ptr<Base>>>().FullName(),
              "System.Collections.Generic.List`1[[Halvern.Tests.Reflection.Base, reflection_tests]]");
    EXPECT_EQ(TypeOf<Holder>().Name(), "Holder");
    EXPECT_EQ(TypeOf<Holder>().Namespace(), "Halvern.Tests.Reflection");
    // The short name must be cut at the last dot before the generic arguments. Cutting at the last
    // dot of the whole text would split "System.Int32" and give "Int32, mscorlib]]".
    EXPECT_EQ(TypeOf<std::vector<std::int32_t>>().Name(), "List`1[[System.Int32, mscorlib]]");
}

// Entries are indexed by position, names are looked up by numeric value: index 2 is Blue, but
// value 2 is Green.
TEST_F(ReflectionUtilityTest, EnumerationsKnowTheirNamesAndValues)
{
    const TypeInfo& color = TypeOf<Color>();
    EXPECT_TRUE(color.IsEnum());
    EXPECT_TRUE(color.IsValueType());
    EXPECT_EQ(color.EnumUnderlyingType(), &TypeOf<std::int32_t>());
    ASSERT_EQ(color.EnumEntries().size(), 3u);
    EXPECT_EQ(color.EnumEntries()[2].name, "Blue");
    EXPECT_EQ(*color.EnumName(2), "Green");
    // 3 equals Red plus Green, yet combined values are not broken into flags; without an entry of
    // that exact value there is no name. Name lookup in the other direction is case-sensitive.
    EXPECT_EQ(color.EnumName(3), nullptr);
    EXPECT_EQ(color.EnumValue("Blue"), 4);
    EXPECT_EQ(color.EnumValue("blue"), std::nullopt);
}

// The element and value queries return references and so have no null to report a wrong type with;
// they raise an error instead. The yes-or-no questions at the end accept any type, and
// IsDictionary also accepts null.
TEST_F(ReflectionUtilityTest, ShapeQuestionsOnTheWrongTypeRaiseArgumentErrors)
{
    // A vector counts as an array type for this query, as does the fixed-size Array; the
    // dictionary used below does not.
    EXPECT_EQ(&ReflectionUtility::GetArrayTypeElementType(&TypeOf<std::vector<std::int32_t>>()),
              &TypeOf<std::int32_t>());
    EXPECT_EQ(&ReflectionUtility::GetArrayTypeElementType(&TypeOf<Halvern::Array<Point>>()), &TypeOf<Point>());
    EXPECT_EQ(&ReflectionUtility::GetDictionaryValueFieldInfo(&TypeOf<Counts>()).FieldType(), &TypeOf<std::int32_t>());
    try {
        static_cast<void>(ReflectionUtility::GetArrayTypeElementType(&TypeOf<Counts>()));
        // Reached when the call returns normally. Catching by hand, instead of using EXPECT_THROW,
        // lets the test check the message as well.
        ADD_FAILURE() << "no error";
    } catch (const Halvern::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Give type is not an array type");
    }
    try {
        static_cast<void>(ReflectionUtility::GetDictionaryValueFieldInfo(&TypeOf<std::vector<std::int32_t>>()));
        ADD_FAILURE() << "no error";
    } catch (const Halvern::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Give type is not an dictionary type");
    }
    EXPECT_TRUE(ReflectionUtility::IsListOrArray(&TypeOf<Halvern::Array<Point>>()));
    EXPECT_FALSE(ReflectionUtility::IsListOrArray(&TypeOf<std::string>()));
    EXPECT_TRUE(ReflectionUtility::IsDictionary(&TypeOf<Counts>()));
    EXPECT_FALSE(ReflectionUtility::IsDictionary(nullptr));
}

// One row of the default table. A null type function stands for passing a null type.
struct DefaultCase {
    const char* name;
    const TypeInfo* (*type)();
    Value expected;
};

class DefaultValueTest : public ReflectionUtilityTest, public testing::WithParamInterface<DefaultCase> {};

// Compares the kind separately from the value, so the result's kind is checked even if equality
// were to treat different kinds of zero alike.
TEST_P(DefaultValueTest, GivesNullForReferencesAndZeroForValues)
{
    const DefaultCase& row = GetParam();
    const Value value = ReflectionUtility::GetDefaultValue(row.type ? row.type() : nullptr);
    EXPECT_EQ(value.GetKind(), row.expected.GetKind());
    EXPECT_EQ(value, row.expected);
}

// Optional is grouped with the null results although it wraps a number, because its default is the
// empty state. An enum defaults to numeric 0 even when, as with Color, no entry has that value.
// DateTime likewise yields a plain zero, not a record.
INSTANTIATE_TEST_SUITE_P(Table, DefaultValueTest,
                         testing::Values(DefaultCase{"Null", nullptr, Value()},
                                         DefaultCase{"Void", &Expect<void>, Value()},
                                         DefaultCase{"Int32", &Expect<std::int32_t>, Value(0)},
                                         DefaultCase{"UInt64", &Expect<std::uint64_t>, Value(0u)},
                                         DefaultCase{"Bool", &Expect<bool>, Value(false)},
                                         DefaultCase{"Double", &Expect<double>, Value(0.0)},
                                         DefaultCase{"Char", &Expect<char16_t>, Value(u'\0')},
                                         DefaultCase{"DateTime", &Expect<Engine::DateTime>, Value(0)},
                                         DefaultCase{"Enum", &Expect<Color>, Value(0)},
                                         DefaultCase{"Optional", &Expect<std::optional<std::int32_t>>, Value()},
                                         DefaultCase{"String", &Expect<std::string>, Value()},
                                         DefaultCase{"ReferenceRecord", &Expect<Holder>, Value()},
                                         DefaultCase{"List", &Expect<std::vector<std::int32_t>>, Value()},
                                         DefaultCase{"GeneralObject", &Expect<Value>, Value()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value record cannot default to null, so an instance is built with its field initialisers,
// which set x to 0.
TEST_F(ReflectionUtilityTest, DefaultValueOfAValueRecordIsANewRecord)
{
    const std::shared_ptr<Point> point = ReflectionUtility::GetDefaultValue(&TypeOf<Point>()).AsRecord<Point>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->x, 0);
}

// Three causes make a value type's default unavailable: open generic parameters, a type that is
// not publicly visible, and a constructor that throws. The last one shows that the runtime_error
// from Fragile is turned into an ArgumentError with the original text after the colon.
TEST_F(ReflectionUtilityTest, DefaultValueErrorsNameTheType)
{
    struct ErrorCase {
        const TypeInfo* type;
        std::string message;
    };
    const TypeInfo* nullable = TypeOf<std::optional<std::int32_t>>().GenericDefinition();
    for (const ErrorCase& row :
         {ErrorCase{nullable,
                    "The supplied value type <System.Nullable`1> contains generic parameters, so the default "
                    "value cannot be retrieved"},
          ErrorCase{&TypeOf<Hidden>(),
                    "The supplied value type <Halvern.Tests.Reflection.Hidden> is not a "
                    "publicly-visible type, so the default value cannot be retrieved"},
          ErrorCase{&TypeOf<Fragile>(),
                    "Unable to create the default value of type <Halvern.Tests.Reflection.Fragile>: no default"}}) {
        try {
            static_cast<void>(ReflectionUtility::GetDefaultValue(row.type));
            ADD_FAILURE() << "no error for " << row.message;
        } catch (const Halvern::ArgumentError& error) {
            // Comparing with a std::string checks the characters. Where both sides are C strings,
            // as in the tests above, EXPECT_STREQ is needed because EXPECT_EQ would compare
            // addresses.
            EXPECT_EQ(error.what(), row.message);
        }
    }
}

// Creation by name goes through the same forms as type lookup, former names included. An unknown
// name or a null type gives null, so callers must check the result before using it.
TEST_F(ReflectionUtilityTest, CreatesInstancesByTypeAndByName)
{
    const std::shared_ptr<Halvern::Object> derived =
        ReflectionUtility::CreateInstance("Halvern.Tests.Reflection.Derived");
    ASSERT_NE(derived, nullptr);
    // The result is held as Object, so this asks the instance itself for its type and proves that
    // a Derived was built.
    EXPECT_EQ(&derived->GetTypeInfo(), &TypeOf<Derived>());
    EXPECT_NE(ReflectionUtility::CreateInstance<Base>("Halvern.Tests.Reflection.Circle, reflection_tests"), nullptr);
    EXPECT_NE(ReflectionUtility::CreateInstance<Renamed>("Halvern.Tests.OldName, reflection_tests"), nullptr);
    EXPECT_NE(ReflectionUtility::CreateInstance<IShape>(&TypeOf<Circle>()), nullptr);  // reached through Object
    EXPECT_EQ(ReflectionUtility::CreateInstance(""), nullptr);
    EXPECT_EQ(ReflectionUtility::CreateInstance("Nowhere.Nothing"), nullptr);
    // The cast selects the overload that takes a type.
    EXPECT_EQ(ReflectionUtility::CreateInstance(static_cast<const TypeInfo*>(nullptr)), nullptr);
}

// In contrast to an unknown name, a known type that cannot be delivered raises an error. Circle
// and Derived are siblings under Base, so a Circle can be created but not handed out as a Derived.
TEST_F(ReflectionUtilityTest, CreationErrorsNameTheTypes)
{
    try {
        static_cast<void>(ReflectionUtility::CreateInstance<Derived>(&TypeOf<Circle>()));
        ADD_FAILURE() << "no error";
    } catch (const Halvern::InvalidCastError& error) {
        EXPECT_STREQ(error.what(),
                     "Unable to cast object of type 'Halvern.Tests.Reflection.Circle' to type "
                     "'Halvern.Tests.Reflection.Derived'.");
    }
    // An abstract record, an interface and a number fail for the same reason: none has a factory
    // that takes no arguments.
    for (const TypeInfo* type : {&TypeOf<AbstractShape>(), &TypeOf<IShape>(), &TypeOf<std::int32_t>()}) {
        try {
            static_cast<void>(ReflectionUtility::CreateInstance(type));
            ADD_FAILURE() << "no error for " << type->FullName();
        } catch (const Halvern::InvalidOperationError& error) {
            EXPECT_EQ(error.what(),
                      "Cannot create an instance of type '" + type->FullName() + "': it has no parameterless factory.");
        }
    }
}

// Order matters to callers because ambiguous names and subtype lists follow it, as the tests above
// show.
TEST_F(ReflectionUtilityTest, RegistrationOrderIsTheRegistryOrder)
{
    const auto& all = ReflectionUtility::GetAllTypes();
    // Gives a type's position, or the size of the list when the type is absent, so an absent type
    // on the right of a less-than check would pass unnoticed.
    auto at = [&all](const TypeInfo& type) { return std::find(all.begin(), all.end(), &type) - all.begin(); };
    EXPECT_EQ(at(TypeOf<Halvern::Object>()), 0);  // the built-ins come first
    EXPECT_LT(at(TypeOf<std::string>()), at(TypeOf<Color>()));
    EXPECT_LT(at(TypeOf<Color>()), at(TypeOf<Base>()));
    EXPECT_LT(at(TypeOf<Base>()), at(TypeOf<Derived>()));
    // An instantiation joins right where a field first uses it, after the type declaring that field.
    EXPECT_LT(at(TypeOf<Holder>()), at(TypeOf<std::vector<Point>>()));
    // Holder declares "points" before "corners", so the vector joins ahead of the array.
    EXPECT_LT(at(TypeOf<std::vector<Point>>()), at(TypeOf<Halvern::Array<Point>>()));
    EXPECT_LT(at(TypeOf<Halvern::Array<Point>>()), at(TypeOf<TwinA>()));
    // Rules out that TwinA is absent; through the chain of comparisons above, this also proves
    // that Holder and both containers are present.
    EXPECT_LT(at(TypeOf<TwinA>()), static_cast<std::ptrdiff_t>(all.size()));
}

// SetUp has already registered kModule, so the callback must not run and the call reports false.
// The flag proves that the refusal comes before any type is added a second time.
TEST_F(ReflectionUtilityTest, RegisteringAModuleAgainDoesNothing)
{
    bool called = false;
    EXPECT_FALSE(ReflectionUtility::RegisterModule(kModule, [&called](Halvern::TypeRegistrar&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(ReflectionUtility::IsModuleRegistered("mscorlib"));
    EXPECT_FALSE(ReflectionUtility::IsModuleRegistered("never_registered"));
}

}  // namespace
