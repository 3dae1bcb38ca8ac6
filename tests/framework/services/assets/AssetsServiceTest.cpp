/*
 * Drives the assets service end to end against a loopback server and a real data folder:
 * configured resources, files cached by URL, and start and stop. A test publishes files on the
 * server or plants them on disk, launches with a JSON node, starts the service, and pumps the
 * engine until a request or callback reports its end. Results are read from status codes, log
 * lines, file names and server hit counts. Files that the start has to meet are planted between
 * launch and start, because the data folder can be reached only while an engine runs.
 */
#include "framework/services/assets/AssetsService.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "framework/services/assets/AssetsArgumentError.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/Cache.h"
#include "framework/services/assets/TextureRequest.h"
#include "tests/framework/services/assets/AssetsTestHost.h"

namespace {

using Engine::LogType;
using Halvern::Assets::AssetsArgumentError;
using Halvern::Assets::AssetsUtility;
using Halvern::Assets::Cache;
using Halvern::Assets::IAssetFileDownloadRequest;
using Halvern::Assets::IBundleRequest;
using Halvern::Assets::ITextureRequest;
using Servers::HttpReply;

constexpr const char* kAlreadyDownloading =
    "Another request is already downloading the resource variant. Check if any request is downloading the variant "
    "before starting the download. ";

// A "CoreAssets" node with one resource "card" (variants given as JSON objects, or one default variant).
std::string Node(const std::string& serverUrl, const std::string& defaultVariant, const std::string& variants = "[]")
{
    // The variant arguments are pasted in without quotes, so they must be valid JSON themselves.
    // Only the server URL is placed inside quotes.
    return R"({"timeout":5000,"temporaryResourcesRetention":7,"serverConfig":{"url":")" + serverUrl +
           R"("},"resources":[{"identifier":"card","defaultVariant":)" + defaultVariant + R"(,"variants":)" + variants +
           "}]}";
}

class AssetsServiceTest : public AssetsTests::AssetsServerTest {
protected:
    // Launch with a plain resource "card" served from "cards/back.png" at `requiredVersion`.
    void LaunchWithCard(int requiredVersion = 1, const std::string& extra = "")
    {
        // `extra` follows the version number directly, so a non-empty value must begin with a
        // comma, as in `,"resourceName":"cards"`.
        Launch(Node(assets.ServerUrl(), R"({"serverRelativePath":"cards/back.png","requiredVersion":)" +
                                            std::to_string(requiredVersion) + extra + "}"));
    }
    // The same, and start the service.
    void StartWithCard(int requiredVersion = 1, const std::string& extra = "")
    {
        LaunchWithCard(requiredVersion, extra);
        StartService();
    }

    // Load "card" as a texture and wait for its end.
    std::shared_ptr<ITextureRequest> LoadCard()
    {
        // A failed load ends the wait too, so callers still have to check `IsSuccessful`. A
        // timeout is recorded as a non-fatal failure and the unfinished request is returned.
        auto request = service->LoadTexture("card");
        EXPECT_TRUE(RunUntilWorkers([&] { return request->IsDone(); }));
        return request;
    }

    // Ask for a URL-keyed file and wait for its outcome; return the request the callback got.
    std::shared_ptr<IAssetFileDownloadRequest> DownloadUrl(const std::string& url, std::uint32_t version)
    {
        // Both callbacks store the request and set the same flag, so a failure ends the wait as
        // well as a success. The result is null when the callback was given null, which is why
        // callers test it first.
        bool done = false;
        std::shared_ptr<IAssetFileDownloadRequest> result;
        service->DownloadTemporaryResource(
            url, version, {},
            [&](const auto& request) {
                result = request;
                done = true;
            },
            [&](const auto& request) {
                result = request;
                done = true;
            });
        EXPECT_TRUE(RunUntilWorkers([&] { return done; }));
        return result;
    }

