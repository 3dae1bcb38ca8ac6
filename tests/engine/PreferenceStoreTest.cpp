/*
 * Exercises a key-value store kept in an SQLite file: value types, odd keys, deletes, crashes,
 * corrupt files, locks and threads. Many tests write through the store, commit, reopen the file
 * and read back, so the values must come from disk and not from memory. The fixture owns one open
 * store, and Reopen closes it before opening the file again. A write normally reaches the file
 * before any Commit; while another connection holds the write lock it stays pending, visible to
 * reads, until a later Commit succeeds.
 */
#include "engine/PreferenceStore.h"

#include "engine/Debug.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::LogType;
using Engine::PreferenceStore;
using Engine::Put;
using Engine::Slurp;

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::to_string(i).
std::string Key(char prefix, std::size_t index)
{
    // Key('i', 3) gives "i3". The prefix keeps ints, floats and strings with the same index apart.
    std::string key(1, prefix);
    key += std::to_string(index);
    return key;
}

// A file store in a fresh folder that does not exist yet (Open must create it). Errors are expected in several
// tests and asserted through the capture, so the echo is off.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEcho(false); }
    void TearDown() override { Engine::Debug::SetEcho(true); }

    std::unique_ptr<PreferenceStore> Reopen()
    {
        // The old store must close first, so that its pending changes are in the file before the
        // new one reads it. This leaves the member null, and the caller has to assign the result
        // to it.
        store.reset();
        auto reopened = PreferenceStore::Open(file);
        // ASSERT_NE works only in functions that return void, so this one just reports; callers
        // check for null before they use the store.
        EXPECT_NE(reopened, nullptr) << log.Dump();
        return reopened;
    }

    // The order matters: file is built from dir, and store from file. The log comes before the
    // store, so it captures what Open reports and is still there when the store closes.
    Engine::TempDir dir;
    std::filesystem::path file = dir.Path() / "player" / "prefs.db";
    Engine::LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
};

enum class Kind { Int, Float, String };

struct MismatchCase {
    const char* name;
    std::vector<Kind> writes;  // in order; the last one decides what the key holds
};

// Test names already say which row failed; print just the name, not the bytes.
void PrintTo(const MismatchCase& row, std::ostream* out)
{
    *out << row.name;
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// testing::Test base beside the one from the fixture.
class PreferenceMismatchTest : public PreferenceStoreTest, public testing::WithParamInterface<MismatchCase> {};

// Every write and read uses "42" in its own type, so a conversion between types would show as a wrong value.
void ExpectHolds(const PreferenceStore& prefs, Kind kind)
{
    // The key exists whatever type it holds. The fallbacks -7, -7.5 and "none" differ from 42, so
    // a default cannot pass for a stored value.
    EXPECT_TRUE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetInt("k", -7), kind == Kind::Int ? 42 : -7);
    EXPECT_EQ(prefs.GetFloat("k", -7.5f), kind == Kind::Float ? 42.0f : -7.5f);
    EXPECT_EQ(prefs.GetString("k", "none"), kind == Kind::String ? "42" : "none");
}

TEST_P(PreferenceMismatchTest, ReadOfAnotherTypeGivesTheDefaultBeforeAndAfterReopen)
{
    ASSERT_NE(store, nullptr);
    for (const Kind kind : GetParam().writes) {
        if (kind == Kind::Int) store->SetInt("k", 42);
        if (kind == Kind::Float) store->SetFloat("k", 42.0f);
        if (kind == Kind::String) store->SetString("k", "42");
    }
    ExpectHolds(*store, GetParam().writes.back());
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    ASSERT_NE(store, nullptr);
    // The same check as before the commit, now on values read from the file, so the type must have
    // been stored along with the value.
    ExpectHolds(*store, GetParam().writes.back());
}

