/*
 * These tests read and write the fields of a Holder by name through FieldInfo, then compare the
 * result with the C++ members themselves. Each value crosses as a Value, which may carry a scalar,
 * a record, or a reference to a list or dictionary. A write reports by its return value whether it
 * was accepted, and a refused one must leave the field as it was. The tests also separate what is
 * live from what is copied: containers read from a field change the owner, while value records and
 * detached containers do not. Lookups depend on RegisterTestTypes having run, which the fixture
 * does before each test.
 */
#include "framework/core/reflection/FieldInfo.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeToJsonAsAttribute.h"
#include "framework/core/reflection/Value.h"
#include "tests/framework/core/reflection/ReflectionTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::FieldInfo;
using Halvern::TypeOf;
using Halvern::Value;
using namespace ReflectionTests;

class FieldInfoTest : public testing::Test {
protected:
    // Runs again for each test in the same process, so the registration has to bear being
    // repeated.
    void SetUp() override { RegisterTestTypes(); }

    // Throws on an unknown name, so a misspelt or unregistered field ends the test with its name
    // in the message and no null pointer is dereferenced.
    static const FieldInfo& FieldOf(std::string_view name)
    {
        const FieldInfo* field = TypeOf<Holder>().GetField(name);
        if (field == nullptr) throw std::logic_error("no field " + std::string(name));
        return *field;
    }

    Engine::TestEngine engine;
    // Fresh for each test, but its static members are shared, so a test that changes one has to
    // put it back.
    Holder holder;
};

// One write to one field. A refused row leaves expected at Value(), which the test then does not
// look at.
struct ScalarCase {
    const char* name;
    const char* field;
    Value stored;
    bool accepted;
    Value expected;  // what the field reads afterwards; when refused, the field keeps what it had
};

class ScalarStoreTest : public FieldInfoTest, public testing::WithParamInterface<ScalarCase> {};

TEST_P(ScalarStoreTest, StoresWhatFitsAndLeavesTheFieldAloneOtherwise)
{
    const ScalarCase& row = GetParam();
    const FieldInfo& field = FieldOf(row.field);
    // Read before the write, so a refused store can be compared with what the field really held
    // and not with an assumed default.
    const Value before = field.Get(holder);
    EXPECT_EQ(field.Set(holder, row.stored), row.accepted);
    EXPECT_EQ(field.Get(holder), row.accepted ? row.expected : before);
}

// Ticks are 100 nanoseconds each, counted from the first day of year 1: 738,885 days at
// 864,000,000,000 ticks a day.
constexpr std::int64_t kTicksOf2024 = 638'396'640'000'000'000;  // 2024-01-01