    static void SetAccessTime(const std::filesystem::path& path, std::time_t seconds)
    {
        // The first entry is the access time and the second the modification time. `UTIME_OMIT`
        // leaves the second as it is, so the file ages by its access time alone.
        const timespec times[2] = {{seconds, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    static std::filesystem::path Packaged(const std::string& relative)
    {
        return std::filesystem::path(Engine::Application::streamingAssetsPath()) / relative;
    }
};

/* CONFIGURED RESOURCES */

TEST_F(AssetsServiceTest, APackagedCopyAtAHigherVersionLoadsWithoutTheServer)
{
    // The packaged version 2 meets the required version 1, and being higher it also earns the
    // warning checked below. The file is written only after the start, so the load itself has to
    // find it.
    StartWithCard(1, R"(,"streamingAssetsPath":"card.png","versionInStreamingAssets":2)");
    std::filesystem::create_directories(Packaged(""));
    std::ofstream(Packaged("card.png"), std::ios::binary) << AssetsTests::TinyPng();

    bool ended = false;
    auto request = service->LoadTexture("card", {}, [&](ITextureRequest&) { ended = true; });

    EXPECT_TRUE(ended);  // loaded within the call
    EXPECT_TRUE(request->IsSuccessful());
    ASSERT_NE(request->LoadedTexture(), nullptr);
    EXPECT_EQ(request->LoadedTexture()->width(), 1);
    EXPECT_TRUE(engine->Log().Contains(LogType::Warning,
                                       "Resource \"card\" version in streaming assets is higher than required. It "
                                       "can cause unexpected error in future updates."));
    EXPECT_EQ(assets.TotalHits(), 0u);
}

TEST_F(AssetsServiceTest, AnUpToDateFormerPathMovesToTheCachePath)
{
    // The former path is the resource's server path below `AssetBundles`, and its sidecar appends
    // `.meta` to the full name, giving `back.png.meta`. Its version 1 equals the required one, so
    // no download is due.
    LaunchWithCard();
    PutPersistent("AssetBundles/cards/back.png", AssetsTests::TinyPng());
    PutPersistent("AssetBundles/cards/back.png.meta", R"({"fileVersion":1,"mimeType":"","fileExtension":""})");
    StartService();

    auto first = LoadCard();
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_TRUE(engine->Log().Contains(LogType::Log, "Moving resource \"card\" to the new path..."));
    // The file now lies under the resource's identifier, without an extension, as its sidecar
    // records none.
    EXPECT_EQ(ReadPersistent("AssetBundles/card"), AssetsTests::TinyPng());
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/cards/back.png")));

    // Without this the line logged by the first move would still be there, and the check that the
    // second load moves nothing would fail.
    engine->Log().Clear();
    bool ended = false;
    auto second = service->LoadTexture("card", {}, [&](ITextureRequest&) { ended = true; });
    EXPECT_TRUE(ended);  // a cached texture loads within the call
    EXPECT_TRUE(second->IsSuccessful());
    EXPECT_TRUE(engine->Log().Contains(LogType::Log, "Loading resource \"card\" from local cache..."));
    EXPECT_FALSE(engine->Log().Contains(LogType::Log, "Moving resource \"card\" to the new path..."));
    EXPECT_EQ(assets.TotalHits(), 0u);
}

TEST_F(AssetsServiceTest, AnOlderFileAtTheCachePathGivesWayToTheUpToDateFormerPath)
{
    // Version 2 is required. The file at the cache path records 1 and the one at the former path
    // records 2, so the move has to replace a file that already exists.
    LaunchWithCard(2);
    PutPersistent("AssetBundles/cards/back.png", AssetsTests::TinyPng());
    PutPersistent("AssetBundles/cards/back.png.meta", R"({"fileVersion":2,"mimeType":"","fileExtension":""})");
    PutPersistent("AssetBundles/card", "stale bytes");
    PutPersistent("AssetBundles/card.meta", R"({"fileVersion":1,"mimeType":"","fileExtension":""})");
    StartService();

    auto request = LoadCard();
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_EQ(ReadPersistent("AssetBundles/card"), AssetsTests::TinyPng());
    EXPECT_EQ(assets.TotalHits(), 0u);
}

TEST_F(AssetsServiceTest, ASecondLoadDuringADownloadIsRefusedAndAThirdReadsTheCache)
{
    assets.Publish("cards/back.png", AssetsTests::TinyPng(), "image/png");
    StartWithCard();

    // Nothing waits for this download, so it still holds the variant when the next two calls ask
    // for it.
    auto first = service->LoadTexture("card");
    EXPECT_TRUE(service->IsDownloadingResource("card"));
    auto second = service->LoadTexture("card");
    // The refusal comes within the call: the request is returned already ended, with 402, and the
    // first download goes on undisturbed.
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->StatusCode(), 402);
    EXPECT_EQ(second->Error(), kAlreadyDownloading);

    std::vector<std::string> calls;
    service->DownloadResource(
        "card", {}, [&](float progress) { calls.push_back("progress " + std::to_string(progress)); },
        [&](const auto&) { calls.push_back("succeeded"); },
        [&](const auto& request) { calls.push_back("failed " + std::to_string(request->StatusCode())); });
    // A refused call still reports full progress before its failure, both before it returns.
    // `std::to_string` writes six decimals, hence 1.000000.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 1.000000", "failed 402"}));

    ASSERT_TRUE(RunUntilWorkers([&] { return first->IsDone(); }));
    EXPECT_TRUE(first->IsSuccessful()) << first->Error();
    EXPECT_FALSE(service->IsDownloadingResource("card"));
    // The variant got the extension of its type, and is found again through its sidecar.
    EXPECT_EQ(FilesIn("AssetBundles"), (std::vector<std::string>{"card.meta", "card.png"}));

    auto third = LoadCard();
    EXPECT_TRUE(third->IsSuccessful());
    // Still one hit after three loads: the first downloaded, the second was refused and the third
    // read the cache.
    EXPECT_EQ(assets.HitCount("cards/back.png"), 1u);

    calls.clear();
    // With the variant cached, the same call now succeeds before it returns, and the request is
    // already done and successful when the callback sees it.
    service->DownloadResource(
        "card", {}, [&](float progress) { calls.push_back("progress " + std::to_string(progress)); },
        [&](const auto& request) {
            calls.push_back(std::string("succeeded ") + (request->IsDone() && request->IsSuccessful() ? "ok" : "?"));
        },
        [&](const auto&) { calls.push_back("failed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 1.000000", "succeeded ok"}));
}

TEST_F(AssetsServiceTest, ACancelEndsTheRequestOnceAndReleasesTheVariant)
{
    // The server accepts the request but holds back its reply, which keeps the download in flight
    // until it is cancelled.
    assets.Fail("cards/back.png", [] {
        HttpReply reply;
        reply.stall = HttpReply::Stall::BeforeHeaders;
        return reply;
    }());
    StartWithCard();
    int finished = 0;
    auto request = service->LoadTexture("card", {}, [&](ITextureRequest&) { ++finished; });
    // Waiting until the server has the request makes the cancel meet a running transfer and not
    // one that is still to begin.
    ASSERT_TRUE(server.WaitForRequests(1, kWorkerBound));

    service->CancelDownload("card");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(request->StatusCode(), 499);
    // The request has ended by now, but the variant stays taken until the aborted transfer has
    // wound down, so its release needs a wait of its own.
    ASSERT_TRUE(RunUntilWorkers([&] { return !service->IsDownloadingResource("card"); }));
    // These frames give a late failure of the transfer its chance to run. If it ended the request
    // again, `finished` would be 2 or the status would no longer be 499.
    engine->StepFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(request->StatusCode(), 499);
    EXPECT_EQ(request->Error(), "Client closed the request.");
    EXPECT_EQ(FilesIn("AssetBundles"), std::vector<std::string>{});
}

TEST_F(AssetsServiceTest, ACancelWhileLoadingChangesNothing)
{
    LaunchWithCard();
    const auto bundle = Engine::AssetBundle::Encode("cards", {{"back", "bytes"}});
    PutPersistent("AssetBundles/card", *bundle);
    PutPersistent("AssetBundles/card.meta", R"({"fileVersion":1,"mimeType":"","fileExtension":""})");
    StartService();

    // A bundle is used because its load is still going on when the call returns. A cached texture
    // is done within the call and would leave no loading state to test.
    auto request = service->LoadBundle("card");
    ASSERT_EQ(request->State(), Halvern::Assets::AssetRequestState::Loading);
    // The cancel is refused with a warning. The state stays as it was, and the load then runs to
    // its normal, successful end.
    request->CancelDownload();
    EXPECT_TRUE(
        engine->Log().Contains(LogType::Warning, "Cannot cancel request which is currently not downloading file."));
    EXPECT_EQ(request->State(), Halvern::Assets::AssetRequestState::Loading);

    ASSERT_TRUE(RunUntilWorkers([&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsSuccessful());
    ASSERT_NE(request->Bundle(), nullptr);
    EXPECT_EQ(request->Bundle()->LoadAsset("back"), "bytes");
}

TEST_F(AssetsServiceTest, ABundleAlreadyInMemoryIsServedWithoutFiles)
{
    // `resourceName` equals the name encoded in the bundle below. The bundle file is called
    // `loose.bundle` and lies outside `AssetBundles`, so the match cannot come from its path.
    StartWithCard(1, R"(,"resourceName":"cards")");
    PutPersistent("loose.bundle", *Engine::AssetBundle::Encode("cards", {{"back", "bytes"}}));
    auto load = Engine::AssetBundle::LoadFromFileAsync(Persistent("loose.bundle").string());
    ASSERT_TRUE(RunUntilWorkers([&] { return load->isDone(); }));

    auto request = service->LoadBundle("card");
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsSuccessful());
    // The request hands out the very object the test loaded, not a second copy of it.
    EXPECT_EQ(request->Bundle(), load->assetBundle());
    EXPECT_EQ(assets.TotalHits(), 0u);
}

struct BadBytesCase {
    const char* name;
    // A `std::string`, since the PNG case contains zero bytes, at which a plain C string would
    // end.
    std::string body;
    const char* contentType;
};

// `WithParamInterface` adds just the parameter. `TestWithParam` would bring in a second
// `testing::Test` base beside the one from the fixture.
class AssetsServiceBadBytesTest : public AssetsServiceTest, public testing::WithParamInterface<BadBytesCase> {};

TEST_P(AssetsServiceBadBytesTest, AreALoadFailure)
{
    assets.Publish("creative", GetParam().body, GetParam().contentType);
    StartWithCard();
    auto request = service->LoadTemporaryTexture(assets.Url("creative"), 1);
    ASSERT_TRUE(RunUntilWorkers([&] { return request->IsDone(); }));
    EXPECT_FALSE(request->IsSuccessful());
    // The transfer itself succeeded, so the status stays 200 although the request failed. Callers
    // have to look at `IsSuccessful` and not at the status alone.
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
    EXPECT_EQ(request->LoadedTexture(), nullptr);
}

std::string HugePngHeader()
{
    std::string png = AssetsTests::TinyPng();
    // The eight replaced bytes are the width and the height, four bytes each with the highest
    // first: 0x000186a0 is 100000. At four bytes a pixel the decoded image would take 40 GB,
    // though the file stays tiny. The length is passed because the literal starts with a zero
    // byte.
    png.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));  // 100000 x 100000
    return png;
}

// The declared content type does not save bad bytes: the last row is announced as `image/png` and
// fails like the others.
INSTANTIATE_TEST_SUITE_P(Table, AssetsServiceBadBytesTest,
                         testing::Values(BadBytesCase{"ErrorPage", "<html>not found</html>", "text/html"},
                                         BadBytesCase{"Gif", "GIF89a\x01\x00\x01\x00", "image/gif"},
                                         BadBytesCase{"HugeHeader", HugePngHeader(), "image/png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsServiceTest, UnknownNamesRaiseArgumentErrors)
{
    StartWithCard();
    EXPECT_THROW((void)service->LoadTexture("nothing"), AssetsArgumentError);
    // Here the resource is known, but `Node` gave it an empty list of variants, so it is the
    // variant name that raises the error.
    EXPECT_THROW((void)service->IsResourceUpToDate("card", "high"), AssetsArgumentError);
}

TEST_F(AssetsServiceTest, AHostileResourceNameWritesNothing)
{
    // The node is written out by hand because `Node` fixes the identifier to "card".
    Launch(R"({"serverConfig":{"url":")" + assets.ServerUrl() +
           R"("},"resources":[{"identifier":"../../escape","defaultVariant":{"serverRelativePath":"x.png"}}]})");
    StartService();
    // The file is published so that a download, if one were started, would succeed and show up as
    // a hit. Without it the test could pass merely because the server had nothing to give.
    assets.Publish("x.png", AssetsTests::TinyPng(), "image/png");
    auto request = service->LoadTexture("../../escape");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->StatusCode(), 400);
    EXPECT_EQ(assets.TotalHits(), 0u);
    // Seen from `AssetBundles`, `../../escape` climbs two levels, which is one level above the
    // persistent folder. That is the place checked here.
    EXPECT_FALSE(std::filesystem::exists(Persistent("../escape")));
}