// In FloatReplacesInt, for example, the key ends up as a float, so GetInt must give -7 although 42
// was once written as an int.
INSTANTIATE_TEST_SUITE_P(Cases, PreferenceMismatchTest,
                         testing::Values(MismatchCase{"Int", {Kind::Int}}, MismatchCase{"Float", {Kind::Float}},
                                         MismatchCase{"String", {Kind::String}},
                                         MismatchCase{"FloatReplacesInt", {Kind::Int, Kind::Float}},
                                         MismatchCase{"IntReplacesString", {Kind::String, Kind::Int}},
                                         MismatchCase{"StringReplacesFloat", {Kind::Float, Kind::String}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, KeysAreCaseSensitive)
{
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 1);
    store->SetInt("coins", 2);
    store->SetInt("COINS", 3);
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 1);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetInt("COINS"), 3);
    // A spelling that was never written, so a lookup that ignores case would find something here.
    EXPECT_FALSE(store->HasKey("cOins"));
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile)
{
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.0f);
    ASSERT_TRUE(store->Commit());
    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and must not make the commit fail.
    store->DeleteKey("missing");
    store->SetInt("short-lived", 4);
    store->DeleteKey("short-lived");  // set and deleted within one frame: never stored
    ASSERT_TRUE(store->Commit());

    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("c"), 3.0f);
    EXPECT_FALSE(store->HasKey("short-lived"));

    store->DeleteAll();
    store->SetInt("after", 9);  // written in the same commit as the DeleteAll: must survive it
    // Reads see the effect of DeleteAll at once, before it is committed.
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopenExactly)
{
    ASSERT_NE(store, nullptr);
    const std::vector<std::int32_t> ints = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                            std::numeric_limits<std::int32_t>::max()};
    // The last literal is 2^24 + 1, which a float cannot hold: it is already 16777216 when it gets
    // here, and that is what must come back.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       16777217.0f};
    // Includes an empty string, both kinds of quote and bytes that are not valid UTF-8, so strings
    // must come back byte for byte.
    const std::vector<std::string> strings = {"",
                                              "it's \"quoted\"",
                                              "line 1\nline 2\r\n",
                                              "\xff\xfe not UTF-8 \xc3",
                                              "M\xc3\xbcnze \xf0\x9f\xaa\x99",
                                              std::string(100000, 'x')};
    for (std::size_t i = 0; i < ints.size(); ++i)
        store->SetInt(Key('i', i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        store->SetFloat(Key('f', i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        store->SetString(Key('s', i), strings[i]);
    ASSERT_TRUE(store->Commit());

    store = Reopen();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt(Key('i', i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Compared as bits, because NaN is unequal even to itself and -0.0f equals 0.0f: a plain
        // comparison would reject a correct NaN and miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(Key('f', i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store->GetString(Key('s', i), "?"), strings[i]) << "string " << i;
    }
}

TEST_F(PreferenceStoreTest, ClosingCommitsWhatIsPending)
{
    ASSERT_NE(store, nullptr);
    store->SetString("name", "Ada");
    // No Commit comes before this. Reopen destroys the store, and the value must be in the file by
    // then.
    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST_F(PreferenceStoreTest, KilledProcessKeepsEveryWriteThatReturned)
{
    store.reset();  // the child opens its own connection: none may cross the fork
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto prefs = PreferenceStore::Open(file);
        // _exit ends the child at once, without running the exit handlers it inherited from the
        // test process. The codes 2, 3 and 4 show up in the status message below and tell how far
        // the child got.
        if (prefs == nullptr) _exit(2);
        prefs->SetInt("level", 3);
        prefs->SetString("name", "first");
        prefs->SetFloat("volume", 0.5f);
        if (!prefs->Commit()) _exit(3);
        prefs->SetInt("level", 4);    // overwrite, never saved
        prefs->DeleteKey("name");     // delete, never saved
        prefs->SetInt("unsaved", 1);  // new key, never saved
        // SIGKILL cannot be caught, so no destructor runs and nothing can be committed on the way
        // out.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    store = PreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    // 4 and not the committed 3: the overwrite, the delete and the new key made after Commit all
    // count, while the untouched volume keeps its committed value.
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetInt("unsaved"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << log.Dump();
}

TEST_F(PreferenceStoreTest, AWriteIsInTheFileBeforeAnySave)
{
    ASSERT_NE(store, nullptr);
    store->SetInt("consent_status_Analytics", 1);  // no Commit, and the store stays open

    sqlite3* other = nullptr;  // a second connection sees only what is in the file
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr), SQLITE_OK);
    // SQLITE_STATIC tells SQLite that the text stays valid and need not be copied, which holds for
    // a literal.
    sqlite3_bind_text(query, 1, "consent_status_Analytics", -1, SQLITE_STATIC);
    // A row has to come back; if the write were still only in memory, this step would give
    // SQLITE_DONE.
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 1);
    sqlite3_finalize(query);
    sqlite3_close(other);
}

TEST_F(PreferenceStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty)
{
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 5);
    store.reset();
    const std::string garbage = "these are the player's bytes, not a database\n" + std::string(4096, '\x5a');
    Put(file, garbage);
    // The write-ahead log files of the closed store go too, so Open meets nothing but the garbage.
    // Removing a file that is not there is no error.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");

    store = PreferenceStore::Open(file);
    ASSERT_NE(store, nullptr) << log.Dump();
    EXPECT_FALSE(store->HasKey("coins"));
    const std::filesystem::path aside = file.string() + ".corrupt-1";
    EXPECT_EQ(Slurp(aside), garbage);
    // A single error that names the path of the copy, so the old bytes can be found again.
    ASSERT_EQ(log.Count(LogType::Error), 1u) << log.Dump();
    EXPECT_NE(log.Messages(LogType::Error)[0].find(aside.string()), std::string::npos) << log.Dump();

    store->SetInt("fresh", 1);  // the new file is a working store
    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("fresh"), 1);

    store.reset();
    // The first number is taken by now, so this second corrupt file must be set aside as number 2.
    Put(file, "again");
    store = PreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Slurp(file.string() + ".corrupt-2"), "again");
    EXPECT_EQ(Slurp(aside), garbage);  // an earlier copy is never overwritten
}

