/*
 * Drives FileUtility against a real folder tree supplied by a TestEngine and checks three things
 * after a call: the returned FileStatus or value, the errors in the engine log, and the bytes left
 * on disk. Files are planted with Put and inspected with Slurp, so the calls under test are not
 * used to verify themselves. Disk failures are simulated through a FileFaults::Scope, whose
 * callback gets the operation about to run and answers with an errno value, or 0 to let it
 * proceed. A scope has to be installed before the call it affects and stay alive until that call
 * ends, which matters for the asynchronous writes.
 */
#include "framework/core/files/FileUtility.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "framework/core/Exception.h"
#include "framework/core/files/FileFaults.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Engine::Put;
using Engine::Slurp;
using Halvern::Utility::FileFaults;
using Halvern::Utility::FileStatus;
using Halvern::Utility::FileUtility;
using Halvern::Utility::TargetDirectory;
using namespace std::chrono_literals;

constexpr TargetDirectory kPersistent = TargetDirectory::PersistentDataPath;

// The path helpers ask Engine::Application for its folders on each call, so they belong in test
// bodies, where the engine member already exists. They join paths with std::filesystem alone,
// which gives the tests an expected location that does not depend on FileUtility's own path logic.
class FileUtilityTest : public testing::Test {
protected:
    std::filesystem::path Persistent(const std::string& relative) const
    {
        return std::filesystem::path(Engine::Application::persistentDataPath()) / relative;
    }
    std::filesystem::path Packaged(const std::string& relative) const
    {
        return std::filesystem::path(Engine::Application::streamingAssetsPath()) / relative;
    }
    // Returns messages of type Error and no other type, so an expectation of zero errors says
    // nothing about warnings or plain log lines.
    std::vector<std::string> Errors() { return engine.Log().Messages(LogType::Error); }

    Engine::TestEngine engine;
};

// With allowed set to false, a row expects no resolved path, one logged error and a refused write.
// With true it expects a path and a silent log.
struct PathCase {
    const char* name;
    std::string path;
    TargetDirectory target;
    bool allowed;
};

class FilePathTest : public FileUtilityTest, public testing::WithParamInterface<PathCase> {};