/* FILES KEPT BY URL */

TEST_F(AssetsServiceTest, AnEmptyUrlFailsWithoutARequest)
{
    StartWithCard();
    std::vector<std::string> calls;
    service->DownloadTemporaryResource(
        "", 1, [&](float progress) { calls.push_back("progress " + std::to_string(progress)); },
        [&](const auto&) { calls.push_back("succeeded"); },
        [&](const auto& request) { calls.push_back(request ? "failed with request" : "failed"); });
    // No request exists for an empty URL, so the failure callback gets null and must not use it
    // unchecked. Progress is still reported as full first.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 1.000000", "failed"}));
    EXPECT_TRUE(engine->Log().Contains(LogType::Error, "Invalid url ``."));
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AssetsServiceTest, AUrlIsDownloadedOnceAndServedFromTheCacheAcrossStarts)
{
    assets.Publish("ads/banner.png", AssetsTests::TinyPng(), "image/png");
    StartWithCard();
    const std::string url = assets.Url("ads/banner.png");
    // The base path has no extension. The file adds the one of its content type and the sidecar
    // adds `.meta`, so a PNG is kept as base + `.png`.
    const std::string base = AssetsUtility::GetTemporaryCacheBasePath(url);

    auto first = DownloadUrl(url, 1);
    ASSERT_TRUE(first && first->IsSuccessful());
    EXPECT_EQ(first->DestinationPath(), Persistent(base + ".png").string());
    auto second = DownloadUrl(url, 1);
    EXPECT_TRUE(second->IsSuccessful());
    EXPECT_EQ(assets.HitCount("ads/banner.png"), 1u);

    // The engine and the service are built anew over the same data folder, so what is found from
    // here on comes from disk. The server lives on, and so do its hit counts.
    Relaunch();
    StartService();
    EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 1));
    auto third = DownloadUrl(url, 1);
    EXPECT_TRUE(third->IsSuccessful());
    EXPECT_EQ(assets.HitCount("ads/banner.png"), 1u);

    // A new version is downloaded again, over the same base.
    assets.Publish("ads/banner.png", AssetsTests::TinyPng(), "image/jpeg", 2);
    auto fourth = DownloadUrl(url, 2);
    EXPECT_TRUE(fourth->IsSuccessful());
    EXPECT_EQ(assets.HitCount("ads/banner.png"), 2u);
    EXPECT_EQ(Cache::LoadFileMeta(base + ".meta")->fileVersion, 2u);
    // The extension follows the declared type, not the bytes, which are still a PNG. As the name
    // changes from `.png` to `.jpg`, the new file does not overwrite the old one, which has to be
    // removed separately.
    EXPECT_FALSE(std::filesystem::exists(Persistent(base + ".png")));
    EXPECT_TRUE(std::filesystem::exists(Persistent(base + ".jpg")));
}

