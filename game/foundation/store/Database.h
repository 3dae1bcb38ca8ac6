#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/PlayerPrefs.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonUtility.h"
#include "game/foundation/singletons/SafeInstancedManagerComponent.h"
#include "game/foundation/store/DatabaseError.h"
#include "game/foundation/store/internal/StoredText.h"

namespace Game {

// The typed local store
// =====================
//
// `Database` keeps typed values in the preference store. A value lives under a store name and a key; its
// preference key is the store name, "." and the key, with no escaping, so store "a" with key "b.c" and store "a.b"
// with key "c" name the same value. Every value is stored as text:
//
// - numbers and bools as invariant text, whatever the culture ("0.5", floats in 7 significant digits, doubles in
//   15, "True" and "False"), and strings unchanged; read back by the same rules, a bool in any letter case;
// - JSON nodes (`Engine::JsonNode`, `JsonObject`, `JsonArray`) as their compact JSON text;
// - plain records (`Engine::JsonRecord`) as the engine mapper's JSON of their fields.
//
// A read takes the stored text, or the default text when the key holds no text, and converts it like stored text.
// Empty text reads as the type's empty value: 0, false, "", a null node, or no record (an empty std::optional).
// Text that does not convert raises `DatabaseConversionError` (numbers and bools) or `DatabaseCastError` (JSON that
// does not parse, or is of another node kind than asked, or is not an object for a record).
//
// The asynchronous forms complete inside the call and always report success. The static front reaches the one
// `Database` of the scenes, creating it on first use. Main thread.

/// What `Database::Read` answers for a T: `std::optional<T>` for a record, T itself for every other value.
template <class T>
using DatabaseValue = typename internal::ReadResult<T>::type;

/// A typed key-value store over the preference store.
class Database : public SafeInstancedManagerComponent<Database> {
public:
    static constexpr const char* kTypeName = "Database";  ///< Names the singleton's object.

    /// The record of the self-test.
    struct TestRecord {
        int test = 0;  ///< The one field.

        static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"test", &TestRecord::test}}; }
    };

    /// Return the preference key of `key` in `store`: the two joined by ".".
    [[nodiscard]] static std::string PreferenceKey(std::string_view store, std::string_view key);

    /// Return the value under `key` in `store`, converting `defaultValue` when there is none.
    template <internal::Storable T>
    [[nodiscard]] static DatabaseValue<T> Read(std::string_view store, std::string_view key,
                                               std::string_view defaultValue = {})
    {
        return instance().ReadValue<T>(store, key, defaultValue);
    }
    /// Store `value` under `key` in `store`.
    template <internal::Storable T>
    static void Write(std::string_view store, std::string_view key, const T& value)
    {
        instance().WriteValue(store, key, value);
    }
    /// Read as `Read` and call `callback`, when given, with true and the value before returning.
    template <internal::Storable T>
    static void ReadAsync(std::string_view store, std::string_view key,
                          const std::function<void(bool, DatabaseValue<T>)>& callback,
                          std::string_view defaultValue = {})
    {
        instance().ReadValueAsync<T>(store, key, callback, defaultValue);
    }
    /// Write as `Write` and call `callback`, when given, with true and "success" before returning.
    template <internal::Storable T>
    static void WriteAsync(std::string_view store, std::string_view key, const T& value,
                           const std::function<void(bool, const std::string&)>& callback)
    {
        instance().WriteValueAsync(store, key, value, callback);
    }

    /// The instance form of `Read`.
    template <internal::Storable T>
    [[nodiscard]] DatabaseValue<T> ReadValue(std::string_view store, std::string_view key,
                                             std::string_view defaultValue = {}) const;
    /// The instance form of `Write`. The preference store keeps every write at once; nothing more is flushed.
    template <internal::Storable T>
    void WriteValue(std::string_view store, std::string_view key, const T& value) const;
    /// The instance form of `ReadAsync`.
    template <internal::Storable T>
    void ReadValueAsync(std::string_view store, std::string_view key,
                        const std::function<void(bool, DatabaseValue<T>)>& callback,
                        std::string_view defaultValue = {}) const
    {
        DatabaseValue<T> value = ReadValue<T>(store, key, defaultValue);
        if (callback) callback(true, std::move(value));
    }
    /// The instance form of `WriteAsync`.
    template <internal::Storable T>
    void WriteValueAsync(std::string_view store, std::string_view key, const T& value,
                         const std::function<void(bool, const std::string&)>& callback) const
    {
        WriteValue(store, key, value);
        if (callback) callback(true, "success");
    }

    /// A self-test the game never calls: writes one value of each kind to the store "atest", reads each back as
    /// the kinds it converts to, and reads an absent key as every kind, logging "ASYNC <key> as <type> = <value>"
    /// for each read.
    virtual void Test();
};

template <internal::Storable T>
DatabaseValue<T> Database::ReadValue(std::string_view store, std::string_view key, std::string_view defaultValue) const
{
    const std::string preferenceKey = PreferenceKey(store, key);
    const std::string text = Engine::PlayerPrefs::GetString(preferenceKey, defaultValue);
    if constexpr (internal::StoredNode<T>) {
        if (text.empty()) return T(nullptr);
        return internal::NodeFromText<T>(text, preferenceKey);
    } else if constexpr (internal::StoredRecord<T>) {
        if (text.empty()) return std::nullopt;
        return internal::RecordFromText<T>(text, preferenceKey);
    } else {
        if (text.empty()) return T{};
        return internal::ScalarFromText<T>(text, preferenceKey);
    }
}

template <internal::Storable T>
void Database::WriteValue(std::string_view store, std::string_view key, const T& value) const
{
    std::string text;
    if constexpr (internal::StoredNode<T>) {
        text = Engine::JsonText(value);
    } else if constexpr (internal::StoredRecord<T>) {
        text = Engine::JsonUtility::ToJson(value);
    } else {
        text = internal::ScalarText(value);
    }
    Engine::PlayerPrefs::SetString(PreferenceKey(store, key), text);
}

}  // namespace Game
