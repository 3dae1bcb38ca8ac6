/*
 * Runs the asset cache on real files in a fresh persistent-data folder. A cached file is a pair:
 * data at a base path plus extension, and a JSON sidecar at the base plus .meta that records
 * version, MIME type and extension. The tests write pairs by hand, call Cache with relative paths,
 * then inspect the folder, the result and the log. Clearing combines the rest: it drops broken
 * sidecars, judges configured files by version and URL downloads by last access, and removes
 * leftover part files. Disk errors come from a FileFaults scope that fails one chosen path.
 */
#include "framework/services/assets/Cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/LogType.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/files/FileFaults.h"
#include "framework/core/json/Json.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/config/AssetsConfigNode.h"
#include "tests/support/FakeClock.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogType;
using Engine::TimeSpan;
using Halvern::Assets::AssetsUtility;
using Halvern::Assets::Cache;
using Halvern::Assets::CachedFile;
using Halvern::Assets::Config::AssetsConfigNode;
using Halvern::Utility::FileFaults;
using Halvern::Utility::FileStatus;

// Gives the same bytes as the cache writes, with the same field order and no spaces, so a test can
// compare it with a stored file. Nothing is escaped: a quote or backslash in an argument would
// break the JSON.
std::string Sidecar(std::uint32_t version, const std::string& extension, const std::string& mime = "")
{
    return "{\"fileVersion\":" + std::to_string(version) + ",\"mimeType\":\"" + mime + "\",\"fileExtension\":\"" +
           extension + "\"}";
}

// A fresh persistent-data folder on a wall clock that stands still.
class CacheTest : public testing::Test {
protected:
    // Types are registered before a test reads a sidecar or a configuration node. The members
    // already exist when this body runs, so the clock can be handed over here.
    CacheTest()
    {
        Halvern::RegisterCoreTypes();
        Halvern::RegisterFrameworkServicesTypes();
        Engine::Clock::SetSource(clock);
    }
    // This body runs before the members are destroyed, so the clock is detached while it still
    // exists and the next test does not inherit it.
    ~CacheTest() override { Engine::Clock::ResetSource(); }

    fs::path Persistent(const std::string& relative) const
    {
        return fs::path(Engine::Application::persistentDataPath()) / relative;
    }
    void Put(const std::string& relative, const std::string& bytes = "data") const
    {
        // The qualifier is needed: a plain Put would find this method.
        Engine::Put(Persistent(relative), bytes);
    }
    std::string Read(const std::string& relative) const { return Engine::Slurp(Persistent(relative)); }
    bool Exists(const std::string& relative) const { return fs::exists(Persistent(relative)); }
    // Put a cached file: its data at base + extension, its sidecar at base + ".meta".
    void PutEntry(const std::string& base, std::uint32_t version, const std::string& extension = "") const
    {
        // With an empty extension the data lies at the base path itself.
        Put(base + extension);
        Put(base + ".meta", Sidecar(version, extension));
    }
    void SetAccessTime(const std::string& relative, DateTime utc) const
    {
        struct timespec times[2]{};
        times[0].tv_sec = utc.ToUnixTimeSeconds();
        // The first entry is the access time and the second the modification time, which
        // UTIME_OMIT leaves as it is.
        times[1].tv_nsec = UTIME_OMIT;
        // A failure ends this helper and not its caller. Fixture constructors can use it for that
        // reason, as a fatal assertion cannot stand in a constructor itself.
        ASSERT_EQ(::utimensat(AT_FDCWD, Persistent(relative).c_str(), times, 0), 0);
    }
    std::shared_ptr<AssetsConfigNode> Node(const std::string& text) const
    {
        return Halvern::Serialization::Json::Json::DeserializeFromString<AssetsConfigNode>(text);
    }
    std::vector<std::string> Warnings() { return engine.Log().Messages(LogType::Warning); }