TEST_P(FilePathTest, RelativePathsStayInsideTheirFolder)
{
    const PathCase& row = GetParam();
    const std::optional<std::string> resolved = FileUtility::GetGlobalPathToFile(row.path, row.target);
    if (!row.allowed) {
        EXPECT_EQ(resolved, std::nullopt);
        // The count is taken before the write below, so anything the write logs for the same bad
        // path cannot disturb the expected single error.
        EXPECT_EQ(Errors().size(), 1u) << engine.Log().Dump();
        EXPECT_EQ(FileUtility::WriteTextFile(row.path, "x", row.target), FileStatus::Refused);
        return;
    }
    // A fatal assertion, because the lines below dereference the optional.
    ASSERT_TRUE(resolved.has_value());
    // Global paths come back exactly as given, even a relative one such as a/b.json. The other
    // accepted rows use the persistent folder, so a/b.json must resolve to that folder plus
    // a/b.json.
    if (row.target == TargetDirectory::Global) {
        EXPECT_EQ(*resolved, row.path);
    } else {
        EXPECT_EQ(*resolved, Persistent(row.path).string());
    }
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

// The rule works on whole segments, not on where the path ends up. x/..y/z.. passes because no
// segment is exactly two dots, while a\..\x is refused although it would resolve to x inside the
// folder. Backslashes therefore count as separators too. Global lifts the ban on absolute paths
// but not the one on parent segments, so /etc/x passes and /data/../etc/x does not. The lambda
// turns each row's name into the test name, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, FilePathTest,
                         testing::Values(PathCase{"Relative", "a/b.json", kPersistent, true},
                                         PathCase{"DotsInsideAName", "x/..y/z..", kPersistent, true},
                                         PathCase{"GlobalAbsolute", "/etc/x", TargetDirectory::Global, true},
                                         PathCase{"GlobalRelative", "a/b.json", TargetDirectory::Global, true},
                                         PathCase{"ParentSegment", "../x", kPersistent, false},
                                         PathCase{"ParentSegmentDeeper", "a/../../x", kPersistent, false},
                                         PathCase{"ParentSegmentWithBackslash", "a\\..\\x", kPersistent, false},
                                         PathCase{"Absolute", "/etc/x", kPersistent, false},
                                         PathCase{"AbsoluteInCache", "/etc/x", TargetDirectory::Cache, false},
                                         PathCase{"DriveLetter", "C:\\x", TargetDirectory::DataPath, false},
                                         PathCase{"GlobalParentSegment", "/data/../etc/x", TargetDirectory::Global,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileUtilityTest, TargetOutsideTheEnumerationRaisesNamingIt)
{
    // The test depends on 5 matching no enumerator; adding a target with that value would make the
    // expected error disappear.
    const auto invalid = static_cast<TargetDirectory>(5);
    {
        // The same bad argument is handled in two ways: inside a throwing scope it raises, and
        // with throwing off it becomes a Refused status. The inner block ends the first scope
        // before the second one begins, so the two settings never overlap.
        Halvern::Test::ThrowingScope throwing(true);
        try {
            (void)FileUtility::GetGlobalPathToFile("a", invalid);
            // Reached when nothing is thrown. An exception of another type passes the catch below
            // and is reported by the test framework as a failure.
            ADD_FAILURE() << "no error raised";
        } catch (const Halvern::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "targetDirectory");
        }
    }
    Halvern::Test::ThrowingScope reporting(false);
    EXPECT_EQ(FileUtility::WriteTextFile("a", "x", invalid), FileStatus::Refused);
}

struct CombineCase {
    const char* name;
    std::vector<std::string> segments;
    std::string combined;
};

class CombinePathTest : public testing::TestWithParam<CombineCase> {};

TEST_P(CombinePathTest, JoinsWithOneSeparator)
{
    EXPECT_EQ(FileUtility::CombinePath(GetParam().segments), GetParam().combined);
}

INSTANTIATE_TEST_SUITE_P(Segments, CombinePathTest,
                         testing::Values(CombineCase{"FileProtocolAndAbsolute", {"file://", "/abs"}, "file:///abs"},
                                         CombineCase{"EmptyMiddle", {"a", "", "b"}, "a/b"},
                                         CombineCase{"TrailingSeparatorKept", {"a/", "b/"}, "a/b/"},
                                         CombineCase{"Nothing", {"", ""}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileUtilityTextTest, FileProtocolAndErrorCodePrefix)
{
    EXPECT_EQ(FileUtility::FixPathFileProtocol("/data/a.png"), "file:///data/a.png");
    // A path that already carries a scheme must come back untouched, or a web address would end up
    // with two protocols.
    EXPECT_EQ(FileUtility::FixPathFileProtocol("https://cdn/a.png"), "https://cdn/a.png");
    EXPECT_EQ(FileUtility::CombinePath({"file://", "/abs"}), "file:///abs");
    // An HRESULT for a system error keeps the code in its low 16 bits below 0x8007: 112 is 0x70,
    // which gives 0x80070070. The cast to unsigned is needed because the top bit is set, which
    // makes the value negative as a signed 32-bit integer. The next line goes the other way, so 39
    // has to survive the round trip.
    EXPECT_EQ(static_cast<std::uint32_t>(FileUtility::GetHResultFromErrorCode(112)), 0x80070070u);
    EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(FileUtility::GetHResultFromErrorCode(39)), 39);
}

TEST_F(FileUtilityTest, WrittenTextReadsBackAndMissingFilesAreNone)
{
    // The test does not create config itself, so the write has to make the parent folder. ASSERT
    // stops here on failure because the reads below depend on this file.
    ASSERT_EQ(FileUtility::WriteTextFile("config/lastPatch.json", "{\"a\":\"2\"}", kPersistent), FileStatus::Ok);
    EXPECT_EQ(Slurp(Persistent("config/lastPatch.json")), "{\"a\":\"2\"}");  // no byte-order mark written
    const auto read = FileUtility::ReadTextFile("config/lastPatch.json", kPersistent);
    EXPECT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.text, "{\"a\":\"2\"}");

    // A missing file is an ordinary answer: NotFound, no text, and nothing in the error log, as
    // the final check confirms.
    const auto missing = FileUtility::ReadTextFile("config/none.json", kPersistent);
    EXPECT_EQ(missing.status, FileStatus::NotFound);
    EXPECT_EQ(missing.text, std::nullopt);
    EXPECT_EQ(FileUtility::ReadBinaryFile("config/none.json", kPersistent), std::nullopt);
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

TEST_F(FileUtilityTest, ByteOrderMarkIsDroppedOnRead)
{
    // The hexadecimal escape ends at the h because h is not a hexadecimal digit. Text starting
    // with a digit or a letter from a to f would be swallowed into the last escape, so such a
    // literal would have to be split.
    Put(Persistent("bom.txt"), "\xEF\xBB\xBFhello");
    EXPECT_EQ(FileUtility::ReadTextFile("bom.txt", kPersistent).text, "hello");
}

// Pairs an injected errno value with the FileStatus that callers should see for it.
struct FaultCase {
    const char* name;
    FileFaults::Operation operation;
    int error;
    FileStatus status;
};

class FileFaultTest : public FileUtilityTest, public testing::WithParamInterface<FaultCase> {
protected:
    // Maps an operation to the public call that triggers it. Write and Move act on save.json,
    // which already exists, so the test can prove that a failed call leaves the old content in
    // place. Read has no row in the table; it falls through to Ok, which matches none of the
    // expected failures.
    FileStatus Run(FileFaults::Operation operation)
    {
        switch (operation) {
            case FileFaults::Operation::Write:
                return FileUtility::WriteTextFile("save.json", "new", kPersistent);
            case FileFaults::Operation::Move:
                return FileUtility::MoveFile("save.json", "moved.json", kPersistent);
            case FileFaults::Operation::Delete:
                return FileUtility::DeleteFile("save.json", kPersistent);
            case FileFaults::Operation::CreateDirectory:
                return FileUtility::CreateDirectory("made", kPersistent);
            case FileFaults::Operation::DeleteDirectory:
                return FileUtility::DeleteDirectory("dir", kPersistent);
            case FileFaults::Operation::Read:
                break;
        }
        return FileStatus::Ok;
    }
};

TEST_P(FileFaultTest, FailureIsReturnedAndLoggedAndKeepsTheOldFile)
{
    const FaultCase& row = GetParam();
    Put(Persistent("save.json"), "old");
    std::filesystem::create_directories(Persistent("dir"));
    // The files above are in place before the fault is installed. The callback fails just the
    // row's operation and returns 0 for the rest, so a failure cannot come from a neighbouring
    // step. It captures row by reference, which is fine because both live until the test ends.
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string&) {
        return operation == row.operation ? row.error : 0;
    });

    EXPECT_EQ(Run(row.operation), row.status);
    EXPECT_EQ(Errors().size(), 1u) << engine.Log().Dump();
    EXPECT_EQ(Slurp(Persistent("save.json")), "old");
    EXPECT_TRUE(std::filesystem::is_directory(Persistent("dir")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("moved.json")));
}

