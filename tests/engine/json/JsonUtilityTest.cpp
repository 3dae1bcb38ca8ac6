/*
 * Checks the mapping between C++ records and JSON text. A record lists its fields in a static
 * JsonFields tuple of key and member pointer, and that tuple alone decides what is written, in
 * which order, and what is read back. Reading starts from a record that already has values and
 * replaces only the fields whose key and kind of value match. Text that is not a single JSON
 * object throws and leaves the record as it was.
 */
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Written as its number, so Rare appears as 3 in the text and renumbering a value would change the
// meaning of saved data.
enum class Rarity { Common, Rare = 3 };

struct Instance {
    std::string packetID;
    bool isShiny = false;
    double savedValue = 0;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"packetID", &Instance::packetID},
                          Engine::JsonField{"isShiny", &Instance::isShiny},
                          Engine::JsonField{"savedValue", &Instance::savedValue}};
    }
    bool operator==(const Instance&) const = default;
};

// Fields in an order that is not alphabetical, so a sorted writer shows.
struct Card {
    // Starting values other than empty or zero let a test tell a field that was kept from one that
    // was cleared.
    std::string name = "start";
    int power = 7;
    std::int64_t serial = 0;
    float weight = 0;
    Rarity rarity = Rarity::Common;
    Instance instance;
    std::vector<Instance> copies;
    std::vector<bool> flags;
    std::string notListed = "kept";  // not in JsonFields: never written or read

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"name", &Card::name},     Engine::JsonField{"power", &Card::power},
                          Engine::JsonField{"serial", &Card::serial}, Engine::JsonField{"weight", &Card::weight},
                          Engine::JsonField{"rarity", &Card::rarity}, Engine::JsonField{"instance", &Card::instance},
                          Engine::JsonField{"copies", &Card::copies}, Engine::JsonField{"flags", &Card::flags}};
    }
    // Compares every member, notListed included, so a round trip is equal only once that field has
    // been copied by hand.
    bool operator==(const Card&) const = default;
};

struct Base {
    int level = 1;
    static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"level", &Base::level}}; }
};

struct Derived : Base {
    std::string id;
    static constexpr auto JsonFields()
    {
        // The base tuple goes first, which puts level before id in the text.
        return std::tuple_cat(Base::JsonFields(), std::tuple{Engine::JsonField{"id", &Derived::id}});
    }
};

TEST(JsonUtility, WritesTheListedFieldsCompactlyInTheirOrderAndReadsThemBack)
{
    Card card;
    card.name = "Quote \" and \xC3\xA9";
    card.power = -3;
    // Far above 2^53, so a detour through a double would change the last digits.
    card.serial = std::numeric_limits<std::int64_t>::max();
    // Must come out as 0.1: widening the float to a double first would print the extra digits of
    // its rounding error.
    card.weight = 0.1f;
    card.rarity = Rarity::Rare;
    card.instance = {"p1", true, 2.5};
    // Covers both number forms: 1e21 is written with an exponent, and a whole double keeps its
    // decimal part as 0.0.
    card.copies = {{"p2", false, 1e21}, {"p3", true, 0}};
    card.flags = {true, false};
    card.notListed = "changed";

    const std::string text = Engine::JsonUtility::ToJson(card);
    EXPECT_EQ(text,
              "{\"name\":\"Quote \\\" and \xC3\xA9\",\"power\":-3,\"serial\":9223372036854775807,\"weight\":0.1,"
              "\"rarity\":3,\"instance\":{\"packetID\":\"p1\",\"isShiny\":true,\"savedValue\":2.5},"
              "\"copies\":[{\"packetID\":\"p2\",\"isShiny\":false,\"savedValue\":1e+21},"
              "{\"packetID\":\"p3\",\"isShiny\":true,\"savedValue\":0.0}],\"flags\":[true,false]}");

    Card read = Engine::JsonUtility::FromJson<Card>(text);
    EXPECT_EQ(read.notListed, "kept");
    // The text never held this field, so it is copied over before the whole records are compared.
    read.notListed = card.notListed;
    EXPECT_EQ(read, card);
}

TEST(JsonUtility, ADerivedRecordWritesItsBaseFieldsFirst)
{
    Derived record;
    record.level = 4;
    record.id = "x";
    EXPECT_EQ(Engine::JsonUtility::ToJson(record), "{\"level\":4,\"id\":\"x\"}");
    // The keys are in the opposite order to the tuple, so fields are found by name and not by
    // position.
    const auto read = Engine::JsonUtility::FromJson<Derived>("{\"id\":\"y\",\"level\":9}");
    EXPECT_EQ(read.level, 9);
    EXPECT_EQ(read.id, "y");
}

TEST(JsonUtility, NumbersThatAreNotFiniteAreWrittenAsNullAndReadAsTheStartingValue)
{
    Instance instance;
    instance.savedValue = std::numeric_limits<double>::quiet_NaN();
    const std::string text = Engine::JsonUtility::ToJson(instance);
    EXPECT_EQ(text, "{\"packetID\":\"\",\"isShiny\":false,\"savedValue\":null}");
    // Reading null leaves the field alone, so the value is the 0 a new Instance starts with and
    // the NaN is lost.
    EXPECT_EQ(Engine::JsonUtility::FromJson<Instance>(text).savedValue, 0.0);
}

struct ReadCase {
    const char* name;
    const char* json;
    Card expected;
};

// Builds a default Card and lets the caller alter it, so each table row states only what differs
// from the start.
Card With(auto change)
{
    Card card;
    change(card);
    return card;
}