    Engine::TestEngine engine;
    // Ages are counted from this instant and not from the real time, so the limits of days tested
    // below do not drift.
    std::shared_ptr<Engine::FakeClock> clock =
        std::make_shared<Engine::FakeClock>(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
};

/* VERSIONS */

struct VersionCase {
    const char* name;
    std::uint32_t required;
    bool upToDate;
    bool higherWarning;
};

class CachedVersionTest : public CacheTest, public testing::WithParamInterface<VersionCase> {};

// A file is up to date when its stored version is at least the required one. Stored 2 satisfies 1
// and 2 but not 3, and the warning comes just for 1, where the file is newer than asked for.
TEST_P(CachedVersionTest, ConfiguredFile)
{
    PutEntry("AssetBundles/icons/low", 2, ".png");
    EXPECT_EQ(Cache::IsCachedVersionUpToDate("AssetBundles/icons/low", GetParam().required), GetParam().upToDate);
    const std::string warning =
        "Cached resource 'AssetBundles/icons/low' version is higher than required. It can cause unexpected error in "
        "future updates.";
    EXPECT_EQ(engine.Log().Contains(LogType::Warning, warning), GetParam().higherWarning) << engine.Log().Dump();
}

TEST_P(CachedVersionTest, FileKeptByUrl)
{
    const std::string url = "http://cdn.test/ads/banner.png";
    PutEntry("Temp/banner_1656238114", 2, ".png");
    const Cache::UrlLookup found = Cache::GetCachedFilePathForUrl(url, GetParam().required);
    // An outdated file is still found: for required version 3 the path is returned while upToDate
    // is false, so a caller has to look at both.
    EXPECT_EQ(found.path, std::optional<std::string>("Temp/banner_1656238114.png"));
    EXPECT_EQ(found.upToDate, GetParam().upToDate);
    const std::string warning = "Cached resource for URL '" + url +
                                "' version is higher than required. It can cause unexpected error in future updates.";
    EXPECT_EQ(engine.Log().Contains(LogType::Warning, warning), GetParam().higherWarning) << engine.Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(StoredVersion2, CachedVersionTest,
                         testing::Values(VersionCase{"Lower", 1, true, true}, VersionCase{"Equal", 2, true, false},
                                         VersionCase{"Higher", 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hit needs both halves of the pair. Each half is tried alone and under a different URL, so the
// first leftover cannot complete the second.
TEST_F(CacheTest, UrlWithoutDataOrSidecarIsNotCached)
{
    Put("Temp/banner_1656238114.meta", Sidecar(1, ".png"));  // the data file is gone
    EXPECT_EQ(Cache::GetCachedFilePathForUrl("http://cdn.test/ads/banner.png", 1).path, std::nullopt);
    Put("Temp/clip_949754162.mp4");  // data without a sidecar
    EXPECT_EQ(Cache::GetCachedFilePathForUrl("https://cdn.test/v/clip.mp4?x=1", 1).path, std::nullopt);
}

TEST_F(CacheTest, ServingAFileKeptByUrlStampsItsAccessTime)
{
    PutEntry("Temp/banner_1656238114", 1, ".png");
    // Starts well before the clock's time, so that the later value can come just from the lookup.
    SetAccessTime("Temp/banner_1656238114.png", DateTime(2025, 1, 1, DateTimeKind::Utc));
    ASSERT_TRUE(Cache::GetCachedFilePathForUrl("http://cdn.test/ads/banner.png", 1).upToDate);
    // A tick is 100 ns, so dividing by 10,000,000 gives seconds, and taking away the epoch leaves
    // Unix time, here 1772366400.
    EXPECT_EQ(Cache::GetLastAccessTimeToFile("Temp/banner_1656238114.png").ToUnixTimeSeconds(),
              clock->UtcTicks() / 10'000'000 - DateTime::kUnixEpochTicks / 10'000'000);
    // A missing file is no error: it yields this fixed early time, which makes an entry without
    // data look extremely old to the clearing.
    EXPECT_EQ(Cache::GetLastAccessTimeToFile("Temp/none.png"), DateTime(1601, 1, 1, DateTimeKind::Utc));
}

/* SIDECARS */

TEST_F(CacheTest, SidecarIsWrittenForTheSavedFileAndReadBack)
{
    Put("Temp/x_1");  // a finished download, before its rename
    // The sidecar records .png while the data still lies at the bare base path, which is where the
    // check for an existing file looks.
    ASSERT_EQ(Cache::CreateFileMeta("Temp/x_1", 3, "image/png", ".png"), FileStatus::Ok);
    EXPECT_EQ(Read("Temp/x_1.meta"), R"({"fileVersion":3,"mimeType":"image/png","fileExtension":".png"})");
    fs::rename(Persistent("Temp/x_1"), Persistent("Temp/x_1.png"));
    // The path is the base plus the sidecar's extension, Temp/x_1 and .png, so it fits the data
    // just after the rename above.
    const CachedFile file = Cache::Resolve("Temp/x_1");
    EXPECT_EQ(file.filePath, "Temp/x_1.png");
    ASSERT_TRUE(file.metadata.has_value());
    EXPECT_EQ(file.metadata->mimeType, "image/png");
    EXPECT_TRUE(Cache::ContainsFile("Temp/x_1"));
    // Only the sidecar's name remains in the folder: the temporary file of the write was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(Persistent("Temp")), fs::directory_iterator()), 2);
}

TEST_F(CacheTest, SidecarOfAMissingFileIsRefused)
{
    EXPECT_EQ(Cache::CreateFileMeta("Temp/gone_1", 1, "", ""), FileStatus::NotFound);
    EXPECT_TRUE(
        engine.Log().Contains(LogType::Error, "Meta file cannot be created for non existing file: \"Temp/gone_1\"."));
    EXPECT_FALSE(Exists("Temp/gone_1.meta"));
    Put("Temp/x_1");
    // The data exists here, so the extension alone causes the refusal: appended to the base it
    // would climb out of the Temp folder.
    EXPECT_EQ(Cache::CreateFileMeta("Temp/x_1", 1, "", "/../../x"), FileStatus::Refused);
    EXPECT_FALSE(Exists("Temp/x_1.meta"));
}

struct CorruptCase {
    const char* name;
    const char* text;
};

class CorruptSidecarTest : public CacheTest, public testing::WithParamInterface<CorruptCase> {};

// A sidecar that cannot be used does not tell which extension its data has, so data is placed both
// at the base and under .png, and both must go. The reading calls come first, because listing the
// folder deletes the entry.
TEST_P(CorruptSidecarTest, CountsAsAbsentAndIsListedAway)
{
    Put("Temp/torn_5");
    Put("Temp/torn_5.png");
    Put("Temp/torn_5.meta", GetParam().text);
    EXPECT_EQ(Cache::LoadFileMeta("Temp/torn_5.meta"), std::nullopt);
    EXPECT_FALSE(Cache::ContainsFile("Temp/torn_5"));
    // Without metadata the base path itself is taken as the file.
    EXPECT_EQ(Cache::Resolve("Temp/torn_5").filePath, "Temp/torn_5");
    EXPECT_FALSE(Warnings().empty());

    // Listing is more than a read: it deletes the broken sidecar with its data and leaves the
    // entry out of the result.
    EXPECT_TRUE(Cache::GetFilesInDirectory("Temp").empty());
    EXPECT_FALSE(Exists("Temp/torn_5.meta"));
    EXPECT_FALSE(Exists("Temp/torn_5.png"));
    EXPECT_FALSE(Exists("Temp/torn_5"));
}

// The last row is well-formed JSON, but its extension would lead outside the folder, so it counts
// as corrupt too. A zero-length sidecar is treated differently, as the clearing tests show.
INSTANTIATE_TEST_SUITE_P(Table, CorruptSidecarTest,
                         testing::Values(CorruptCase{"Torn", R"({"fileVersion":2,"mimeTy)"},
                                         CorruptCase{"NotAnObject", "[1,2]"}, CorruptCase{"Null", "null"},
                                         CorruptCase{"HostileExtension",
                                                     R"({"fileVersion":2,"fileExtension":"/../../../x"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sidecar is promo.metadata.meta, which contains .meta twice; cutting at the first would give
// Temp/promo. The entry in the other tree shows that the listing stays in the named folder, and a
// folder that does not exist lists as empty.
TEST_F(CacheTest, ListingStripsOnlyTheFinalMetaExtension)
{
    PutEntry("Temp/promo.metadata", 1, ".png");
    PutEntry("AssetBundles/icons/low", 1);
    const std::vector<CachedFile> files = Cache::GetFilesInDirectory("Temp");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].basePath, "Temp/promo.metadata");
    EXPECT_EQ(files[0].filePath, "Temp/promo.metadata.png");
    EXPECT_TRUE(Cache::GetFilesInDirectory("Nothing").empty());
}

/* MOVES */

TEST_F(CacheTest, MoveReplacesAnOccupiedPair)
{
    PutEntry("AssetBundles/old/icons", 2, ".png");
    PutEntry("AssetBundles/icons/low", 1, ".jpg");  // an older version under the new name
    ASSERT_TRUE(Cache::MoveFile("AssetBundles/old/icons", "AssetBundles/icons/low"));
    EXPECT_EQ(Read("AssetBundles/icons/low.meta"), Sidecar(2, ".png"));
    EXPECT_TRUE(Exists("AssetBundles/icons/low.png"));
    // The older data has another extension, so the moved file does not overwrite it. It has to be
    // deleted, since the new sidecar no longer leads to it.
    EXPECT_FALSE(Exists("AssetBundles/icons/low.jpg"));
    EXPECT_FALSE(Exists("AssetBundles/old/icons.png"));
    EXPECT_FALSE(Exists("AssetBundles/old/icons.meta"));
}

// With no sidecar there is no pair to move, so the result is false and the source stays in place.
TEST_F(CacheTest, MoveOfAFileWithoutSidecarDoesNothing)
{
    Put("AssetBundles/old/icons");
    EXPECT_FALSE(Cache::MoveFile("AssetBundles/old/icons", "AssetBundles/icons/low"));
    EXPECT_TRUE(Exists("AssetBundles/old/icons"));
}

TEST_F(CacheTest, FailedSidecarMovePutsTheFileBack)
{
    PutEntry("AssetBundles/old/icons", 2, ".png");
    const std::string sidecar = Persistent("AssetBundles/old/icons.meta").string();
    // The handler returns an errno to fail an operation or 0 to let it through. Just the move that
    // starts at the sidecar fails, so moving the data back succeeds. The path is captured by
    // reference and must therefore be declared before the scope.
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string& path) {
        return operation == FileFaults::Operation::Move && path == sidecar ? EIO : 0;
    });
    EXPECT_FALSE(Cache::MoveFile("AssetBundles/old/icons", "AssetBundles/icons/low"));
    // A pair moves whole or not at all; split between two names, neither half would be found as a
    // cached file.
    EXPECT_TRUE(Exists("AssetBundles/old/icons.png"));
    EXPECT_TRUE(Exists("AssetBundles/old/icons.meta"));
    EXPECT_FALSE(Exists("AssetBundles/icons/low.png"));
    EXPECT_TRUE(Cache::ContainsFile("AssetBundles/old/icons"));
}

/* DELETIONS */

TEST_F(CacheTest, DeleteRemovesEmptyFoldersUpToTheTree)
{
    PutEntry("AssetBundles/a/b/c", 1, ".png");
    // The flag asks for emptied parent folders to go as well: b, a and then AssetBundles itself,
    // but not the folder that holds the tree.
    ASSERT_EQ(Cache::DeleteFile("AssetBundles/a/b/c", true), FileStatus::Ok);
    EXPECT_FALSE(Exists("AssetBundles"));
    EXPECT_TRUE(fs::is_directory(Persistent("")));  // never above the tree
}

// The climb ends at the first folder that still holds something: b goes, a stays because of keep.
TEST_F(CacheTest, DeleteStopsAtAFolderThatIsNotEmpty)
{
    PutEntry("AssetBundles/a/b/c", 1);
    Put("AssetBundles/a/keep");
    ASSERT_EQ(Cache::DeleteFile("AssetBundles/a/b/c", true), FileStatus::Ok);
    EXPECT_FALSE(Exists("AssetBundles/a/b"));
    EXPECT_TRUE(Exists("AssetBundles/a/keep"));
}

TEST_F(CacheTest, DeleteWithoutParentsKeepsTheFolders)
{
    PutEntry("Temp/x_1", 1, ".gif");
    ASSERT_EQ(Cache::DeleteFile("Temp/x_1", false), FileStatus::Ok);
    EXPECT_FALSE(Exists("Temp/x_1.gif"));
    EXPECT_FALSE(Exists("Temp/x_1.meta"));
    EXPECT_TRUE(fs::is_directory(Persistent("Temp")));
}

// A finished download waits at the bare base path for its rename, so that file has to survive
// while data under the extensions .png and .jpg is removed.
TEST_F(CacheTest, EarlierDataFilesOfABaseGoButNotTheBase)
{
    Put("Temp/x_1");
    Put("Temp/x_1.png");
    Put("Temp/x_1.jpg");
    Put("Temp/x_1.txt");  // not ours to remove
    ASSERT_EQ(Cache::DeleteEarlierDataFiles("Temp/x_1"), FileStatus::Ok);
    EXPECT_TRUE(Exists("Temp/x_1"));
    EXPECT_FALSE(Exists("Temp/x_1.png"));
    EXPECT_FALSE(Exists("Temp/x_1.jpg"));
    EXPECT_TRUE(Exists("Temp/x_1.txt"));
}

struct DeleteErrorCase {
    const char* name;
    int error;
    FileStatus status;
    bool ioWarning;
};

class DeleteErrorTest : public CacheTest, public testing::WithParamInterface<DeleteErrorCase> {};

// Errors fall into three groups. A file already gone counts as deleted, denied or read-only access
// is returned as AccessDenied, and the other I/O errors are logged as a warning but still return
// Ok. Ok therefore does not prove that the file is gone.
TEST_P(DeleteErrorTest, OnlyDeniedDeletionsReachTheCaller)
{
    PutEntry("Temp/x_1", 1, ".png");
    // The fault handler sees full paths, while Cache takes and logs relative ones.
    const std::string data = Persistent("Temp/x_1.png").string();
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string& path) {
        return operation == FileFaults::Operation::Delete && path == data ? GetParam().error : 0;
    });
    EXPECT_EQ(Cache::DeleteFile("Temp/x_1", false), GetParam().status);
    EXPECT_EQ(
        engine.Log().Contains(LogType::Warning, "Error while deleting file 'Temp/x_1.png', because of I/O Exception."),
        GetParam().ioWarning);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteErrorTest,
                         testing::Values(DeleteErrorCase{"Gone", ENOENT, FileStatus::Ok, false},
                                         DeleteErrorCase{"Denied", EACCES, FileStatus::AccessDenied, false},
                                         DeleteErrorCase{"NotPermitted", EPERM, FileStatus::AccessDenied, false},
                                         DeleteErrorCase{"ReadOnly", EROFS, FileStatus::AccessDenied, false},
                                         DeleteErrorCase{"InputOutput", EIO, FileStatus::Ok, true},
                                         DeleteErrorCase{"Busy", EBUSY, FileStatus::Ok, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/* CLEARING AT START */

constexpr const char* kIconsNode = R"({
    "resources": [{"identifier": "icons", "variants": [
        {"identifier": "low", "serverRelativePath": "old/icons_low", "requiredVersion": 2},
        {"identifier": "high", "serverRelativePath": "/old/icons_high", "requiredVersion": 3},
        {"identifier": "bad", "serverRelativePath": "../../escape"}]}]})";

// Fills both trees with entries that the clearing must judge differently. The configuration above
// names icons/low, and through serverRelativePath also two former places: old/icons_low, wanted at
// version 2, and old/icons_high, wanted at version 3. The third variant's path would leave the
// cache tree, and it must not make the clearing fail.
class ClearCacheTest : public CacheTest {
protected:
    ClearCacheTest()
    {
        PutEntry("AssetBundles/icons/low", 2, ".png");  // a defined variant, stored with an extension
        PutEntry("AssetBundles/gone/res/x", 1);         // no variant names it
        PutEntry("AssetBundles/old/icons_low", 2);      // a former path at the required version
        PutEntry("AssetBundles/old/icons_high", 2);     // a former path below the required version
        Put("Temp/a_1.meta", Sidecar(1, ".png"));       // a sidecar without its data
        PutEntry("Temp/fresh_2", 1, ".mp4");
        PutEntry("Temp/stale_3", 1, ".html");
        Put("Temp/empty_4");  // an empty sidecar: ignored
        Put("Temp/empty_4.meta", "");
        Put("Temp/torn_5.png");  // a sidecar torn by a crash
        Put("Temp/torn_5.meta", R"({"fileVersion":1,"fileExte)");
        // Access times are set once the files exist, and relative to the fixture's clock: 6.9 and
        // 7.1 days lie on either side of the seven-day retention.
        const DateTime now = DateTime::FromTicks(clock->UtcTicks(), DateTimeKind::Utc);
        SetAccessTime("Temp/fresh_2.mp4", now.AddDays(-6.9));
        SetAccessTime("Temp/stale_3.html", now.AddDays(-7.1));
    }
};

TEST_F(ClearCacheTest, KeepsWhatTheConfigurationNamesAndWhatWasUsedRecently)
{
    ASSERT_EQ(Cache::ClearCache(*Node(kIconsNode)), FileStatus::Ok) << engine.Log().Dump();

    EXPECT_TRUE(Exists("AssetBundles/icons/low.png"));
    EXPECT_TRUE(Exists("AssetBundles/icons/low.meta"));
    EXPECT_FALSE(Exists("AssetBundles/gone"));  // with its emptied folders
    // Stored 2 meets the required 2, so this former path stays; the next entry has 2 where 3 is
    // required and goes.
    EXPECT_TRUE(Exists("AssetBundles/old/icons_low"));
    EXPECT_FALSE(Exists("AssetBundles/old/icons_high"));
    EXPECT_FALSE(Exists("AssetBundles/old/icons_high.meta"));

    // With no data the last access reads as 1601, far beyond seven days, so the sidecar goes. The
    // log still names Temp/a_1.png, a path built from the sidecar's extension.
    EXPECT_FALSE(Exists("Temp/a_1.meta"));
    EXPECT_TRUE(Exists("Temp/fresh_2.mp4"));
    EXPECT_FALSE(Exists("Temp/stale_3.html"));
    EXPECT_FALSE(Exists("Temp/stale_3.meta"));
    // A zero-length sidecar is skipped and not treated as torn, so neither of its files is
    // touched.
    EXPECT_TRUE(Exists("Temp/empty_4"));
    EXPECT_TRUE(Exists("Temp/empty_4.meta"));
    EXPECT_FALSE(Exists("Temp/torn_5.png"));
    EXPECT_FALSE(Exists("Temp/torn_5.meta"));

    const std::vector<std::string> removed = engine.Log().Messages(LogType::Log);
    for (const char* line : {"Removed undefined assets resource from the cache: AssetBundles/gone/res/x",
                             "Removed undefined assets resource from the cache: AssetBundles/old/icons_high",
                             "Removed unused assets temporary file from the cache: Temp/a_1.png",
                             "Removed unused assets temporary file from the cache: Temp/stale_3.html"}) {
        EXPECT_TRUE(engine.Log().Contains(LogType::Log, line)) << line << "\n" << engine.Log().Dump();
    }
}

// The entry has no extension, so its data path is its base path. The denial is passed up as the
// result of the whole clearing.
TEST_F(ClearCacheTest, DeniedDeletionFailsTheClearing)
{
    const std::string denied = Persistent("AssetBundles/gone/res/x").string();
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string& path) {
        return operation == FileFaults::Operation::Delete && path == denied ? EACCES : 0;
    });
    EXPECT_EQ(Cache::ClearCache(*Node(kIconsNode)), FileStatus::AccessDenied);
}

// Part files that downloads cut off by a crash left behind, beside the finished files of the fixture.
class StrayPartTest : public ClearCacheTest {
protected:
    static constexpr const char* kParts[] = {
        "AssetBundles/icons/low.part",       // beside the finished variant it was replacing
        "AssetBundles/icons/new/high.part",  // in a sub-folder of its own
        "AssetBundles/gone/res/x.part",      // beside an undefined entry
        "Temp/fresh_2.part",
        "Temp/deep/er/clip_9.part",
    };

