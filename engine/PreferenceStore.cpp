#include "engine/PreferenceStore.h"

#include "engine/Debug.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

// Type codes of the table's `type` column. Floats are stored as their 32-bit pattern in an INTEGER: SQLite turns
// a NaN REAL into NULL, and the bits keep every float exact.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Nothing else should write the file; if something does, fail this commit quickly and retry on the next one
// instead of stalling a frame.
constexpr int kBusyTimeoutMilliseconds = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Codes that say the file's content is not a usable preferences database (garbage, damage, a foreign schema).
// Anything else (busy, permissions, I/O) says nothing about the content, so the file is left where it is.
bool MeansNotADatabase(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

int Exec(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // The bound text lives in the store's maps until the statement is reset.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
}

// Return SQLITE_OK when the integrity check passes, SQLITE_CORRUPT (with its first finding in `error`) when it
// reports damage, or the code of the failing step.
int QuickCheck(sqlite3* database, std::string& error)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            error = ColumnBytes(statement, 0);
            code = error == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (code == SQLITE_OK) error.clear();
        }
    }
    sqlite3_finalize(statement);
    return code;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Move an unreadable database (and its journal files, which belong to it) to the first free "<file>.corrupt-<n>".
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error)
{
    std::error_code code;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!std::filesystem::exists(aside, code) && !std::filesystem::exists(WithSuffix(aside, "-wal"), code)) break;
    }
    std::filesystem::rename(file, aside, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    for (const char* journal : {"-wal", "-shm"}) {
        const auto from = WithSuffix(file, journal);
        if (std::filesystem::exists(from, code)) std::filesystem::rename(from, WithSuffix(aside, journal), code);
    }
    return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* database, std::filesystem::path file)
    : database(database), file(std::move(file))
{
}

PreferenceStore::~PreferenceStore()
{
    std::optional<std::string> error;
    {
        const std::lock_guard lock(mutex);
        error = CommitLocked();
    }
    if (error) Debug::LogError(*error);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close(database);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file)
{
    std::error_code code;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        Debug::LogError("Preferences folder cannot be created: " + file.parent_path().string() + ": " + code.message());
        return nullptr;
    }

    bool notADatabase = false;
    std::string error;
    if (auto store = TryOpen(file, notADatabase, error)) return store;
    if (!notADatabase) {
        Debug::LogError("Preferences cannot be opened: " + file.string() + ": " + error);
        return nullptr;
    }

    std::string moveError;
    const auto aside = SetAside(file, moveError);
    if (!aside) {
        Debug::LogError("Preferences file " + file.string() + " is not a valid database (" + error +
                        ") and cannot be moved aside: " + moveError);
        return nullptr;
    }
    Debug::LogError("Preferences file " + file.string() + " is not a valid database (" + error + "); moved to " +
                    aside->string() + ", starting with empty preferences");
    auto store = TryOpen(file, notADatabase, error);
    if (!store) Debug::LogError("Preferences cannot be created: " + file.string() + ": " + error);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory()
{
    bool notADatabase = false;
    std::string error;
    auto store = TryOpen({}, notADatabase, error);
    if (!store) Debug::LogError("In-memory preferences cannot be created: " + error);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::TryOpen(const std::filesystem::path& file, bool& notADatabase,
                                                          std::string& error)
{
    const bool inMemory = file.empty();
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;  // our mutex serialises
    const int code = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &database, flags, nullptr);
    if (code != SQLITE_OK) {
        error = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
        notADatabase = MeansNotADatabase(code);
        sqlite3_close(database);
        return nullptr;
    }
    // Private constructor: make_unique cannot reach it.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(database, file));
    if (const int failure = store->Initialize(error); failure != SQLITE_OK) {
        notADatabase = MeansNotADatabase(failure);
        return nullptr;
    }
    return store;
}

