/*
 * Drives file downloads against a loopback server, from the request through the part file to the
 * finished file and its events. The fixture records events delivered on the main thread, where a
 * queue is emptied once per frame, so tests have to run frames before they see the end of a
 * transfer. Tables cover server answers, file names taken from URLs and disk faults; single tests
 * cover cancelling, part files in use, events on the worker and engine shutdown. A common rule
 * runs through them: one request ends once, with Succeded or Failed followed by Executed.
 */
#include "framework/core/web/FileDownloadRequest.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/net/WorkerPool.h"
#include "framework/core/files/FileFaults.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/core/web/FileDownloaderStatusCode.h"
#include "tests/support/Files.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Engine::LogType;
using Halvern::Utility::FileFaults;
using Halvern::Utility::TargetDirectory;
using Halvern::Utility::ThreadUtility;
using Halvern::Web::FileDownloadRequest;
using Servers::HttpReply;
using Code = Halvern::Web::FileDownloaderStatusCode;
using Engine::Put;
using Engine::Slurp;
using namespace std::chrono_literals;

constexpr int kTimeoutMilliseconds = 5000;
constexpr const char* kCancelled = "Request has been cancelled.";

class FileDownloadRequestTest : public Engine::LoopbackServerTest {
protected:
    FileDownloadRequestTest()
    {
        ThreadUtility::InstallEngineHooks();
        // What the engine host does once per frame.
        Engine::AddSystem(Engine::FramePhase::Update, [] { ThreadUtility::InvokeAwaitingCallbacks(); });
        engine.Step();  // the first scene: the main thread is recorded
    }

    static std::filesystem::path Persistent(const std::string& relative)
    {
        return std::filesystem::path(Engine::Application::persistentDataPath()) / relative;
    }

    // A request to `path` on the server, saved as "downloads/file.bin", its events recorded on the main thread.
    std::shared_ptr<FileDownloadRequest> Tracked(const std::string& path, int timeout = kTimeoutMilliseconds)
    {
        return Track(FileDownloadRequest::Create(server.Url(path), "downloads/file.bin",
                                                 TargetDirectory::PersistentDataPath, timeout));
    }

    // The handlers capture the fixture, so the request may deliver events only while the fixture
    // is alive.
    std::shared_ptr<FileDownloadRequest> Track(std::shared_ptr<FileDownloadRequest> request)
    {
        // Record writes to plain members without a lock, which is sound only if the events arrive
        // on the thread that runs the test.
        request->SetDispatchEventsInMainThread(true);
        request->DownloadProgressChangedTo.Connect([this](float value) { Record("Progress", value); });
        request->Succeded.Connect([this] { Record("Succeded"); });
        request->Failed.Connect([this] { Record("Failed"); });
        request->Executed.Connect([this] { Record("Executed"); });
        return request;
    }

    void Record(const std::string& event, float value = 0)
    {
        // Once false, the flag stays false, so a single event on another thread is enough to show
        // up at the end of the test.
        allOnMainThread = allOnMainThread && Engine::IsMainThread();
        // Progress is kept apart because the number of its events varies; the list of ends can
        // then be compared exactly.
        if (event == "Progress") {
            progress.push_back(value);
            return;
        }
        ends.push_back(event);
    }

    // Runs frames until Executed has been recorded. It is the last event of a request, so Succeded
    // or Failed is already in the list by then. The list is not cleared, so with two tracked
    // requests this returns after the first end.
    bool WaitForEnd()
    {
        return engine.RunUntilWorkers([&] { return std::find(ends.begin(), ends.end(), "Executed") != ends.end(); });
    }

    // Call it after the request has ended. It demands exactly one Failed and one Executed, the
    // given code and text, and no part file left on disk.
    void ExpectOneFailure(const FileDownloadRequest& request, std::int32_t code, const std::string& error)
    {
        engine.StepFrames(3);  // a second end would be delivered here
        EXPECT_EQ(ends, (std::vector<std::string>{"Failed", "Executed"}));
        EXPECT_EQ(request.StatusCode(), code);
        EXPECT_EQ(request.Error(), error);
        EXPECT_TRUE(request.Completed());
        EXPECT_FALSE(std::filesystem::exists(Persistent("downloads/file.bin.part")));
        EXPECT_TRUE(allOnMainThread);
    }

