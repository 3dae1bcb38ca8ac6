/*
 * Builds preference keys and runs a self-test that writes sample values and logs what comes back.
 * The test alternates writes with helpers that read one key as several types. This relies on the
 * asynchronous forms calling back before they return: the log keeps the order of the calls, and
 * the callbacks can capture the helpers' parameters by reference.
 */
#include "game/foundation/store/Database.h"

#include <optional>

#include "engine/Debug.h"
#include "engine/json/JsonObject.h"
#include "engine/runtime/NumberText.h"

namespace Game {

namespace {

constexpr const char* kTestStore = "atest";

void LogRead(std::string_view key, std::string_view type, const std::string& value)
{
    Engine::Debug::Log("ASYNC " + std::string(key) + " as " + std::string(type) + " = " + value);
}

// Read `key` as each of the four plain kinds and log every answer.
void LogPlainReads(const Database& database, std::string_view key)
{
    database.ReadValueAsync<std::string>(kTestStore, key,
                                         [&](bool, std::string value) { LogRead(key, "string", value); });
    database.ReadValueAsync<int>(kTestStore, key, [&](bool, int value) { LogRead(key, "int", std::to_string(value)); });
    database.ReadValueAsync<float>(
        kTestStore, key, [&](bool, float value) { LogRead(key, "float", Engine::NumberText::Format(value)); });
    database.ReadValueAsync<double>(
        kTestStore, key, [&](bool, double value) { LogRead(key, "double", Engine::NumberText::Format(value)); });
}

void LogRecordRead(const Database& database, std::string_view key)
{
    // A missing record arrives as an empty optional and is logged as null, so it is never
    // dereferenced.
    database.ReadValueAsync<Database::TestRecord>(
        kTestStore, key, [&](bool, std::optional<Database::TestRecord> value) {
            LogRead(key, "TestRecord", value ? Engine::JsonUtility::ToJson(*value) : "null");
        });
}

void LogNodeRead(const Database& database, std::string_view key)
{
    database.ReadValueAsync<Engine::JsonNode>(kTestStore, key, [&](bool, const Engine::JsonNode& value) {
        LogRead(key, "JSONNode", Engine::JsonText(value));
    });
}

}  // namespace

// For example, store "atest" and key "intValue" give "atest.intValue".
std::string Database::PreferenceKey(std::string_view store, std::string_view key)
{
    std::string joined(store);
    joined += '.';
    joined += key;
    return joined;
}

void Database::Test()
{
    // The type is spelled out because a literal would otherwise be deduced as a character array.
    // The sample numbers are whole, since a fraction read as an int raises
    // DatabaseConversionError.
    WriteValueAsync<std::string>(kTestStore, "stringValue", "100", nullptr);
    LogPlainReads(*this, "stringValue");
    WriteValueAsync(kTestStore, "intValue", 100, nullptr);
    LogPlainReads(*this, "intValue");
    WriteValueAsync(kTestStore, "floatValue", 100.0f, nullptr);
    LogPlainReads(*this, "floatValue");
    WriteValueAsync(kTestStore, "doubleValue", 100.0, nullptr);
    LogPlainReads(*this, "doubleValue");
    WriteValueAsync(kTestStore, "typeValue", TestRecord{100}, nullptr);
    LogRecordRead(*this, "typeValue");
    Engine::JsonObject hello;
    hello["hello"] = "world";
    WriteValueAsync(kTestStore, "jsonValue", hello, nullptr);
    LogNodeRead(*this, "jsonValue");
    // The test writes nothing under this key, so with no stored text the reads give an empty
    // string, zeros, no record and a null node.
    LogPlainReads(*this, "missing value");
    LogRecordRead(*this, "missing value");
    LogNodeRead(*this, "missing value");
}

}  // namespace Game