int PreferenceStore::Initialize(std::string& error)
{
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    int code = SQLITE_OK;
    if (!file.empty()) {
        // WAL with synchronous NORMAL: a commit is one append, and a killed process keeps every committed one.
        code = Exec(database, "PRAGMA journal_mode=WAL");
        if (code == SQLITE_OK) code = Exec(database, "PRAGMA synchronous=NORMAL");
        if (code == SQLITE_OK) code = QuickCheck(database, error);
        if (code != SQLITE_OK && !error.empty()) return code;
    }
    if (code == SQLITE_OK) code = Exec(database, kCreateTable);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(database, kUpsert, -1, &upsert, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(database, kDeleteOne, -1, &remove, nullptr);
    if (code == SQLITE_OK) code = Load();
    if (code != SQLITE_OK) error = sqlite3_errmsg(database);
    return code;
}

int PreferenceStore::Load()
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, kSelectAll, -1, &statement, nullptr);
    int unreadable = 0;
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        code = SQLITE_OK;
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL) {
            ++unreadable;
            continue;
        }
        std::string key = ColumnBytes(statement, 0);
        const int type = sqlite3_column_int(statement, 1);
        const int storage = sqlite3_column_type(statement, 2);
        const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            values.emplace(std::move(key), static_cast<std::int32_t>(number));
        } else if (type == kTypeFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            values.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            values.emplace(std::move(key), ColumnBytes(statement, 2));
        } else {
            ++unreadable;  // written by something else; left in the file, invisible to the game
        }
    }
    if (code == SQLITE_DONE) code = SQLITE_OK;
    sqlite3_finalize(statement);
    if (code == SQLITE_OK && unreadable > 0) {
        Debug::LogWarning("Preferences: ignored " + std::to_string(unreadable) + " unreadable entries in " +
                          file.string());
    }
    return code;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const std::lock_guard lock(mutex);
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value)
{
    Put(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const std::lock_guard lock(mutex);
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::lock_guard lock(mutex);
    const Value* value = Find(key);
    const auto* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    const std::lock_guard lock(mutex);
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    const std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    if (const auto queued = pending.find(key); queued != pending.end()) {
        queued->second.reset();
    } else {
        pending.emplace(std::string(key), std::nullopt);
    }
    StoreNowLocked();
}

void PreferenceStore::DeleteAll()
{
    const std::lock_guard lock(mutex);
    values.clear();
    pending.clear();
    pendingDeleteAll = true;
    StoreNowLocked();
}

bool PreferenceStore::Commit()
{
    std::optional<std::string> error;
    {
        const std::lock_guard lock(mutex);
        error = CommitLocked();
    }
    // Logged outside the lock: a console sink may read preferences.
    if (error) Debug::LogError(*error);
    return !error;
}

void PreferenceStore::Put(std::string_view key, Value value)
{
    const std::lock_guard lock(mutex);
    if (const auto queued = pending.find(key); queued != pending.end()) {
        queued->second = value;
    } else {
        pending.emplace(std::string(key), value);
    }
    if (const auto found = values.find(key); found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    // Stored at once: a crash right after a write (a consent answer, a purchase) must not lose it.
    StoreNowLocked();
}

void PreferenceStore::StoreNowLocked()
{
    // A failure (another writer holds the file, a full disk) is not logged here: the change stays queued, and the
    // next `Commit` (at the latest the runtime's at the end of this frame) retries and logs once, so a burst of
    // writes against a locked file gives one error per frame rather than one per write.
    static_cast<void>(CommitLocked());
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const
{
    const auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

std::optional<std::string> PreferenceStore::CommitLocked()
{
    if (pending.empty() && !pendingDeleteAll) return std::nullopt;

    // One change is one statement, which SQLite makes atomic by itself; a batch (changes kept after a failure)
    // needs the explicit transaction.
    const bool batch = pending.size() + (pendingDeleteAll ? 1 : 0) > 1;
    int code = batch ? Exec(database, "BEGIN IMMEDIATE") : SQLITE_OK;
    if (code == SQLITE_OK && pendingDeleteAll) code = Exec(database, kDeleteAll);
    for (auto entry = pending.begin(); code == SQLITE_OK && entry != pending.end(); ++entry) {
        const auto& [key, value] = *entry;
        sqlite3_stmt* statement = value ? upsert : remove;
        code = BindText(statement, 1, key);
        if (code == SQLITE_OK && value) {
            if (const auto* number = std::get_if<std::int32_t>(&*value)) {
                code = sqlite3_bind_int(statement, 2, kTypeInt);
                if (code == SQLITE_OK) code = sqlite3_bind_int64(statement, 3, *number);
            } else if (const auto* real = std::get_if<float>(&*value)) {
                code = sqlite3_bind_int(statement, 2, kTypeFloat);
                if (code == SQLITE_OK) code = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
            } else {
                code = sqlite3_bind_int(statement, 2, kTypeString);
                if (code == SQLITE_OK) code = BindText(statement, 3, std::get<std::string>(*value));
            }
        }
        if (code == SQLITE_OK) code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(database);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (code == SQLITE_OK && batch) code = Exec(database, "COMMIT");
    if (code != SQLITE_OK) {
        std::string reason = sqlite3_errmsg(database);
        if (sqlite3_get_autocommit(database) == 0) Exec(database, "ROLLBACK");
        const std::size_t changes = pending.size() + (pendingDeleteAll ? 1 : 0);
        return "Preferences not saved (" + std::to_string(changes) + " changes kept for the next save): " + reason;
    }
    pending.clear();
    pendingDeleteAll = false;
    return std::nullopt;
}

}  // namespace Engine