    std::vector<std::string> ends;
    std::vector<float> progress;
    bool allOnMainThread = true;
};

// The body of 300,000 bytes is downloaded in full and must arrive unchanged. Progress values may
// repeat but not fall, and the last one is 1. Afterwards the content is under its final name and
// the part file is gone.
TEST_F(FileDownloadRequestTest, SuccessMovesTheFileInPlaceWithProgressUpToOne)
{
    const std::string content(300'000, 'b');
    server.Script("/files/cards.bundle", HttpReply::Text(200, content, "application/octet-stream"));
    auto request = Tracked("/files/cards.bundle");
    request->StartDownload();
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(ends, (std::vector<std::string>{"Succeded", "Executed"}));
    EXPECT_TRUE(allOnMainThread);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->StatusCode(), Code::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(request->Completed());
    EXPECT_EQ(Slurp(Persistent("downloads/file.bin")), content);
    EXPECT_FALSE(std::filesystem::exists(Persistent("downloads/file.bin.part")));
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
}

struct FailureCase {
    const char* name;
    HttpReply reply;
    // In milliseconds, like the timeout passed to Create.
    int timeout;
    std::int32_t code;
    std::string error;  // empty: any text
};

// Answers with headers and then sends no body, so the transfer stays open until a timeout, a
// cancel or a shutdown ends it.
HttpReply Stalled()
{
    HttpReply reply = HttpReply::Text(200, "never sent");
    reply.stall = HttpReply::Stall::AfterHeaders;
    return reply;
}

// Closes the connection after 20,000 of the 50,000 body bytes, so the transfer breaks off in the
// middle of the body.
HttpReply CutOff()
{
    HttpReply reply = HttpReply::Text(200, std::string(50'000, 'n'));
    reply.closeAfterBodyBytes = 20'000;
    return reply;
}

class FileDownloadFailureTest : public FileDownloadRequestTest, public testing::WithParamInterface<FailureCase> {};

// Each row puts an older file at the destination before the download fails. That file must survive
// with its content, which shows that a failed transfer does not touch the destination.
TEST_P(FileDownloadFailureTest, FailsOnceAndKeepsTheCachedFile)
{
    const FailureCase& row = GetParam();
    server.Script("/files/file.bin", row.reply);
    Put(Persistent("downloads/file.bin"), "good cached copy");
    auto request = Tracked("/files/file.bin", row.timeout);
    // Without this the request would end with FileAlreadyExist before it reached the server, and
    // the row's own failure would never occur.
    request->SetOverwriteIfExists(true);
    request->StartDownload();
    ASSERT_TRUE(WaitForEnd());

    // Some error texts are not fixed, so these rows only require that there is one; the code and
    // the order of events are still checked exactly.
    if (row.error.empty()) {
        EXPECT_EQ(request->StatusCode(), row.code);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(ends, (std::vector<std::string>{"Failed", "Executed"}));
    } else {
        ExpectOneFailure(*request, row.code, row.error);
    }
    EXPECT_EQ(Slurp(Persistent("downloads/file.bin")), "good cached copy");
    EXPECT_FALSE(std::filesystem::exists(Persistent("downloads/file.bin.part")));
}

// A 404 counts as a bad request and a 503 as a server error. The stalled answer gets only 600
// milliseconds, so its timeout comes soon. Redirects to ftp or file addresses end as bad requests,
// since a redirect may not leave the web protocols.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileDownloadFailureTest,
    testing::Values(FailureCase{"NotFound", HttpReply::Text(404, "gone"), kTimeoutMilliseconds, Code::BadWebRequest,
                                "The remote server returned an error: (404) Not Found."},
                    FailureCase{"ServiceUnavailable", HttpReply::Text(503, "busy"), kTimeoutMilliseconds,
                                Code::ServerError, "The remote server returned an error: (503) Service Unavailable."},
                    FailureCase{"StallEndsInTheWatchdog", Stalled(), 600, Code::Timeout, "Request timed out."},
                    FailureCase{"DropMidBody", CutOff(), kTimeoutMilliseconds, Code::UnknownError, ""},
                    FailureCase{"RedirectToFtp", HttpReply::Redirect("ftp://127.0.0.1/file.bin"), kTimeoutMilliseconds,
                                Code::BadWebRequest, ""},
                    FailureCase{"RedirectToFile", HttpReply::Redirect("file:///etc/passwd"), kTimeoutMilliseconds,
                                Code::BadWebRequest, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDownloadRequestTest, ExistingFileWithoutOverwriteFailsAtOnceWithoutATransfer)
{
    server.Script("/files/file.bin", HttpReply::Text(200, "new"));
    Put(Persistent("downloads/file.bin"), "old");
    auto request = Tracked("/files/file.bin");
    request->StartDownload();

    // No frame has run since the start, so these events came from within StartDownload itself.
    EXPECT_EQ(ends, (std::vector<std::string>{"Failed", "Executed"}));  // on the main thread: delivered at once
    ExpectOneFailure(*request, Code::FileAlreadyExist,
                     "Destination target file (" + Persistent("downloads/file.bin").string() +
                         ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(Slurp(Persistent("downloads/file.bin")), "old");
}

// Cancelling a request that has not started ends it for good: the start that follows contacts no
// server, and the second cancel adds no further events.
TEST_F(FileDownloadRequestTest, CancelBeforeTheStartEndsAtOnce)
{
    server.Script("/files/file.bin", HttpReply::Text(200, "content"));
    auto request = Tracked("/files/file.bin");
    request->CancelDownload();
    request->StartDownload();  // an ended request does not start
    request->CancelDownload();
    ExpectOneFailure(*request, Code::WebRequestCanceled, kCancelled);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(FileDownloadRequestTest, CancelDuringTheTransferEndsItOnce)
{
    server.Script("/files/file.bin", Stalled());
    auto request = Tracked("/files/file.bin");
    request->StartDownload();
    // Waits until the server has the request, so that the cancel meets a running transfer and not
    // one that is still waiting for a worker.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return server.RequestCount() == 1; }));
    request->CancelDownload();
    ASSERT_TRUE(WaitForEnd());
    ExpectOneFailure(*request, Code::WebRequestCanceled, kCancelled);
    EXPECT_FALSE(std::filesystem::exists(Persistent("downloads/file.bin")));
}

// A finished transfer can still be cancelled as long as its end has not been delivered. The result
// is then a failure, and the complete body must not appear under the destination name.
TEST_F(FileDownloadRequestTest, CancelRacingTheCompletionStillWinsBeforeDelivery)
{
    server.Script("/files/file.bin", HttpReply::Text(200, "complete body"));
    auto request = Tracked("/files/file.bin");
    request->StartDownload();
    // Let the transfer finish on its worker without stepping a frame: its end waits in the main-thread queue.
    ASSERT_TRUE(Engine::TestEngine::WaitRealtime(
        [&] { return server.RequestCount() > 0 && Engine::WorkerPool::Shared().PendingCount() == 0; }));
    // Makes sure the end really is waiting in the queue; otherwise this test would merely repeat a
    // cancel during the transfer.
    ASSERT_TRUE(ThreadUtility::HasAwaitingCallbacks());
    request->CancelDownload();
    ASSERT_TRUE(WaitForEnd());
    ExpectOneFailure(*request, Code::WebRequestCanceled, kCancelled);
    EXPECT_FALSE(std::filesystem::exists(Persistent("downloads/file.bin")));
}

// The mark belongs to the path and not to a single request. It is set by StartDownload, before a
// worker has written anything, and cancelling the first of two requests must not clear it for the
// second.
TEST_F(FileDownloadRequestTest, ThePartFileIsInUseFromTheStartUntilTheEnd)
{
    server.Script("/files/file.bin", Stalled());
    // Two requests to one destination share its part file: it stays in use until the last of them ends.
    auto first = Tracked("/files/file.bin");
    auto second = Tracked("/files/file.bin");
    second->SetOverwriteIfExists(true);
    const std::string part = first->DestinationPath() + ".part";
    EXPECT_FALSE(FileDownloadRequest::IsPartFileInUse(part));  // made, not started
    first->StartDownload();
    EXPECT_TRUE(FileDownloadRequest::IsPartFileInUse(part));  // a worker is about to write it
    second->StartDownload();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return server.RequestCount() == 2; }));
    EXPECT_TRUE(std::filesystem::exists(part));
    // The extra "./" names the same file, so paths have to be compared in a normalised form and
    // not letter by letter.
    EXPECT_TRUE(FileDownloadRequest::IsPartFileInUse(Persistent("downloads/./file.bin.part").string()));
    EXPECT_FALSE(FileDownloadRequest::IsPartFileInUse(first->DestinationPath()));
    EXPECT_FALSE(FileDownloadRequest::IsPartFileInUse(Persistent("downloads/other.bin.part").string()));

    first->CancelDownload();
    // Checks this request's own state, because WaitForEnd looks at a list that both requests write
    // to and could not tell them apart.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return first->Completed(); }));
    EXPECT_TRUE(FileDownloadRequest::IsPartFileInUse(part));
    second->CancelDownload();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return second->Completed(); }));
    EXPECT_FALSE(FileDownloadRequest::IsPartFileInUse(part));
}

