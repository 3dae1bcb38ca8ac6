/*
 * Checks the download of one asset file from a test server to a base path in the persistent
 * directory. The helper Download creates a request, starts it and runs the engine until it is
 * done, while the callbacks note the outcome in `ends`. A success leaves a data file, named after
 * the base and the extension of its content type, with a meta file beside it; a failure leaves
 * nothing at the base. The tests compare whole directory listings, so leftovers show as well.
 */
#include "framework/services/assets/AssetFileDownloadRequest.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/services/assets/AssetsRequestStatusCode.h"
#include "framework/services/assets/Cache.h"
#include "tests/framework/services/assets/AssetsTestHost.h"

namespace {

using Engine::LogType;
using Halvern::Assets::AssetFileDownloadRequest;
using Halvern::Assets::Cache;
using Halvern::Assets::IAssetFileDownloadRequest;
using Servers::HttpReply;

class AssetFileDownloadRequestTest : public AssetsTests::AssetsServerTest {
protected:
    AssetFileDownloadRequestTest() { Launch(); }

    // Download `relativePath` of the asset server to `base` and wait for the end; return the request.
    std::shared_ptr<AssetFileDownloadRequest> Download(const std::string& relativePath, const std::string& base,
                                                       int timeout = 5000)
    {
        // The 3 is the file version, which the first test reads back from the meta file.
        auto request = AssetFileDownloadRequest::Create(assets.Url(relativePath), base, 3, timeout);
        request->StartDownload([](float) {}, [this](const auto&) { ends.push_back("succeeded"); },
                               [this](const auto&) { ends.push_back("failed"); });
        EXPECT_TRUE(RunUntilWorkers([&] { return request->IsDone(); }));
        return request;
    }

    std::vector<std::string> ends;
};

TEST_F(AssetFileDownloadRequestTest, SavesUnderTheExtensionOfItsContentType)
{
    assets.Publish("x.png", AssetsTests::TinyPng(), "image/png");
    auto request = Download("x.png", "Temp/x_1");

    EXPECT_EQ(ends, std::vector<std::string>{"succeeded"});
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), 0);
    // This location is relative to the persistent directory, while DestinationPath is the full
    // path of the same file.
    EXPECT_EQ(request->DownloadedFileLocation(), "Temp/x_1.png");
    EXPECT_EQ(request->DestinationPath(), Persistent("Temp/x_1.png").string());
    EXPECT_EQ(ReadPersistent("Temp/x_1.png"), AssetsTests::TinyPng());
    const auto meta = Cache::LoadFileMeta("Temp/x_1.meta");
    ASSERT_TRUE(meta.has_value());
    EXPECT_EQ(meta->fileVersion, 3u);
    EXPECT_EQ(meta->mimeType, "image/png");
    EXPECT_EQ(meta->fileExtension, ".png");
    EXPECT_EQ(FilesIn("Temp"), (std::vector<std::string>{"x_1.meta", "x_1.png"}));
}

TEST_F(AssetFileDownloadRequestTest, ARedownloadReplacesTheEarlierDataFile)
{
    assets.Publish("x", "first", "image/png");
    (void)Download("x", "Temp/x_1");
    // The same address now serves another type, so the data file's name changes from x_1.png to
    // x_1.jpg. Writing the new file would not overwrite the old one, which has to be removed
    // separately.
    assets.Publish("x", "second", "image/jpeg", 2);
    auto request = Download("x", "Temp/x_1");

    EXPECT_EQ(request->DownloadedFileLocation(), "Temp/x_1.jpg");
    EXPECT_EQ(FilesIn("Temp"), (std::vector<std::string>{"x_1.jpg", "x_1.meta"}));
    EXPECT_EQ(ReadPersistent("Temp/x_1.jpg"), "second");
}

TEST_F(AssetFileDownloadRequestTest, AnUnknownTypeKeepsTheBaseName)
{
    // This type gives no extension, so the data file is the bare base name and the meta file
    // records an empty extension.
    assets.Publish("x", "bytes", "application/octet-stream");
    auto request = Download("x", "Temp/x_1");

    EXPECT_EQ(request->DownloadedFileLocation(), "Temp/x_1");
    EXPECT_EQ(Cache::LoadFileMeta("Temp/x_1.meta")->fileExtension, "");
}