class JsonUtilityRead : public testing::TestWithParam<ReadCase> {};

TEST_P(JsonUtilityRead, FillsWhatMatchesAndKeepsTheRest)
{
    EXPECT_EQ(Engine::JsonUtility::FromJson<Card>(GetParam().json), GetParam().expected);
}

// A value that does not fit leaves the starting one. 4294967296 is 2^32, which would wrap to 0 in
// a 32-bit int, but power stays 7. A fraction does fit once cut, so -2.9 gives -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonUtilityRead,
    testing::Values(ReadCase{"EmptyObject", "{}", Card{}},
                    ReadCase{"UnknownKeysIgnored", R"({"other":1,"name":"n"})", With([](Card& c) { c.name = "n"; })},
                    ReadCase{"LetterCaseCounts", R"({"Power":1})", Card{}},
                    ReadCase{"NullKeepsTheStart", R"({"power":null,"name":null})", Card{}},
                    ReadCase{"TextIntoNumberKept", R"({"power":"12"})", Card{}},
                    ReadCase{"NumberIntoTextKept", R"({"name":12})", Card{}},
                    ReadCase{"OutOfRangeIntegerKept", R"({"power":4294967296})", Card{}},
                    ReadCase{"NegativeIntoUnsignedRangeKept", R"({"serial":-1})", With([](Card& c) { c.serial = -1; })},
                    ReadCase{"FractionCutTowardZero", R"({"power":-2.9})", With([](Card& c) { c.power = -2; })},
                    ReadCase{"IntegerIntoFloat", R"({"weight":3})", With([](Card& c) { c.weight = 3; })},
                    ReadCase{"BeyondFloatKept", R"({"weight":1e300})", Card{}},
                    ReadCase{"MissingNestedRecordStaysEmpty", R"({"instance":null,"copies":null})", Card{}},
                    ReadCase{"NestedRecordFilledInPart", R"({"instance":{"isShiny":true}})",
                             With([](Card& c) { c.instance.isShiny = true; })},
                    ReadCase{"WrongElementKeepsItsPlace", R"({"copies":[5,{"packetID":"b"}],"flags":[1,true]})",
                             With([](Card& c) {
                                 // The 5 is no record, but it still takes up index 0 as a default
                                 // Instance, so the entry for b stays at index 1.
                                 c.copies = {Instance{}, Instance{"b", false, 0}};
                                 // The number 1 does not count as true, so its element gets the
                                 // default false.
                                 c.flags = {false, true};
                             })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonUtility, TextThatIsNotAnObjectIsRefusedAndTheRecordKept)
{
    // The array and the string are valid JSON but not objects, and two objects in a row are
    // refused as well.
    for (const char* text : {"", "[1]", "\"x\"", "{\"power\":1", "{} {}", "nope"}) {
        Card card;
        card.power = 11;
        EXPECT_THROW(Engine::JsonUtility::FromJsonOverwrite(text, card), Engine::JsonMappingError) << text;
        // The unclosed text names power with the value 1, so keeping 11 shows that nothing is
        // written until the whole text has parsed.
        EXPECT_EQ(card.power, 11) << text;
    }
}

// A list entry that shares its instance with other lists, as the game's saved card lists do.
struct SharedEntry {
    std::string name;
    // Starts with a record of its own, so an entry has something to write even before it is
    // filled.
    std::shared_ptr<Instance> instance = std::make_shared<Instance>();

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"name", &SharedEntry::name},
                          Engine::JsonField{"instance", &SharedEntry::instance}};
    }
};

TEST(JsonUtility, ASharedRecordIsWrittenAsTheRecordAndReadIntoAFreshOne)
{
    SharedEntry entry;
    entry.name = "a";
    entry.instance->packetID = "p";
    EXPECT_EQ(Engine::JsonUtility::ToJson(entry),
              R"({"name":"a","instance":{"packetID":"p","isShiny":false,"savedValue":0.0}})");
    entry.instance.reset();
    // An empty pointer is written as null, and the key is kept.
    EXPECT_EQ(Engine::JsonUtility::ToJson(entry), R"({"name":"a","instance":null})");

    SharedEntry target;
    const std::shared_ptr<Instance> sharedWithAnotherList = target.instance;
    Engine::JsonUtility::FromJsonOverwrite(R"({"instance":{"isShiny":true}})", target);
    ASSERT_NE(target.instance, nullptr);
    // Reading puts a new record behind the pointer instead of changing the old one, so other
    // holders of the old record do not see the new values.
    EXPECT_NE(target.instance, sharedWithAnotherList);
    EXPECT_TRUE(target.instance->isShiny);
    EXPECT_FALSE(sharedWithAnotherList->isShiny);

    for (const char* keeps : {R"({"instance":null})", R"({"instance":3})", R"({"instance":[]})"}) {
        const std::shared_ptr<Instance> before = target.instance;
        Engine::JsonUtility::FromJsonOverwrite(keeps, target);
        // This compares pointers, not contents: null, a number or an array must leave the very
        // same record in place.
        EXPECT_EQ(target.instance, before) << keeps;
    }
}

TEST(JsonUtility, OverwriteLeavesFieldsTheTextDoesNotName)
{
    Card card;
    card.power = 11;
    card.name = "mine";
    // Only power is named, so name must keep the value set above and not return to its starting
    // value.
    Engine::JsonUtility::FromJsonOverwrite(R"({"power":2})", card);
    EXPECT_EQ(card.power, 2);
    EXPECT_EQ(card.name, "mine");
}

}  // namespace