TEST_F(AssetsServiceTest, ACachedFileServesAWorkerThreadOnThatThread)
{
    assets.Publish("ads/clip.mp4", "movie", "video/mp4");
    StartWithCard();
    const std::string url = assets.Url("ads/clip.mp4");
    ASSERT_TRUE(DownloadUrl(url, 1)->IsSuccessful());

    // The vector needs no lock: the worker alone appends to it, and the test reads it only after
    // the join.
    std::vector<std::string> calls;
    std::thread worker([&] {
        const std::thread::id self = std::this_thread::get_id();
        service->DownloadTemporaryResource(
            url, 1, [&](float) { calls.push_back("progress"); },
            [&](const auto& request) {
                calls.push_back(std::this_thread::get_id() == self ? "succeeded here" : "succeeded elsewhere");
                calls.push_back(request->FileUrl());
                calls.push_back(request->DestinationPath());
            },
            [&](const auto&) { calls.push_back("failed"); });
        calls.push_back("returned");
    });
    worker.join();
    const std::string path = Persistent(AssetsUtility::GetTemporaryCacheBasePath(url) + ".mp4").string();
    // "returned" comes last, so both callbacks ran inside the call. No frame was stepped
    // meanwhile, so a cached file does not depend on the main thread.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress", "succeeded here", url, path, "returned"}));
}