struct NameCase {
    const char* name;
    std::string path;
    bool usable;
};

class FileDownloadNameTest : public FileDownloadRequestTest, public testing::WithParamInterface<NameCase> {};

// The name comes from the last part of the URL's path, without the query and with its escapes
// decoded: "c%61rd.png" gives "card.png". The check has to follow the decoding, since "%2E%2E"
// turns into ".." and "%2F" into a slash only then. A name that is refused ends the request before
// the server is contacted.
TEST_P(FileDownloadNameTest, FileNameOfTheUrlMustBeAPlainName)
{
    const NameCase& row = GetParam();
    // Answers for everything under "/files/", so a refused row cannot fail merely because the
    // server has no such page.
    server.Route("/files/", [](const Servers::RecordedRequest&) { return HttpReply::Text(200, "data"); });
    auto request = Track(FileDownloadRequest::Create(server.Url(row.path), TargetDirectory::PersistentDataPath));
    request->StartDownload();
    ASSERT_TRUE(WaitForEnd());
    if (row.usable) {
        EXPECT_EQ(request->StatusCode(), Code::Success) << request->Error();
        EXPECT_EQ(request->DestinationPath(), Persistent("card.png").string());
        EXPECT_EQ(Slurp(Persistent("card.png")), "data");
        return;
    }
    EXPECT_EQ(request->StatusCode(), Code::FileSaveFailed);
    EXPECT_EQ(server.RequestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Urls, FileDownloadNameTest,
                         testing::Values(NameCase{"Plain", "/files/card.png?v=3", true},
                                         NameCase{"EncodedPlain", "/files/c%61rd.png", true},
                                         NameCase{"Empty", "/files/", false}, NameCase{"Dot", "/files/.", false},
                                         NameCase{"EncodedParent", "/files/%2E%2E", false},
                                         NameCase{"EncodedSlash", "/files/a%2Fcard.png", false},
                                         NameCase{"EncodedBackslash", "/files/..%5Ccard.png", false},
                                         NameCase{"BrokenEscape", "/files/card%2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path climbs out of the persistent data folder with "..", and is refused before any request
// is sent.
TEST_F(FileDownloadRequestTest, RelativeDestinationOutsideItsFolderIsRefused)
{
    server.Script("/files/file.bin", HttpReply::Text(200, "data"));
    auto request = Track(FileDownloadRequest::Create(server.Url("/files/file.bin"), "../escaped.bin",
                                                     TargetDirectory::PersistentDataPath));
    request->StartDownload();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(request->StatusCode(), Code::FileSaveFailed);
    EXPECT_EQ(server.RequestCount(), 0u);
}

struct DiskCase {
    const char* name;
    // The errno value that each write to the part file reports.
    int error;
    std::int32_t code;
    std::string message;
    // The complete list of error entries expected in the log; empty means that the failure is told
    // through the request alone.
    std::vector<std::string> logged;
};

class FileDownloadDiskTest : public FileDownloadRequestTest, public testing::WithParamInterface<DiskCase> {};

TEST_P(FileDownloadDiskTest, WriteFailureFailsTheDownloadAndKeepsTheCachedFile)
{
    const DiskCase& row = GetParam();
    server.Script("/files/file.bin", HttpReply::Text(200, std::string(100'000, 'd')));
    Put(Persistent("downloads/file.bin"), "good cached copy");
    const std::string part = Persistent("downloads/file.bin.part").string();
    // Returns the row's error for writes to the part file and 0, meaning no fault, for everything
    // else. The fault thus strikes while the body is being saved, and stays in force until the
    // scope ends with the test.
    FileFaults::Scope fault([&](FileFaults::Operation operation, const std::string& path) {
        return operation == FileFaults::Operation::Write && path == part ? row.error : 0;
    });
    auto request = Tracked("/files/file.bin");
    request->SetOverwriteIfExists(true);
    request->StartDownload();
    ASSERT_TRUE(WaitForEnd());

    ExpectOneFailure(*request, row.code, row.message);
    EXPECT_EQ(engine.Log().Messages(LogType::Error), row.logged);
    EXPECT_EQ(Slurp(Persistent("downloads/file.bin")), "good cached copy");
}

// A full disk has a code of its own and also logs an error. Other write errors share
// FileSaveFailed, with the system's text, such as "Permission denied", added to the message.
INSTANTIATE_TEST_SUITE_P(Faults, FileDownloadDiskTest,
                         testing::Values(DiskCase{"DiskFull",
                                                  ENOSPC,
                                                  Code::NoSpaceOnDisk,
                                                  "There is no space on the disk to download the file",
                                                  {"Can't start download, because disk is full"}},
                                         DiskCase{"Denied",
                                                  EACCES,
                                                  Code::FileSaveFailed,
                                                  "Unhandled IO exception during file download.\nPermission denied ",
                                                  {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dispatch on the main thread is off by default, and the handlers then run on the thread that did
// the transfer. They therefore use a mutex and atomics in place of the fixture's Record.
TEST_F(FileDownloadRequestTest, WithoutDispatchEventsRunOnTheWorker)
{
    server.Script("/files/file.bin", HttpReply::Text(200, "data"));
    auto request = FileDownloadRequest::Create(server.Url("/files/file.bin"), "downloads/file.bin",
                                               TargetDirectory::PersistentDataPath);
    ASSERT_FALSE(request->DispatchEventsInMainThread());
    std::mutex mutex;
    std::vector<std::string> seen;
    std::atomic<bool> executed{false};
    std::atomic<bool> onMain{false};
    request->Succeded.Connect([&] {
        std::lock_guard lock(mutex);
        seen.push_back("Succeded");
        onMain = Engine::IsMainThread();
    });
    request->Executed.Connect([&] {
        {
            std::lock_guard lock(mutex);
            seen.push_back("Executed");
        }
        // Set last, after the entry is stored and the mutex released, so the waiting thread finds
        // both events in the list once it sees the flag.
        executed = true;
    });
    request->StartDownload();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return executed.load(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"Succeded", "Executed"}));
    EXPECT_FALSE(onMain.load());
}

}  // namespace

namespace {

// Uses no fixture, because the engine has to be destroyed in the middle of the test. The server
// and the data folder are declared outside the inner block and so outlive it. The stalled transfer
// cannot finish by itself, so its end must come from the shutdown.
TEST(FileDownloadShutdownTest, EngineShutdownCancelsTheTransferAndLeavesNoPartFile)
{
    Servers::LoopbackServer server;
    server.Script("/files/file.bin", Stalled());
    Engine::TempDir data;  // outlives the engine, so the folder can be inspected afterwards
    std::filesystem::path part;
    {
        Engine::TestEngineOptions options;
        options.dataFolder = data.Path();
        Engine::TestEngine engine(options);
        ThreadUtility::InstallEngineHooks();
        engine.Step();
        auto request = FileDownloadRequest::Create(server.Url("/files/file.bin"), "downloads/file.bin",
                                                   TargetDirectory::PersistentDataPath);
        part = request->DestinationPath() + ".part";
        request->SetDispatchEventsInMainThread(true);  // its end waits in the queue the shutdown drops
        request->StartDownload();
        // The transfer must be under way before the block closes, or there would be nothing for
        // the shutdown to cancel.
        ASSERT_TRUE(server.WaitForRequests(1, 30s));
    }  // returns once the cancelled transfer has ended
    EXPECT_EQ(Engine::WorkerPool::Shared().PendingCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(part));
    EXPECT_FALSE(FileDownloadRequest::IsPartFileInUse(part.string()));  // its end was never delivered
}

}  // namespace
