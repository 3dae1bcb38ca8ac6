/*
 * Tests three static lookups of the asset download code: downloader status to asset status, status
 * to message, and content type to file extension. The first and last are driven by tables, where
 * each row becomes a test named by the row's `name` and compares one lookup result with the
 * expected value. No engine, server or file is involved, so the tests share no state.
 */
#include "framework/services/assets/AssetsRequestStatusCode.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/services/assets/AssetFileDownloadRequest.h"

namespace {

using Halvern::Assets::AssetFileDownloadRequest;
using Halvern::Assets::AssetsRequestStatusCode;

struct StatusCase {
    const char* name;
    std::int32_t downloader;
    std::int32_t asset;
};

class DownloaderStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(DownloaderStatusTest, MapsToAnAssetStatus)
{
    EXPECT_EQ(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(GetParam().downloader), GetParam().asset);
}

// The first seven rows keep their code. The last three change it: 2 and 7 both become 1, and 102
// becomes 100.
INSTANTIATE_TEST_SUITE_P(Table, DownloaderStatusTest,
                         testing::Values(StatusCase{"Success", 0, 0}, StatusCase{"Unknown", 1, 1},
                                         StatusCase{"SaveFailed", 100, 100}, StatusCase{"NoSpace", 101, 101},
                                         StatusCase{"BadRequest", 400, 400}, StatusCase{"Cancelled", 401, 401},
                                         StatusCase{"ServerError", 500, 500}, StatusCase{"TimeoutIsUnknown", 2, 1},
                                         StatusCase{"OccupiedTargetIsSaveFailure", 102, 100},
                                         StatusCase{"AnyOtherIsUnknown", 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetsRequestStatusCodeTest, OnlyKnownCodesHaveMessages)
{
    // The result is an optional: an unknown code gives no value at all. The comparisons below also
    // fail on an empty optional.
    EXPECT_FALSE(AssetsRequestStatusCode::GetMessage(3).has_value());
    EXPECT_EQ(AssetsRequestStatusCode::GetMessage(402), "Already downloading the assets resource by another request.");
    EXPECT_EQ(AssetsRequestStatusCode::GetMessage(499), "Client closed the request.");
}

struct TypeCase {
    const char* name;
    const char* contentType;
    const char* extension;
};

class ContentTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(ContentTypeTest, GivesTheFileExtension)
{
    EXPECT_EQ(AssetFileDownloadRequest::ExtensionForContentType(GetParam().contentType), GetParam().extension);
}

// The match is exact, so added parameters, capitals, an empty type or an unlisted type give an
// empty extension. `image/jpg` and `image/jpeg` share `.jpg`.
INSTANTIATE_TEST_SUITE_P(Table, ContentTypeTest,
                         testing::Values(TypeCase{"Video", "video/mp4", ".mp4"}, TypeCase{"Html", "text/html", ".html"},
                                         TypeCase{"Png", "image/png", ".png"}, TypeCase{"Gif", "image/gif", ".gif"},
                                         TypeCase{"Jpg", "image/jpg", ".jpg"}, TypeCase{"Jpeg", "image/jpeg", ".jpg"},
                                         TypeCase{"WithParameters", "image/png; charset=x", ""},
                                         TypeCase{"UpperCase", "IMAGE/PNG", ""}, TypeCase{"NoHeader", "", ""},
                                         TypeCase{"OctetStream", "application/octet-stream", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