    StrayPartTest()
    {
        for (const char* part : kParts)
            Put(part, "cut off");
        PutEntry("Temp/kept.part", 1);  // a finished file whose base ends in the suffix: its sidecar names it
        // One day is well inside the retention, so if this file went missing, its suffix would be
        // the reason and not its age.
        SetAccessTime("Temp/kept.part", DateTime::FromTicks(clock->UtcTicks(), DateTimeKind::Utc).AddDays(-1));
    }
};

TEST_F(StrayPartTest, TheClearingRemovesThePartFilesOfBothTreesAndNothingFinished)
{
    ASSERT_EQ(Cache::ClearCache(*Node(kIconsNode)), FileStatus::Ok) << engine.Log().Dump();
    for (const char* part : kParts) {
        EXPECT_FALSE(Exists(part)) << part;
        EXPECT_TRUE(engine.Log().Contains(LogType::Log,
                                          "Removed the partial download " + std::string(part) + " from the cache."))
            << part << "\n"
            << engine.Log().Dump();
    }
    for (const char* kept : {"AssetBundles/icons/low.png", "AssetBundles/icons/low.meta", "Temp/fresh_2.mp4",
                             "Temp/fresh_2.meta", "Temp/kept.part", "Temp/kept.part.meta"}) {
        EXPECT_TRUE(Exists(kept)) << kept;
    }
    EXPECT_FALSE(Exists("AssetBundles/gone"));  // the part file no longer holds the emptied folder up
}

TEST_F(StrayPartTest, AVariantNamedLikeAPartFileKeepsItsFile)
{
    PutEntry("AssetBundles/icons/tall.part", 1);
    // This variant has no server path and no version, so its identifier alone protects
    // icons/tall.part, whose name looks like a partial download. high.part, which neither a
    // variant nor a sidecar claims, still goes.
    const auto node = Node(R"({"resources": [{"identifier": "icons", "variants": [{"identifier": "tall.part"}]}]})");
    ASSERT_EQ(Cache::ClearCache(*node), FileStatus::Ok) << engine.Log().Dump();
    EXPECT_EQ(Read("AssetBundles/icons/tall.part"), "data");
    EXPECT_TRUE(Exists("AssetBundles/icons/tall.part.meta"));
    EXPECT_FALSE(Exists("AssetBundles/icons/new/high.part"));
}

struct PartDeleteCase {
    const char* name;
    int error;
    FileStatus expected;
};

class StrayPartDeleteTest : public StrayPartTest, public testing::WithParamInterface<PartDeleteCase> {};

// Denied access decides the result and an I/O error does not, as in DeleteFile. The part file
// remains in both rows, because the fault stops its deletion.
TEST_P(StrayPartDeleteTest, FollowsTheCacheDeletionRule)
{
    const std::string failing = Persistent("Temp/fresh_2.part").string();
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string& path) {
        return operation == FileFaults::Operation::Delete && path == failing ? GetParam().error : 0;
    });
    EXPECT_EQ(Cache::ClearCache(*Node(kIconsNode)), GetParam().expected);
    EXPECT_TRUE(Exists("Temp/fresh_2.part"));
}

