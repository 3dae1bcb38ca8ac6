#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore;

/// The game's preferences facade: forwards to the store the engine runtime binds at start.
///
/// Keys are case-sensitive; a read of a missing key or of another type than stored gives the default. Every write
/// is stored in the file at once; `Save` (and the runtime's commit at the end of every frame and on pause and quit)
/// only retries writes that could not be stored. Before a
/// store is bound, reads give the defaults and the first write logs one error (again after each new `Bind`).
class PlayerPrefs {
public:
    /// Return the int under `key`, or `defaultValue`.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    /// Store an int under `key`.
    static void SetInt(std::string_view key, std::int32_t value);
    /// Return the float under `key`, or `defaultValue`.
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Store a float under `key`.
    static void SetFloat(std::string_view key, float value);
    /// Return the string under `key`, or `defaultValue`.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Store a string under `key`.
    static void SetString(std::string_view key, std::string_view value);
    /// Return whether `key` holds a value.
    [[nodiscard]] static bool HasKey(std::string_view key);
    /// Remove `key` and its value.
    static void DeleteKey(std::string_view key);
    /// Remove every key and value.
    static void DeleteAll();
    /// Retry the writes that could not be stored; a failure is logged by the store and the writes stay pending.
    static void Save();

    /// Bind the store the facade forwards to, or null to unbind. The runtime owns the store and unbinds it before
    /// destroying it, after worker threads that may write preferences have stopped.
    static void Bind(PreferenceStore* store);
    /// Return the bound store, or null.
    [[nodiscard]] static PreferenceStore* Bound();
};

}  // namespace Engine
