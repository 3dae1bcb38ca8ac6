/*
 * Checks a typed store that keeps each value as text in PlayerPrefs under the store name, a full
 * stop and the key. Values go in and out through the Read and Write templates, while the fixture's
 * Stored looks at the raw text, so the written format is pinned apart from the conversion back.
 * Two tables of cases cover the exact text written and the reads that must throw; the single tests
 * cover culture, key joining, JSON, callbacks and the self-test log. Many tests reuse the same
 * keys, such as "s.k", so they count on starting with nothing stored.
 */
#include "game/foundation/store/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonArray.h"
#include "engine/json/JsonObject.h"
#include "framework/core/utility/CurrentCulture.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::Database;

// A record the store turns into JSON through the member list in JsonFields. The order of that list
// is the key order of the text, as the Record case expects name, level, scores. The defaulted
// equality lets a test compare a record read back in one step.
struct Profile {
    std::string name;
    int level = 0;
    std::vector<double> scores;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"name", &Profile::name}, Engine::JsonField{"level", &Profile::level},
                          Engine::JsonField{"scores", &Profile::scores}};
    }
    bool operator==(const Profile&) const = default;
};

// A culture that writes "0,5", as a German device does.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the single character of value 3, which means groups of three digits. A
    // stream using this facet would write 1234.5 as "1.234,5", so either separator leaking into
    // stored text would show.
    std::string do_grouping() const override { return "\3"; }
};

class DatabaseTest : public testing::Test {
protected:
    // The fallback text tells a missing key apart from a key that holds an empty string.
    static std::string Stored(const std::string& key) { return Engine::PlayerPrefs::GetString(key, "<absent>"); }

    // The test framework constructs a new fixture for each test, so the engine lives exactly as
    // long as one test.
    Engine::TestEngine engine;
};

TEST_F(DatabaseTest, AnAbsentKeyReadsAsTheEmptyValueOfEachType)
{
    EXPECT_EQ(Database::Read<int>("s", "k"), 0);
    EXPECT_EQ(Database::Read<double>("s", "k"), 0.0);
    EXPECT_FALSE(Database::Read<bool>("s", "k"));
    EXPECT_EQ(Database::Read<std::string>("s", "k"), "");
    EXPECT_TRUE(Database::Read<Engine::JsonNode>("s", "k").is_null());
    EXPECT_TRUE(Database::Read<Engine::JsonObject>("s", "k").is_null());
    EXPECT_TRUE(Database::Read<Engine::JsonArray>("s", "k").is_null());
    // A record has no natural empty value such as 0, so it is read as an optional and absence is
    // nullopt.
    EXPECT_EQ(Database::Read<Profile>("s", "k"), std::nullopt);
    EXPECT_EQ(Database::Read<int>("s", "k", "5"), 5);  // the default text converts like stored text
    EXPECT_EQ(Database::Read<std::string>("s", "k", "5"), "5");
    EXPECT_EQ(Stored("s.k"), "<absent>");  // reading writes nothing
}

struct WriteCase {
    const char* name;
    // Write is a template, so the value type has to be fixed inside a closure. That lets one table
    // mix numbers, text, records and nodes.
    std::function<void()> write;
    const char* stored;
};

class DatabaseWrite : public DatabaseTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(DatabaseWrite, StoresInvariantText)
{
    GetParam().write();
    // The rows share one store and key, so this single check serves the whole table.
    EXPECT_EQ(Stored("store.key"), GetParam().stored);
}