INSTANTIATE_TEST_SUITE_P(Table, StrayPartDeleteTest,
                         testing::Values(PartDeleteCase{"Denied", EACCES, FileStatus::AccessDenied},
                                         PartDeleteCase{"InputOutput", EIO, FileStatus::Ok}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RetentionCase {
    const char* name;
    std::int32_t days;
    bool freshKept;
    bool staleKept;
    bool withoutDataKept;
};

class RetentionTest : public ClearCacheTest, public testing::WithParamInterface<RetentionCase> {};

TEST_P(RetentionTest, DecidesWhichFilesKeptByUrlStay)
{
    const auto node = Node("{\"temporaryResourcesRetention\":" + std::to_string(GetParam().days) + "}");
    ASSERT_EQ(Cache::ClearCache(*node), FileStatus::Ok);
    EXPECT_EQ(Exists("Temp/fresh_2.mp4"), GetParam().freshKept);
    EXPECT_EQ(Exists("Temp/stale_3.html"), GetParam().staleKept);
    EXPECT_EQ(Exists("Temp/a_1.meta"), GetParam().withoutDataKept);  // last accessed in 1601
}

// With -1 even the file of 6.9 days ago is too old. The largest value keeps all three entries; as
// 100 ns ticks, 2147483647 days would be about 1.9e21, beyond the 9.2e18 of a signed 64-bit
// integer, so this limit cannot be held in ticks.
INSTANTIATE_TEST_SUITE_P(
    Table, RetentionTest,
    testing::Values(RetentionCase{"Week", 7, true, false, false}, RetentionCase{"Negative", -1, false, false, false},
                    RetentionCase{"Largest", std::numeric_limits<std::int32_t>::max(), true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