TEST_F(AssetsServiceTest, TwoThreadsShareOneDownloadOfAUrl)
{
    assets.Publish("ads/banner.png", AssetsTests::TinyPng(), "image/png");
    StartWithCard();
    const std::string url = assets.Url("ads/banner.png");

    // Each caller holds a reentrant lock of its own while it asks, and its callback takes that lock again, as the
    // cross-promotion queues do.
    struct Caller {
        // If a callback runs inside the asking call, the same thread takes the lock a second time,
        // which a plain mutex does not allow.
        std::recursive_mutex lock;
        std::atomic<int> succeeded{0};
        std::atomic<bool> onMainThread{false};
    };
    Caller callers[2];
    std::vector<std::thread> threads;
    for (Caller& caller : callers) {
        threads.emplace_back([&] {
            std::lock_guard held(caller.lock);
            service->DownloadTemporaryResource(url, 1, {},
                                               [&](const auto&) {
                                                   std::lock_guard again(caller.lock);
                                                   caller.onMainThread = Engine::IsMainThread();
                                                   ++caller.succeeded;
                                               },
                                               {});
        });
    }
    // The main thread steps no frames while it joins, so a call that waited for a frame would hang
    // here. Both calls have returned before the engine is pumped.
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(RunUntilWorkers([&] { return callers[0].succeeded + callers[1].succeeded == 2; }));
    // The extra frames would expose a callback that runs twice, since the counts below must be
    // exactly 1.
    engine->StepFrames(3);
    for (Caller& caller : callers) {
        EXPECT_EQ(caller.succeeded, 1);
        EXPECT_TRUE(caller.onMainThread);
    }
    EXPECT_EQ(assets.HitCount("ads/banner.png"), 1u);
}