// The expected texts pin the format: a float keeps 7 significant digits and a double 15, so a
// third is cut to that many threes, and 100.0f loses its point. Booleans are capitalised. A plain
// string is stored as it is, with no quotes and no trimming, so " 1,5 " keeps both spaces and its
// comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseWrite,
    testing::Values(WriteCase{"Int", [] { Database::Write("store", "key", -100); }, "-100"},
                    WriteCase{"WholeFloat", [] { Database::Write("store", "key", 100.0f); }, "100"},
                    WriteCase{"FloatThird", [] { Database::Write("store", "key", 1.0f / 3); }, "0.3333333"},
                    WriteCase{"DoubleThird", [] { Database::Write("store", "key", 1.0 / 3); }, "0.333333333333333"},
                    WriteCase{"True", [] { Database::Write("store", "key", true); }, "True"},
                    WriteCase{"False", [] { Database::Write("store", "key", false); }, "False"},
                    WriteCase{"StringUnchanged", [] { Database::Write<std::string>("store", "key", " 1,5 "); },
                              " 1,5 "},
                    WriteCase{"Record",
                              [] {
                                  Database::Write("store", "key", Profile{"Ann", 3, {0.5}});
                              },
                              R"({"name":"Ann","level":3,"scores":[0.5]})"},
                    WriteCase{"Node",
                              [] {
                                  Engine::JsonObject node;
                                  node["hello"] = "world";
                                  // Added after "hello" although it sorts before it: the expected
                                  // text shows that keys keep their insertion order.
                                  node["a"] = 1;
                                  Database::Write("store", "key", node);
                              },
                              R"({"hello":"world","a":1})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, NumbersConvertBetweenTheirTypes)
{
    // Only text is stored, not the type written, so a number can be read as another type whenever
    // its text fits. The int 100 becomes "100", which parses equally well as a float, a double or
    // a long long.
    Database::Write("s", "int", 100);
    EXPECT_EQ(Database::Read<float>("s", "int"), 100.0f);
    EXPECT_EQ(Database::Read<double>("s", "int"), 100.0);
    EXPECT_EQ(Database::Read<long long>("s", "int"), 100);
    Database::Write("s", "float", 100.0f);
    EXPECT_EQ(Stored("s.float"), "100");
    // Works because 100.0f was stored as "100"; a text with a fraction would be refused, as the
    // FractionAsInt case shows.
    EXPECT_EQ(Database::Read<int>("s", "float"), 100);
    Database::Write("s", "bool", true);
    // Set directly, since Write produces "True" for a bool. It shows that reading ignores case and
    // surrounding spaces.
    Engine::PlayerPrefs::SetString("s.shout", " TRUE ");
    EXPECT_TRUE(Database::Read<bool>("s", "bool"));
    EXPECT_TRUE(Database::Read<bool>("s", "shout"));
}

TEST_F(DatabaseTest, TheCultureNeverChangesTheText)
{
    // The call returns the former global locale, which is kept to be put back below. The new
    // locale object owns the facet and deletes it, so there is no matching delete here.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The framework keeps a culture of its own beside the C++ locale, so both are switched to
    // cover either source of a comma.
    Halvern::Utility::CurrentCulture::Set("de-DE");
    Database::Write("s", "half", 0.5f);
    Database::Write("s", "big", 1234.5);
    // Results are gathered while the comma culture is active and compared only after it is undone,
    // so the checks run under the former locale.
    const std::string half = Stored("s.half");
    const std::string big = Stored("s.big");
    // Reading is done under the comma culture too, as a parser that followed it would not take
    // "0.5" as a half.
    const float readHalf = Database::Read<float>("s", "half");
    std::locale::global(before);
    Halvern::Utility::CurrentCulture::Set("");
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(big, "1234.5");
    EXPECT_EQ(readHalf, 0.5f);
}

TEST_F(DatabaseTest, TheKeyJoinsStoreAndKeyWithAFullStopAndNoEscaping)
{
    // The pairs ("a", "b.c") and ("a.b", "c") both join to "a.b.c", so they share one entry and
    // the later write replaces the earlier. Callers who need separate entries must choose names
    // that do not join to the same text.
    Database::Write<std::string>("a", "b.c", "first");
    EXPECT_EQ(Database::Read<std::string>("a.b", "c"), "first");
    Database::Write<std::string>("a.b", "c", "second");
    EXPECT_EQ(Database::Read<std::string>("a", "b.c"), "second");
    EXPECT_EQ(Stored("a.b.c"), "second");
}

TEST_F(DatabaseTest, ARecordAndANodeComeBackWhole)
{
    // Each value tries a weak spot of the round trip: quotes that JSON must escape, a negative
    // number, a double small enough for an exponent, and a whole number in a list of doubles.
    const Profile written{"Bo \"B\"", -2, {1e-7, 3}};
    Database::Write("s", "profile", written);
    // The read gives an optional, and an empty one never equals a record, so this also proves that
    // something was found.
    EXPECT_EQ(Database::Read<Profile>("s", "profile"), written);
    Engine::JsonArray list;
    // An empty object and a null are the elements most easily dropped or merged, so both must come
    // back in place.
    list.push_back(Engine::JsonObject());
    list.push_back(nullptr);
    Database::Write("s", "list", list);
    EXPECT_EQ(Engine::JsonText(Database::Read<Engine::JsonArray>("s", "list")), "[{},null]");
    // The same stored text can be read as a general node, which accepts an array where JsonObject
    // would not.
    EXPECT_EQ(Engine::JsonText(Database::Read<Engine::JsonNode>("s", "list")), "[{},null]");
}

// One text and one read that must fail. Scalars raise the conversion error; JSON that does not
// parse or has the wrong kind raises the cast error.
struct BadReadCase {
    const char* name;
    const char* stored;
    std::function<void()> read;
    bool cast;  // else a conversion error
};

class DatabaseBadRead : public DatabaseTest, public testing::WithParamInterface<BadReadCase> {};

TEST_P(DatabaseBadRead, RaisesItsTypedError)
{
    // The text is planted past Write, because several cases need text that Write would not produce
    // for the type being read.
    Engine::PlayerPrefs::SetString("s.k", GetParam().stored);
    if (GetParam().cast) {
        EXPECT_THROW(GetParam().read(), Game::DatabaseCastError);
    } else {
        EXPECT_THROW(GetParam().read(), Game::DatabaseConversionError);
    }
    EXPECT_EQ(Stored("s.k"), GetParam().stored);  // nothing is lost
}

// The number cases sit where a lenient parser would quietly give a value: "0.5" must not be cut to
// 0, "-1" must not wrap round to a large unsigned, and 2147483648 is one more than the largest
// 32-bit int. Valid JSON is still refused when its kind is wrong, such as "[1]" read as an object
// or a record.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseBadRead,
    testing::Values(BadReadCase{"LettersAsInt", "abc", [] { (void)Database::Read<int>("s", "k"); }, false},
                    BadReadCase{"FractionAsInt", "0.5", [] { (void)Database::Read<int>("s", "k"); }, false},
                    BadReadCase{"BeyondInt", "2147483648", [] { (void)Database::Read<int>("s", "k"); }, false},
                    BadReadCase{"NegativeAsUnsigned", "-1", [] { (void)Database::Read<unsigned>("s", "k"); }, false},
                    BadReadCase{"CommaDecimal", "0,5", [] { (void)Database::Read<double>("s", "k"); }, false},
                    BadReadCase{"YesAsBool", "yes", [] { (void)Database::Read<bool>("s", "k"); }, false},
                    BadReadCase{"OneAsBool", "1", [] { (void)Database::Read<bool>("s", "k"); }, false},
                    BadReadCase{"NotJson", "{x", [] { (void)Database::Read<Engine::JsonNode>("s", "k"); }, true},
                    BadReadCase{"ArrayAsObject", "[1]", [] { (void)Database::Read<Engine::JsonObject>("s", "k"); },
                                true},
                    BadReadCase{"ObjectAsArray", "{}", [] { (void)Database::Read<Engine::JsonArray>("s", "k"); }, true},
                    BadReadCase{"ArrayAsRecord", "[1]", [] { (void)Database::Read<Profile>("s", "k"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, TheConversionErrorNamesTheTextAndTheKey)
{
    Engine::PlayerPrefs::SetString("atest.intValue", "abc");
    try {
        (void)Database::Read<int>("atest", "intValue");
        // Reached only when the read returns normally; without it a missing exception would let
        // the test pass.
        FAIL() << "no error";
    } catch (const Game::DatabaseConversionError& error) {
        EXPECT_STREQ(error.what(), "The text 'abc' stored under 'atest.intValue' is not a valid integer");
    }
}

TEST_F(DatabaseTest, TheAsynchronousFormsReportSuccessInsideTheCall)
{
    // The callbacks append here by reference and the engine is never stepped, so the comparison
    // below holds only if each callback runs before its call returns.
    std::vector<std::string> calls;
    Database::WriteAsync("s", "k", 7, [&](bool success, const std::string& message) {
        calls.push_back((success ? "wrote " : "failed ") + message);
    });
    Database::ReadAsync<int>("s", "k", [&](bool success, int value) {
        calls.push_back((success ? "read " : "failed ") + std::to_string(value));
    });
    // A missing record counts as a success with an empty optional, hence "read nothing" and not
    // "failed nothing".
    Database::ReadAsync<Profile>("s", "none", [&](bool success, const std::optional<Profile>& value) {
        calls.push_back(std::string(success ? "read " : "failed ") + (value ? "a profile" : "nothing"));
    });
    Database::WriteAsync("s", "quiet", 1, nullptr);  // no callback, no harm
    EXPECT_EQ(calls, (std::vector<std::string>{"wrote success", "read 7", "read nothing"}));
    EXPECT_EQ(Database::Read<int>("s", "quiet"), 1);
}

TEST_F(DatabaseTest, TheFrontMakesItsOwnStoreOnFirstUse)
{
    Database::Write("s", "k", 1);
    Database& made = Database::instance();
    EXPECT_EQ(made.gameObject().name, "Database");
    // The value written through the static call is visible through the instance, so both reach the
    // same data.
    EXPECT_EQ(made.ReadValue<int>("s", "k"), 1);
}

TEST_F(DatabaseTest, TheSelfTestLogsEveryRead)
{
    Database::instance().Test();
    std::vector<std::string> expected;
    // Four keys times four types give 16 lines, with the key as the outer loop because the log
    // order is compared too. The two JSON lines and six missing values bring the total to 24.
    for (const char* key : {"stringValue", "intValue", "floatValue", "doubleValue"}) {
        for (const char* type : {"string", "int", "float", "double"})
            expected.push_back(std::string("ASYNC ") + key + " as " + type + " = 100");
    }
    expected.push_back(R"(ASYNC typeValue as TestRecord = {"test":100})");
    expected.push_back(R"(ASYNC jsonValue as JSONNode = {"hello":"world"})");
    for (const char* line : {"string = ", "int = 0", "float = 0", "double = 0", "TestRecord = null", "JSONNode = null"})
        expected.push_back(std::string("ASYNC missing value as ") + line);
    // The whole list is compared, so an extra, missing or reordered ordinary log line fails the
    // test.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log), expected);
    EXPECT_EQ(Stored("atest.typeValue"), R"({"test":100})");
}

}  // namespace