// Integers are judged by value and not by their C++ type: 255u fits an 8-bit unsigned field and
// 128 is one above the signed limit of 127. An integer may widen to floating point, but 2.5 never
// narrows to an integer. The float limit is about 3.4e38, so 1e39 is accepted and becomes
// infinity. A character code must fit 16 bits, which 70000 exceeds, and text is not parsed into
// other kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalarStoreTest,
    testing::Values(ScalarCase{"Int8InRange", "tiny", Value(-128), true, Value(-128)},
                    ScalarCase{"Int8Overflow", "tiny", Value(128), false, Value()},
                    ScalarCase{"UInt8Negative", "byte", Value(-1), false, Value()},
                    ScalarCase{"UInt8Top", "byte", Value(255u), true, Value(255)},
                    ScalarCase{"Int32FromHugeUnsigned", "number", Value(std::numeric_limits<std::uint64_t>::max()),
                               false, Value()},
                    ScalarCase{"UInt64Top", "huge", Value(std::numeric_limits<std::uint64_t>::max()), true,
                               Value(std::numeric_limits<std::uint64_t>::max())},
                    ScalarCase{"Int64Bottom", "big", Value(std::numeric_limits<std::int64_t>::min()), true,
                               Value(std::numeric_limits<std::int64_t>::min())},
                    ScalarCase{"IntegerIntoDouble", "real", Value(3), true, Value(3.0)},
                    ScalarCase{"FloatBeyondRangeIsInfinity", "single", Value(1e39), true,
                               Value(std::numeric_limits<double>::infinity())},
                    ScalarCase{"DoubleIntoInteger", "number", Value(2.5), false, Value()},
                    ScalarCase{"TextIntoBool", "flag", Value("true"), false, Value()},
                    ScalarCase{"Bool", "flag", Value(true), true, Value(true)},
                    ScalarCase{"Char", "letter", Value(u'Z'), true, Value(u'Z')},
                    ScalarCase{"CharFromCode", "letter", Value(65), true, Value(u'A')},
                    ScalarCase{"CharCodeTooLarge", "letter", Value(70000), false, Value()},
                    ScalarCase{"NullTextIsEmpty", "text", Value(), true, Value("")},
                    ScalarCase{"NumberIntoText", "text", Value(5), false, Value()},
                    ScalarCase{"DateTimeTicks", "when", Value(kTicksOf2024), true, Value(kTicksOf2024)},
                    ScalarCase{"DateTimeBeforeYearOne", "when", Value(-1), false, Value()},
                    ScalarCase{"TimeSpanNegative", "span", Value(-10), true, Value(-10)},
                    ScalarCase{"EnumValue", "color", Value(4), true, Value(4)},
                    ScalarCase{"EnumBeyondItsUnderlyingType", "color", Value(std::int64_t{1} << 40), false, Value()},
                    ScalarCase{"OptionalValue", "maybe", Value(9), true, Value(9)},
                    ScalarCase{"OptionalNull", "maybe", Value(), true, Value()},
                    ScalarCase{"OptionalWrongKind", "maybe", Value("9"), false, Value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldInfoTest, AnUnrelatedRecordIsRefusedAndTheFieldKeepsItsObject)
{
    auto current = std::make_shared<Derived>();
    // Gives the field an object to lose, so the check after the two refusals means more than a
    // null staying null.
    holder.base = current;
    const FieldInfo& base = FieldOf("base");
    const FieldInfo& shape = FieldOf("shape");

    EXPECT_FALSE(base.Set(holder, Value(std::make_shared<Unrelated>())));
    EXPECT_FALSE(base.Set(holder, Value(std::make_shared<Point>())));  // a record, but not a Base
    EXPECT_EQ(holder.base, current);
    EXPECT_FALSE(shape.Set(holder, Value(std::make_shared<Derived>())));  // Derived implements no IShape
    EXPECT_EQ(holder.shape, nullptr);

    auto circle = std::make_shared<Circle>();
    EXPECT_TRUE(base.Set(holder, Value(circle)));
    EXPECT_EQ(holder.base, circle);
    EXPECT_TRUE(shape.Set(holder, Value(circle)));  // through IRound, an interface of an interface
    // With several bases, the IShape part of a Circle may lie at another address than the Circle
    // itself. The store must convert the pointer properly, and the cast here gives the address to
    // expect.
    EXPECT_EQ(holder.shape.get(), static_cast<IShape*>(circle.get()));
    // Reading converts back to the common Object base, so the same circle has to come out although
    // it was stored as an IShape.
    EXPECT_EQ(shape.Get(holder).AsRecord(), std::static_pointer_cast<Halvern::Object>(circle));
    // Null is a valid value for a reference field and clears it.
    EXPECT_TRUE(shape.Set(holder, Value()));
    EXPECT_EQ(holder.shape, nullptr);
}

TEST_F(FieldInfoTest, AListReadFromAFieldChangesTheLiveObject)
{
    holder.numbers = {1, 2};
    // Kept in a named variable because AsList returns a pointer that is used through the rest of
    // this block.
    const Value read = FieldOf("numbers").Get(holder);
    const Halvern::ListRef* numbers = read.AsList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(&numbers->ElementType(), &TypeOf<std::int32_t>());

    // The list goes from {1, 2} to {1, 2, 3}, then to {1, 2, 3, 0, 0}, and the write to index 4
    // makes the last element 40. Index 5 equals the size, so writing there is refused and reading
    // there gives null.
    EXPECT_TRUE(numbers->Append(Value(3)));
    EXPECT_TRUE(numbers->Resize(5));
    EXPECT_TRUE(numbers->Set(4, Value(40)));
    EXPECT_FALSE(numbers->Set(0, Value("one")));
    EXPECT_FALSE(numbers->Set(5, Value(1)));
    EXPECT_EQ(holder.numbers, (std::vector<std::int32_t>{1, 2, 3, 0, 40}));
    EXPECT_EQ(numbers->Get(4), Value(40));
    EXPECT_TRUE(numbers->Get(5).IsNull());

    holder.bases = {std::make_shared<Base>()};
    // The ListRef is copied out, because the temporary Value that AsList points to is gone at the
    // end of this statement. The copy still refers to the holder's own vector.
    const Halvern::ListRef bases = *FieldOf("bases").Get(holder).AsList();
    EXPECT_TRUE(bases.Resize(3));  // reference elements grow as null
    EXPECT_EQ(holder.bases.size(), 3u);
    EXPECT_EQ(holder.bases[2], nullptr);
    // The element type is checked for each write, just as for a single reference field.
    EXPECT_FALSE(bases.Set(1, Value(std::make_shared<Unrelated>())));
    EXPECT_EQ(bases.Get(0).AsRecord(), std::static_pointer_cast<Halvern::Object>(holder.bases[0]));

    // std::vector<bool> packs its elements and cannot hand out a bool&, so it needs its own check
    // that writes through a ListRef work.
    holder.switches = {false};
    const Halvern::ListRef switches = *FieldOf("switches").Get(holder).AsList();
    EXPECT_TRUE(switches.Set(0, Value(true)));
    EXPECT_TRUE(switches.Append(Value(true)));
    EXPECT_EQ(holder.switches, (std::vector<bool>{true, true}));
}

TEST_F(FieldInfoTest, ANestedContainerReadsInPlaceToo)
{
    const Halvern::DictionaryRef tags = *FieldOf("tagsByColor").Get(holder).AsDictionary();
    // NewList makes a list that belongs to no field, with strings as its elements.
    Value list = Value::NewList(TypeOf<std::vector<std::string>>());
    ASSERT_TRUE(list.AsList()->Append(Value("warm")));
    EXPECT_TRUE(tags.Set(Value(1), list));
    EXPECT_FALSE(tags.Set(Value("Red"), list));  // the key converts to the enumeration's value, not its name
    // The key is valid here, but a number cannot become a list of strings, so the entry is
    // refused.
    EXPECT_FALSE(tags.Set(Value(2), Value(5)));

    // Get returns a reference to the vector inside the map, so this append changes the holder
    // while the list that was passed to Set keeps its single entry.
    ASSERT_TRUE(tags.Get(Value(1)).AsList()->Append(Value("bright")));
    EXPECT_EQ(holder.tagsByColor[Color::Red], (std::vector<std::string>{"warm", "bright"}));
    EXPECT_EQ(list.AsList()->Size(), 1u);  // the stored list was copied in
}

TEST_F(FieldInfoTest, AListOfListsHandsOutInPlaceInnerLists)
{
    const Halvern::ListRef grid = *FieldOf("grid").Get(holder).AsList();
    // The new inner lists start empty and not null, so the next line can append to one directly.
    EXPECT_TRUE(grid.Resize(2));
    ASSERT_TRUE(grid.Get(1).AsList()->Append(Value(9)));
    EXPECT_EQ(holder.grid, (std::vector<std::vector<std::int32_t>>{{}, {9}}));
    EXPECT_FALSE(grid.Append(Value::NewList(TypeOf<std::vector<std::string>>())));  // another element type
    // The second argument is the length, so this inner list has one element. The outer list grows
    // from 2 to 3.
    EXPECT_TRUE(grid.Append(Value::NewList(TypeOf<std::vector<std::int32_t>>(), 1)));
    EXPECT_EQ(holder.grid.size(), 3u);
}

TEST_F(FieldInfoTest, AnObjectFieldTakesAnyRecordAndAnOptionalEnumTakesItsValues)
{
    EXPECT_TRUE(FieldOf("anyRecord").Set(holder, Value(std::make_shared<Unrelated>())));
    // Comparing addresses is enough, since a type is described by one TypeInfo object. It also
    // shows that the stored record keeps its own type behind the general field.
    EXPECT_EQ(&holder.anyRecord->GetTypeInfo(), &TypeOf<Unrelated>());
    EXPECT_FALSE(FieldOf("anyRecord").Set(holder, Value(1)));
    EXPECT_TRUE(FieldOf("maybeColor").Set(holder, Value(2)));
    EXPECT_EQ(holder.maybeColor, Color::Green);
    // For an optional, InnerType gives the type it wraps.
    EXPECT_EQ(FieldOf("maybeColor").FieldType().InnerType(), &TypeOf<Color>());
}

TEST_F(FieldInfoTest, DictionaryEntriesComeInKeyOrder)
{
    const Halvern::DictionaryRef counts = *FieldOf("counts").Get(holder).AsDictionary();
    EXPECT_TRUE(counts.Set(Value("b"), Value(2)));
    EXPECT_TRUE(counts.Set(Value("a"), Value(1)));
    // Writing to an existing key replaces its value, so the size stays 2 and "b" ends up as 3.
    EXPECT_TRUE(counts.Set(Value("b"), Value(3)));
    EXPECT_FALSE(counts.Set(Value(7), Value(1)));  // a number is no text key
    ASSERT_EQ(counts.Size(), 2u);
    const auto entries = counts.Entries();
    // "b" was stored first, so finding "a" in front shows that entries follow key order and not
    // the order of insertion.
    EXPECT_EQ(entries[0].first, Value("a"));
    EXPECT_EQ(entries[1].second, Value(3));
    EXPECT_TRUE(counts.Remove(Value("a")));
    EXPECT_EQ(holder.counts, (std::map<std::string, std::int32_t>{{"b", 3}}));
}

TEST_F(FieldInfoTest, AValueRecordIsReadAsACopyAndWrittenBack)
{
    holder.point.x = 1;
    const FieldInfo& point = FieldOf("point");
    // For a value record Get builds a separate Point. Setting x to 10 on it leaves the holder at 1
    // until the record is written back with Set.
    const std::shared_ptr<Point> copy = point.Get(holder).AsRecord<Point>();
    ASSERT_NE(copy, nullptr);
    copy->x = 10;
    EXPECT_EQ(holder.point.x, 1);

    EXPECT_TRUE(point.Set(holder, Value(copy)));
    EXPECT_EQ(holder.point.x, 10);
    EXPECT_FALSE(point.Set(holder, Value()));  // a value record has no null
    EXPECT_FALSE(point.Set(holder, Value(std::make_shared<Derived>())));

    holder.points = {Point()};
    const Halvern::ListRef points = *FieldOf("points").Get(holder).AsList();
    // The same holds for value records in a list: the ListRef is live, but the record it returns
    // is a copy, so y changes on a temporary and the holder keeps 0.
    points.Get(0).AsRecord<Point>()->y = 5;
    EXPECT_EQ(holder.points[0].y, 0);
}

TEST_F(FieldInfoTest, AnArrayKeepsItsLength)
{
    const FieldInfo& fixed = FieldOf("fixed");
    const Halvern::ListRef array = *fixed.Get(holder).AsList();
    EXPECT_TRUE(array.IsFixedSize());
    EXPECT_FALSE(array.Append(Value(1)));
    EXPECT_FALSE(array.Resize(4));
    // Asking for the length the array already has is accepted, as nothing needs to change; a
    // length of 4 was refused just above.
    EXPECT_TRUE(array.Resize(3));
    EXPECT_TRUE(array.Set(2, Value(8)));
    EXPECT_EQ(holder.fixed, (Halvern::Array<std::int32_t>{0, 0, 8}));

    // A new array of another length replaces the field whole.
    EXPECT_TRUE(fixed.Set(holder, Value::NewList(TypeOf<Halvern::Array<std::int32_t>>(), 2)));
    EXPECT_EQ(holder.fixed.Length(), 2u);
    EXPECT_FALSE(fixed.Set(holder, Value::NewList(TypeOf<std::vector<std::int32_t>>(), 1)));  // a list is no array
    EXPECT_EQ(holder.fixed.Length(), 2u);
}

TEST_F(FieldInfoTest, AConstInstanceGivesReadOnlyContainersAndConstFieldsRefuseWrites)
{
    holder.numbers = {1};
    // Reading through a const reference is what makes the list read-only; the same field read from
    // holder itself would accept these writes.
    const Holder& view = holder;
    const Halvern::ListRef numbers = *FieldOf("numbers").Get(view).AsList();
    EXPECT_EQ(numbers.Size(), 1u);
    EXPECT_FALSE(numbers.Append(Value(2)));
    EXPECT_FALSE(numbers.Clear());
    EXPECT_EQ(holder.numbers.size(), 1u);

    const FieldInfo& constant = FieldOf("constant");
    EXPECT_TRUE(constant.IsReadOnly());
    EXPECT_EQ(constant.Get(holder), Value(5));
    EXPECT_FALSE(constant.Set(holder, Value(6)));
}

TEST_F(FieldInfoTest, AGeneralObjectFieldNeverPointsIntoAnotherObject)
{
    Holder other;
    other.numbers = {1};
    const FieldInfo& anything = FieldOf("anything");
    // The value read from other refers to other's vector. Storing it takes a copy, so the 2 pushed
    // afterwards does not show and holder does not depend on other's lifetime.
    EXPECT_TRUE(anything.Set(holder, FieldOf("numbers").Get(other)));
    other.numbers.push_back(2);
    const Halvern::ListRef stored = *anything.Get(holder).AsList();
    EXPECT_TRUE(stored.IsOwned());
    EXPECT_EQ(stored.Size(), 1u);
    EXPECT_TRUE(stored.Append(Value(7)));  // shared with the field, as an object reference is
    // The copied element and the 7 appended through stored make 2, so the ListRef and the field
    // share one list.
    EXPECT_EQ(holder.anything.AsList()->Size(), 2u);

    EXPECT_TRUE(anything.Set(holder, Value("text")));
    EXPECT_EQ(holder.anything, Value("text"));
}

TEST_F(FieldInfoTest, AnInstanceOfAnotherTypeHasNoSuchField)
{
    // Derived is not a Holder, so the field's location means nothing in it. Get answers with null
    // and Set with false, and neither throws.
    Derived derived;
    const FieldInfo& number = FieldOf("number");
    EXPECT_TRUE(number.Get(derived).IsNull());
    EXPECT_FALSE(number.Set(derived, Value(1)));

    // An inherited field works on the subtype.
    const FieldInfo& baseName = *TypeOf<Base>().GetField("baseName");
    EXPECT_TRUE(baseName.Set(derived, Value("renamed")));
    EXPECT_EQ(derived.baseName, "renamed");
}

TEST_F(FieldInfoTest, StaticFieldsReadAndWriteTheVariable)
{
    const FieldInfo* hash = TypeOf<Holder>().GetStaticField("HashValue");
    ASSERT_NE(hash, nullptr);
    EXPECT_TRUE(hash->IsStatic());
    EXPECT_EQ(hash->GetStatic(), Value("abc"));
    EXPECT_TRUE(hash->SetStatic(Value("def")));
    EXPECT_EQ(Holder::HashValue, "def");
    // The variable outlives the test, and the read above expects "abc", so a repeated run would
    // fail without this. The checks after the write are EXPECT ones, which do not leave the test
    // early, so this line is still reached.
    Holder::HashValue = "abc";

    const FieldInfo* version = TypeOf<Holder>().GetStaticField("kVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetStatic(), Value(3));
    // The variable is const, so the field can be read but a write is refused.
    EXPECT_FALSE(version->SetStatic(Value(4)));
    EXPECT_EQ(TypeOf<Holder>().GetField("HashValue"), nullptr);  // static fields are not instance fields
}

TEST_F(FieldInfoTest, AStaticClassOffersItsConstantsByName)
{
    // Looked up by its registered full name, as code would do that has no C++ type at hand.
    const Halvern::TypeInfo* generated =
        Halvern::Utility::ReflectionUtility::GetType("Halvern.Tests.Reflection.GeneratedHash");
    ASSERT_NE(generated, nullptr);
    EXPECT_TRUE(generated->IsAbstract());
    EXPECT_FALSE(generated->HasFactory());
    const FieldInfo* hash = generated->GetStaticField("HashValue");
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(hash->GetStatic(), Value("0f1e"));
    EXPECT_EQ(&hash->FieldType(), &TypeOf<std::string>());
    EXPECT_FALSE(hash->SetStatic(Value("ffff")));
    // The lookup uses the name given at registration, which here differs from the C++ member
    // kVariant.
    EXPECT_EQ(generated->GetStaticField("Variant")->GetStatic(), Value("release"));
}

TEST_F(FieldInfoTest, MarkersAndFlagsComeFromTheRegistration)
{
    // The alias is the text passed to the SerializeToJsonAsAttribute on this field. A field
    // without that marker has an empty alias.
    EXPECT_EQ(FieldOf("number").Alias(), "n");
    EXPECT_EQ(FieldOf("text").Alias(), "");
    EXPECT_TRUE(FieldOf("number").HasAttribute<Halvern::Serialization::Json::SerializeToJsonAsAttribute>());
    EXPECT_FALSE(TypeOf<Base>().GetField("hidden")->IsPublic());
    EXPECT_EQ(&FieldOf("bases").FieldType(), &TypeOf<std::vector<std::shared_ptr<Base>>>());
    // A field holding a shared pointer reports the type pointed to, whereas a list of shared
    // pointers, as above, is a type of its own.
    EXPECT_EQ(&FieldOf("base").FieldType(), &TypeOf<Base>());
    EXPECT_EQ(&FieldOf("point").DeclaringType(), &TypeOf<Holder>());
}

}  // namespace