// Several errno values share one status: ENOSPC and EDQUOT both become NoSpace, and EACCES and
// EPERM both become AccessDenied. EIO stays a general IoError.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileFaultTest,
    testing::Values(
        FaultCase{"WriteDiskFull", FileFaults::Operation::Write, ENOSPC, FileStatus::NoSpace},
        FaultCase{"WriteQuota", FileFaults::Operation::Write, EDQUOT, FileStatus::NoSpace},
        FaultCase{"WriteDenied", FileFaults::Operation::Write, EACCES, FileStatus::AccessDenied},
        FaultCase{"WriteIo", FileFaults::Operation::Write, EIO, FileStatus::IoError},
        FaultCase{"MoveDenied", FileFaults::Operation::Move, EACCES, FileStatus::AccessDenied},
        FaultCase{"DeleteDenied", FileFaults::Operation::Delete, EACCES, FileStatus::AccessDenied},
        FaultCase{"CreateDirectoryDiskFull", FileFaults::Operation::CreateDirectory, ENOSPC, FileStatus::NoSpace},
        FaultCase{"DeleteDirectoryDenied", FileFaults::Operation::DeleteDirectory, EPERM, FileStatus::AccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileUtilityTest, WriteIntoAFolderThatCannotBeCreatedFails)
{
    // The fault hits folder creation, not the write, so AccessDenied shows that WriteTextFile
    // passes on the status of its preparatory step.
    FileFaults::Scope fault([](FileFaults::Operation operation, const std::string&) {
        return operation == FileFaults::Operation::CreateDirectory ? EACCES : 0;
    });
    EXPECT_EQ(FileUtility::WriteTextFile("new/folder/file.txt", "x", kPersistent), FileStatus::AccessDenied);
    EXPECT_FALSE(std::filesystem::exists(Persistent("new/folder/file.txt")));
}

TEST_F(FileUtilityTest, ReadErrorIsReportedApartFromAMissingFile)
{
    Put(Persistent("save.json"), "data");
    FileFaults::Scope fault([](FileFaults::Operation operation, const std::string&) {
        return operation == FileFaults::Operation::Read ? EIO : 0;
    });
    const auto text = FileUtility::ReadTextFile("save.json", kPersistent);
    EXPECT_EQ(text.status, FileStatus::IoError);
    EXPECT_EQ(text.text, std::nullopt);
    // ReadBinaryFile returns a bare optional, so an I/O error and a missing file look the same to
    // its caller. The log tells them apart: the two failing reads here leave two errors, while a
    // missing file leaves none.
    EXPECT_EQ(FileUtility::ReadBinaryFile("save.json", kPersistent), std::nullopt);
    EXPECT_EQ(Errors().size(), 2u) << engine.Log().Dump();
}

TEST_F(FileUtilityTest, MoveOntoAnExistingFileKeepsBoth)
{
    Put(Persistent("a.json"), "A");
    Put(Persistent("b.json"), "B");
    // An occupied target is refused, not overwritten, and both contents are checked to show that
    // neither file was touched.
    EXPECT_EQ(FileUtility::MoveFile("a.json", "b.json", kPersistent), FileStatus::Refused);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot move file to the occupied path."});
    EXPECT_EQ(Slurp(Persistent("a.json")), "A");
    EXPECT_EQ(Slurp(Persistent("b.json")), "B");
}

TEST_F(FileUtilityTest, MoveCreatesTheTargetFolderAndAMissingSourceIsNotFound)
{
    Put(Persistent("a.json"), "A");
    EXPECT_EQ(FileUtility::MoveFile("a.json", "deep/er/a.json", kPersistent), FileStatus::Ok);
    EXPECT_EQ(Slurp(Persistent("deep/er/a.json")), "A");
    EXPECT_FALSE(std::filesystem::exists(Persistent("a.json")));
    // The first move has already taken a.json away, so the same source is now missing and yields
    // NotFound.
    EXPECT_EQ(FileUtility::MoveFile("a.json", "c.json", kPersistent), FileStatus::NotFound);
}

TEST_F(FileUtilityTest, DeletingWhatIsNotThereIsFine)
{
    // Deletion is judged by the end state: if the target is already absent, the result is Ok and
    // nothing is logged.
    EXPECT_EQ(FileUtility::DeleteFile("none.json", kPersistent), FileStatus::Ok);
    EXPECT_EQ(FileUtility::DeleteDirectory("none", kPersistent), FileStatus::Ok);
    Put(Persistent("cache/x/y.bin"), "y");
    // The folder still holds x/y.bin, so Ok here requires a recursive delete.
    EXPECT_EQ(FileUtility::DeleteDirectory("cache", kPersistent), FileStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(Persistent("cache")));
    EXPECT_TRUE(Errors().empty()) << engine.Log().Dump();
}

TEST_F(FileUtilityTest, PackagedFolderIsReadOnly)
{
    constexpr TargetDirectory kPackaged = TargetDirectory::StreamingAssets;
    // Put writes straight to disk, since FileUtility refuses to write to this folder.
    Put(Packaged("data/cards.txt"), "ace\r\nking");

    EXPECT_EQ(FileUtility::WriteTextFile("data/cards.txt", "x", kPackaged), FileStatus::Refused);
    EXPECT_EQ(FileUtility::DeleteFile("data/cards.txt", kPackaged), FileStatus::Refused);
    EXPECT_EQ(FileUtility::MoveFile("data/cards.txt", "data/other.txt", kPackaged), FileStatus::Refused);
    EXPECT_EQ(FileUtility::CreateDirectory("more", kPackaged), FileStatus::Refused);
    // The comparison depends on call order: the write has its own message, while delete, move and
    // folder creation share another.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "You can't write to Streaming assets in runtime!", "You can't modify Streaming Assets in runtime!",
                  "You can't modify Streaming Assets in runtime!", "You can't modify Streaming Assets in runtime!"}));
    EXPECT_EQ(Slurp(Packaged("data/cards.txt")), "ace\r\nking");
    // Text from the packaged folder is rebuilt line by line: CRLF becomes LF and the last line
    // gains a newline it did not have. The persistent folder's reads elsewhere in these tests
    // return the text without such an ending.
    EXPECT_EQ(FileUtility::ReadTextFile("data/cards.txt", kPackaged).text, "ace\nking\n");
}