TEST_F(PreferenceStoreTest, UnopenablePathGivesNoStoreAndMovesNothing)
{
    const auto folder = dir.Path() / "a-folder";
    std::filesystem::create_directories(folder);
    // A folder cannot be opened as a database, but that is not corruption: the call gives null and
    // one error, and nothing is renamed.
    EXPECT_EQ(PreferenceStore::Open(folder), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u) << log.Dump();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".corrupt-1"));
}

TEST_F(PreferenceStoreTest, HostileKeysAreStoredAsPlainKeys)
{
    ASSERT_NE(store, nullptr);
    // Quotes, a placeholder, wildcards, a line break and an empty key: text that would change a
    // query if it were pasted into the SQL or matched as a pattern. Each key gets its index plus
    // 100 as its value, so two keys that fell together would show.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "'; DROP TABLE x; --", "a\nb", "", "\"", "?1", "%_*"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i) + 100);
    store->SetString("control", "kept");
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(store->GetString("control"), "kept");
    store->DeleteKey("");
    ASSERT_TRUE(store->Commit());
    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey(""));
    // This key has index 2, hence 102. Deleting the empty key must take away that key alone.
    EXPECT_EQ(store->GetInt("a\nb"), 102);
}

TEST_F(PreferenceStoreTest, FailedCommitLogsOnceAndKeepsTheChangesForTheNext)
{
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;  // another writer holds the database's write lock
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now and not at the first write, so the store cannot write
    // until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("b", 2);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log.Count(LogType::Error), 1u) << log.Dump();
    // Trying again logs once more, which makes 2: the report is made per failed Commit, not once
    // for the same pending change.
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log.Count(LogType::Error), 2u) << log.Dump();
    EXPECT_EQ(store->GetInt("b"), 2);  // reads still see the unsaved value

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(store->Commit());  // nothing left to write
    EXPECT_EQ(log.Count(LogType::Error), 2u) << log.Dump();

    store = Reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, WorkerWritesDuringCommitsAreAllKept)
{
    ASSERT_NE(store, nullptr);
    constexpr int kThreads = 4;
    constexpr int kWritesPerThread = 500;
    // Each worker counts itself down after its last write, so the loop below goes on committing
    // while writers are still busy.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            // Keys such as "2/17" carry the thread number, so no two workers share a key, and all
            // 4 * 500 = 2000 of them must be found at the end.
            for (int i = 0; i < kWritesPerThread; ++i)
                store->SetInt(std::to_string(t) + "/" + std::to_string(i), i);
            --running;
        });
    }
    while (running > 0)
        EXPECT_TRUE(store->Commit());  // the frame loop committing while workers write
    for (auto& worker : workers)
        worker.join();
    // The loop can end with writes that came after its last Commit; this one follows the joins,
    // when no writer is left.
    ASSERT_TRUE(store->Commit());

    store = Reopen();
    ASSERT_NE(store, nullptr);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWritesPerThread; ++i) {
            // The default -1 is never written, so a lost key cannot pass for a stored value.
            ASSERT_EQ(store->GetInt(std::to_string(t) + "/" + std::to_string(i), -1), i) << t << "/" << i;
        }
    }
}

TEST(PreferenceStoreInMemoryTest, EachInMemoryStoreStartsEmptyAndCommits)
{
    auto first = PreferenceStore::OpenInMemory();
    ASSERT_NE(first, nullptr);
    first->SetInt("k", 1);
    EXPECT_TRUE(first->Commit());
    EXPECT_EQ(first->GetInt("k"), 1);
    // Opened while the first store still exists, so the missing key shows that the two do not
    // share a database.
    auto second = PreferenceStore::OpenInMemory();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->HasKey("k"));
}

}  // namespace