struct FailureCase {
    const char* name;
    HttpReply reply;
    // The hanging reply needs a short limit, since nothing else ends it; the other replies end by
    // themselves.
    int timeout;
    std::int32_t status;
};

class AssetFileDownloadFailureTest : public AssetFileDownloadRequestTest,
                                     public testing::WithParamInterface<FailureCase> {};

TEST_P(AssetFileDownloadFailureTest, EndsWithTheMappedStatusAndAnEmptyBase)
{
    // An earlier file at the base is not proven good once a new download of it failed.
    PutPersistent("Temp/x_1", "old");
    assets.Fail("x", GetParam().reply);
    auto request = Download("x", "Temp/x_1", GetParam().timeout);

    EXPECT_EQ(ends, std::vector<std::string>{"failed"});
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), GetParam().status);
    // The earlier file is gone too, and neither a partial file nor a meta file is left.
    EXPECT_EQ(FilesIn("Temp"), std::vector<std::string>{});
}

HttpReply CutShort()
{
    HttpReply reply = HttpReply::Text(200, std::string(10'000, 'x'), "image/png");
    // The body has 10,000 bytes but the connection closes after 100, so the transfer breaks after
    // a good status has already been sent.
    reply.closeAfterBodyBytes = 100;
    return reply;
}

HttpReply Hang()
{
    HttpReply reply;
    // No status ever reaches the client, so the request can end just by its timeout.
    reply.stall = HttpReply::Stall::BeforeHeaders;
    return reply;
}

// The reported status names the kind of failure, not the exact HTTP status: 404 becomes 400 and
// 503 becomes 500. A broken transfer and a timeout both give 1, even though the broken one began
// with a 200.
INSTANTIATE_TEST_SUITE_P(Table, AssetFileDownloadFailureTest,
                         testing::Values(FailureCase{"NotFound", HttpReply::Text(404, "no"), 5000, 400},
                                         FailureCase{"Unavailable", HttpReply::Text(503, "busy"), 5000, 500},
                                         FailureCase{"Interrupted", CutShort(), 5000, 1},
                                         FailureCase{"TimedOut", Hang(), 1000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetFileDownloadRequestTest, OnlyHttpIsFetched)
{
    PutPersistent("secret", "local data");
    // The file exists, so the failure comes from the scheme and not from a missing source.
    auto request = AssetFileDownloadRequest::Create("file://" + Persistent("secret").string(), "Temp/x_1", 1, 5000);
    request->StartDownload({}, {}, [this](const auto&) { ends.push_back("failed"); });
    // A refused scheme fails at once, on the main thread.
    EXPECT_EQ(ends, std::vector<std::string>{"failed"});
    // The same status that a 404 gets in the table above.
    EXPECT_EQ(request->StatusCode(), 400);
    EXPECT_EQ(FilesIn("Temp"), std::vector<std::string>{});
}

TEST_F(AssetFileDownloadRequestTest, StartsOnlyOnce)
{
    assets.Publish("x", "bytes", "text/html");
    auto request = AssetFileDownloadRequest::Create(assets.Url("x"), "Temp/x_1", 1, 5000);
    request->StartDownload({}, [this](const auto&) { ends.push_back("succeeded"); }, {});
    // Called before the engine is stepped, while the first download is still under way. The call
    // logs an error and its callback is dropped: `ends` holds one entry and the server sees one
    // hit.
    request->StartDownload({}, [this](const auto&) { ends.push_back("second"); }, {});
    EXPECT_TRUE(engine->Log().Contains(LogType::Error, "The download process has already been started"));
    ASSERT_TRUE(RunUntilWorkers([&] { return request->IsDone(); }));
    EXPECT_EQ(ends, std::vector<std::string>{"succeeded"});
    EXPECT_EQ(assets.HitCount("x"), 1u);

    // A finished request refuses to start as well, with a message of its own; another download
    // needs a new request object.
    request->StartDownload();
    EXPECT_TRUE(engine->Log().Contains(LogType::Error, "The download process has already been finalized."));
}

}  // namespace