TEST_F(FileUtilityTest, EmptyPackagedFileCountsAsMissing)
{
    Put(Packaged("empty.txt"), "");
    Put(Persistent("empty.txt"), "");
    // The same file without content gives opposite answers: missing in the packaged folder,
    // present with empty text in the persistent one. A packaged file that may legitimately have no
    // content therefore cannot be told from an absent one.
    EXPECT_FALSE(FileUtility::FileExists("empty.txt", TargetDirectory::StreamingAssets));
    EXPECT_EQ(FileUtility::ReadTextFile("empty.txt", TargetDirectory::StreamingAssets).status, FileStatus::NotFound);
    EXPECT_TRUE(FileUtility::FileExists("empty.txt", kPersistent));
    EXPECT_EQ(FileUtility::ReadTextFile("empty.txt", kPersistent).text, "");
}

TEST_F(FileUtilityTest, AsyncWriteCallsBackOnTheWorkerWithTheStatus)
{
    // The thread id travels with the status so that it can be compared on the test thread, where
    // the expectations run. The callback uses the promise by reference, so the test waits for the
    // result before leaving.
    std::promise<std::pair<FileStatus, std::thread::id>> written;
    FileUtility::WriteTextFileAsync("async/save.json", "saved", kPersistent, [&](FileStatus status) {
        written.set_value({status, std::this_thread::get_id()});
    });
    auto result = written.get_future();
    // The bounded wait comes first because get would block forever if the callback never ran.
    ASSERT_EQ(result.wait_for(30s), std::future_status::ready);
    const auto [status, thread] = result.get();
    EXPECT_EQ(status, FileStatus::Ok);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(Slurp(Persistent("async/save.json")), "saved");
}

TEST_F(FileUtilityTest, AsyncWriteOnAFullDiskReportsIt)
{
    // The write runs on another thread, so the scope must still be alive when the worker reaches
    // it. Waiting for the future inside this function ensures that.
    FileFaults::Scope fault([](FileFaults::Operation operation, const std::string&) {
        return operation == FileFaults::Operation::Write ? ENOSPC : 0;
    });
    std::promise<FileStatus> written;
    FileUtility::WriteBinaryFileAsync("async.bin", {1, 2, 3}, kPersistent,
                                      [&](FileStatus status) { written.set_value(status); });
    auto result = written.get_future();
    ASSERT_EQ(result.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(result.get(), FileStatus::NoSpace);
}

}  // namespace
