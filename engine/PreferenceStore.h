#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The player's key-value preferences: 32-bit ints, floats and strings under case-sensitive keys, kept in SQLite.
///
/// Reads come from a memory copy loaded at open. Every write changes that copy and is stored in the file at once,
/// as one atomic statement on a reused prepared statement (WAL journal, synchronous NORMAL), so a killed process
/// keeps every write that returned. A write that cannot be stored stays queued; the next write or `Commit` retries
/// the queue in one transaction, and `Commit` logs the failure. The engine runtime still commits at the end of every
/// frame and on pause and quit, which costs one locked flag test when nothing is queued.
///
/// A key holds one value of one type; writing another type replaces it, and reading a type other than the stored
/// one returns the caller's default. All members are thread-safe (one mutex); the game uses it from the main
/// thread, but a worker callback must not corrupt it.
class PreferenceStore {
public:
    /// Open or create the store in `file`, creating its parent folders. A file that is not a valid preferences
    /// database is renamed aside to "<file>.corrupt-<n>" (never deleted) with an error log, and an empty store is
    /// created in its place. Return null, with an error log, when no store can be opened there.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// Return an empty store in a private in-memory database: for tests; nothing outlives the object.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> OpenInMemory();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    /// Commit what is still queued (a failure is logged), then close the database.
    ~PreferenceStore();

    /// Return the int stored under `key`, or `defaultValue` when the key is absent or holds another type.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// Store an int under `key`, replacing any value of any type.
    void SetInt(std::string_view key, std::int32_t value);
    /// Return the float stored under `key` (bit for bit as stored), or `defaultValue` when absent or of another type.
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Store a float under `key`, replacing any value of any type; every float, NaN included, reads back exactly.
    void SetFloat(std::string_view key, float value);
    /// Return the string stored under `key`, or `defaultValue` when the key is absent or holds another type.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Store a string (any bytes) under `key`, replacing any value of any type.
    void SetString(std::string_view key, std::string_view value);
    /// Return whether `key` holds a value of any type.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// Remove `key` and its value; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Remove every key and value.
    void DeleteAll();

    /// Write every change still queued (writes that could not be stored when made) in one transaction; no-op
    /// when nothing is queued, the usual case. Return whether everything is stored. On failure the transaction is
    /// rolled back, one error is logged, and the changes stay queued for the next commit.
    bool Commit();
    /// Same as `Commit`: the name the preferences facade uses.
    bool Save() { return Commit(); }

    /// Return the database file, or empty for an in-memory store.
    [[nodiscard]] const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    PreferenceStore(sqlite3* database, std::filesystem::path file);
    static std::unique_ptr<PreferenceStore> TryOpen(const std::filesystem::path& file, bool& notADatabase,
                                                    std::string& error);
    int Initialize(std::string& error);
    int Load();
    void Put(std::string_view key, Value value);
    void StoreNowLocked();
    [[nodiscard]] const Value* Find(std::string_view key) const;
    std::optional<std::string> CommitLocked();

    mutable std::mutex mutex;
    sqlite3* database = nullptr;  // owned; closed in the destructor
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;  // what reads see
    // Writes not stored yet (none = delete the key): empty except after a failed store. Sorted, so a retried batch
    // fills the table's B-tree in key order.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingDeleteAll = false;  // clear the table before writing `pending`
};

}  // namespace Engine
