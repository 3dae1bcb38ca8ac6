/*
 * Checks two static lookups on download status codes: from a code to its optional text, and from
 * an HTTP status to a code. The first test compares three texts word for word and asks of the
 * other codes just that a text exists. The parameterised test then runs once for each row of a
 * table of statuses.
 */
#include "framework/core/web/FileDownloaderStatusCode.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Code = Halvern::Web::FileDownloaderStatusCode;

TEST(FileDownloaderStatusCodeTest, EveryCodeHasItsTextAndOtherValuesNone)
{
    EXPECT_EQ(Code::GetMessage(Code::Timeout), "Request timed out.");
    EXPECT_EQ(Code::GetMessage(Code::WebRequestCanceled), "Web request has been cancelled.");
    EXPECT_EQ(Code::GetMessage(Code::FileAlreadyExist),
              "Destination target file exists. Set OverwriteIfExists to true, if you want to enable file overwrites");
    for (std::int32_t code : {Code::Success, Code::UnknownError, Code::FileSaveFailed, Code::NoSpaceOnDisk,
                              Code::BadWebRequest, Code::ServerError}) {
        EXPECT_TRUE(Code::GetMessage(code).has_value()) << code;
    }
    // A number that is no code gives an empty optional, not a placeholder text, and a negative
    // number is treated alike.
    EXPECT_EQ(Code::GetMessage(3), std::nullopt);
    EXPECT_EQ(Code::GetMessage(-1), std::nullopt);
}

struct HttpCase {
    int status;
    std::int32_t code;
};

class AnalyzeHttpStatusCodeTest : public testing::TestWithParam<HttpCase> {};

TEST_P(AnalyzeHttpStatusCodeTest, MapsTheRangesAtTheirEdges)
{
    EXPECT_EQ(Code::AnalyzeHttpStatusCode(GetParam().status), GetParam().code);
}

// The rows sit on both sides of each border, so an off-by-one shows: 199 and 300 are BadWebRequest
// while 200 and 299 are Success, and 499 and 600 are BadWebRequest while 500 and 599 are
// ServerError. The status is also the test's name, so a status may appear just once.
INSTANTIATE_TEST_SUITE_P(Statuses, AnalyzeHttpStatusCodeTest,
                         testing::Values(HttpCase{0, Code::BadWebRequest}, HttpCase{199, Code::BadWebRequest},
                                         HttpCase{200, Code::Success}, HttpCase{299, Code::Success},
                                         HttpCase{300, Code::BadWebRequest}, HttpCase{404, Code::BadWebRequest},
                                         HttpCase{499, Code::BadWebRequest}, HttpCase{500, Code::ServerError},
                                         HttpCase{599, Code::ServerError}, HttpCase{600, Code::BadWebRequest}),
                         [](const auto& info) { return std::to_string(info.param.status); });

}  // namespace