/* START AND STOP */

TEST_F(AssetsServiceTest, AStopWithADownloadInFlightReleasesTheVariant)
{
    assets.Fail("cards/back.png", [] {
        HttpReply reply;
        reply.stall = HttpReply::Stall::BeforeHeaders;
        return reply;
    }());
    StartWithCard();
    auto request = service->LoadTexture("card");
    ASSERT_TRUE(server.WaitForRequests(1, kWorkerBound));
    auto current = service->GetCurrentDownloadRequest("card");
    // The service hands out an `IAssetRequest` and the test holds an `ITextureRequest`. Casting
    // down to the concrete class and up again gives both pointers the same type, so they can be
    // compared as one object.
    ASSERT_EQ(current, std::static_pointer_cast<Halvern::Assets::IAssetRequest>(
                           std::dynamic_pointer_cast<Halvern::Assets::TextureRequest>(request)));

    service->Deinitialize();
    service.reset();  // the late failure must find nothing of the service
    EXPECT_EQ(request->StatusCode(), 499);
    // The casts share one reference count, so a count of 2 shows that nothing else, such as the
    // aborted transfer, still holds the request.
    ASSERT_TRUE(RunUntilWorkers([&] { return current.use_count() <= 2; }));  // only ours and the request's alias
    engine->StepFrames(3);
    EXPECT_EQ(request->StatusCode(), 499);
    EXPECT_EQ(FilesIn("AssetBundles"), std::vector<std::string>{});
}

