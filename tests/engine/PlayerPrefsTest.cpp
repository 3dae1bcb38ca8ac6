/*
 * Checks the static PlayerPrefs calls with and without a store behind them. Bind sets the store
 * that the calls share, and null unbinds it: reads then give their defaults, while writes report
 * an error. The tests own the store and pass a plain pointer, so they unbind before it is
 * destroyed. TearDown unbinds as well, since the static binding would otherwise carry over into
 * the next test.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogType;
using Engine::PlayerPrefs;
using Engine::PreferenceStore;

class PlayerPrefsTest : public testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEcho(false); }
    void TearDown() override
    {
        PlayerPrefs::Bind(nullptr);
        Engine::Debug::SetEcho(true);
    }

    Engine::LogCapture log;
};

TEST_F(PlayerPrefsTest, UnboundReadsGiveDefaultsAndWritesReportOnce)
{
    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // Reading while unbound is silent; the report is left to calls that would change or save
    // something.
    EXPECT_EQ(log.Count(LogType::Error), 0u) << log.Dump();

    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // Four such calls give one message, because the report is made once per unbound period.
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"PlayerPrefs used before the engine started"});
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);  // nothing was kept anywhere

    // Binding a store, even briefly, ends the unbound period and arms the report again, which
    // brings the total to 2.
    auto store = PreferenceStore::OpenInMemory();
    PlayerPrefs::Bind(store.get());
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::SetInt("coins", 1);  // a new unbound period reports again
    EXPECT_EQ(log.Count(LogType::Error), 2u) << log.Dump();
}

TEST_F(PlayerPrefsTest, BoundFacadeForwardsAndSaveCommits)
{
    Engine::TempDir dir;
    auto store = PreferenceStore::Open(dir.Path() / "prefs.db");
    ASSERT_NE(store, nullptr);
    PlayerPrefs::Bind(store.get());
    EXPECT_EQ(PlayerPrefs::Bound(), store.get());

    PlayerPrefs::SetInt("coins", 12);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::DeleteKey("volume");
    EXPECT_EQ(store->GetInt("coins"), 12);
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    // The default, not the earlier 0.75, because the key was deleted through the same facade.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    PlayerPrefs::Save();

    // A second connection sees only what was committed, so it proves Save reached the file.
    auto reader = PreferenceStore::Open(dir.Path() / "prefs.db");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("coins"), 12);
    EXPECT_EQ(reader->GetString("name"), "Ada");
    EXPECT_EQ(log.Count(LogType::Error), 0u) << log.Dump();
    PlayerPrefs::Bind(nullptr);  // before the store dies
}

}  // namespace