TEST_F(AssetsServiceTest, TheStartClearsUndefinedAndUnusedFilesAndSurvivesACorruptSidecar)
{
    LaunchWithCard();
    // Four states are planted: a file of a resource the node does not define, a card whose sidecar
    // is cut off within its JSON, a temporary file last accessed long ago, and a fresh one that
    // has to stay.
    PutPersistent("AssetBundles/gone/low.png", "x");
    PutPersistent("AssetBundles/gone/low.meta", R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    PutPersistent("AssetBundles/card", "torn");
    PutPersistent("AssetBundles/card.meta", R"({"fileVersion":1,"mime)");
    PutPersistent("Temp/old_1.png", "x");
    PutPersistent("Temp/old_1.meta", R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    SetAccessTime(Persistent("Temp/old_1.png"), 946684800);  // 2000-01-01
    PutPersistent("Temp/new_2.png", "x");
    PutPersistent("Temp/new_2.meta", R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    assets.Publish("cards/back.png", AssetsTests::TinyPng(), "image/png");

    StartService();
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/gone")));
    // The sidecar leaves together with its file: `old_1.meta` is gone as well, though only the
    // picture was given an old access time.
    EXPECT_EQ(FilesIn("Temp"), (std::vector<std::string>{"new_2.meta", "new_2.png"}));

    // The torn entry is not taken for cached: the card is downloaded again, and the cache is sound afterwards.
    auto request = LoadCard();
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_EQ(assets.HitCount("cards/back.png"), 1u);
    // The torn file was called plain `card`, and the new download is `card.png`. The list shows
    // that the old one did not stay beside it.
    EXPECT_EQ(FilesIn("AssetBundles"), (std::vector<std::string>{"card.meta", "card.png"}));
}

TEST_F(AssetsServiceTest, TheStartRemovesPartFilesOfCutOffDownloadsAndTheyDownloadAgain)
{
    assets.Publish("cards/back.png", AssetsTests::TinyPng(), "image/png");
    assets.Publish("ads/banner.png", AssetsTests::TinyPng(), "image/png");
    const std::string url = assets.Url("ads/banner.png");
    const std::string base = AssetsUtility::GetTemporaryCacheBasePath(url);
    LaunchWithCard();
    // What a crash in the middle of both downloads leaves.
    PutPersistent("AssetBundles/card.part", "cut o");
    PutPersistent(base + ".part", "cut o");
    PutPersistent("Temp/new_2.png", "x");
    PutPersistent("Temp/new_2.meta", R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");

    StartService();
    // This is checked before any load, so the start alone removed the part files. The finished
    // pair in `Temp` stays, which shows that the folder was not simply emptied.
    EXPECT_EQ(FilesIn("AssetBundles"), std::vector<std::string>{});
    EXPECT_EQ(FilesIn("Temp"), (std::vector<std::string>{"new_2.meta", "new_2.png"}));

    auto card = LoadCard();
    EXPECT_TRUE(card->IsSuccessful()) << card->Error();
    EXPECT_EQ(FilesIn("AssetBundles"), (std::vector<std::string>{"card.meta", "card.png"}));
    auto banner = DownloadUrl(url, 1);
    ASSERT_TRUE(banner && banner->IsSuccessful());
    EXPECT_EQ(ReadPersistent(base + ".png"), AssetsTests::TinyPng());
    // A running download writes under this same name, so its absence shows that the new transfer
    // left no part file behind either.
    EXPECT_FALSE(std::filesystem::exists(Persistent(base + ".part")));
}

TEST_F(AssetsServiceTest, AStartLeavesThePartFileOfADownloadInFlightAlone)
{
    HttpReply stalled;
    stalled.stall = HttpReply::Stall::BeforeHeaders;
    assets.Fail("ads/slow.png", stalled);
    StartWithCard();
    const std::string url = assets.Url("ads/slow.png");
    const std::string part = AssetsUtility::GetTemporaryCacheBasePath(url) + ".part";
    bool ended = false;
    service->DownloadTemporaryResource(
        url, 1, {}, [&](const auto&) { ended = true; }, [&](const auto&) { ended = true; });
    ASSERT_TRUE(server.WaitForRequests(1, kWorkerBound));
    // The server has sent nothing yet, so the part file exists before the first byte of a reply
    // arrives.
    ASSERT_TRUE(std::filesystem::exists(Persistent(part)));
    // This part file belongs to no running download. Its removal proves that the clean-up ran, so
    // the other file was spared and not just overlooked.
    PutPersistent("Temp/crashed_1.part", "cut o");

    // A restart within the process: the download of the earlier start goes on writing its part file.
    service->Deinitialize();
    service->Initialize();
    EXPECT_TRUE(std::filesystem::exists(Persistent(part)));
    EXPECT_FALSE(std::filesystem::exists(Persistent("Temp/crashed_1.part")));
    // A download by URL outlives the stop without calling back, unlike the request for a
    // configured resource, which a stop ends with 499.
    EXPECT_FALSE(ended);
}

TEST_F(AssetsServiceTest, ANewRequiredVersionIsDownloadedAgainAtTheNextStart)
{
    assets.Publish("cards/back.png", AssetsTests::TinyPng(), "image/png");
    StartWithCard(1);
    ASSERT_TRUE(LoadCard()->IsSuccessful());
    // This round keeps the version at 1 and must cause no second hit, so the hit counted later can
    // come only from the new version.
    Relaunch();
    StartService();
    ASSERT_TRUE(LoadCard()->IsSuccessful());
    EXPECT_EQ(assets.HitCount("cards/back.png"), 1u);

    assets.Publish("cards/back.png", AssetsTests::TinyPng(), "image/png", 2);
    // Launching again first stops the running service and engine, and the version 1 file is still
    // in the data folder when the new start needs version 2.
    StartWithCard(2);
    ASSERT_TRUE(LoadCard()->IsSuccessful());
    EXPECT_EQ(assets.HitCount("cards/back.png"), 2u);
    EXPECT_EQ(Cache::LoadFileMeta("AssetBundles/card.meta")->fileVersion, 2u);
}

}  // namespace
