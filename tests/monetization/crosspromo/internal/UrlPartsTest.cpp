/*
 * Checks how an address is split into scheme, host, path and query, and which addresses may be
 * opened. Table rows feed two parameterised tests: one compares the four parts ParseUrl returns,
 * the other compares the verdict of IsOpenableUrl and the scheme SchemeForLog reports for the same
 * address. Addresses without a scheme are tested apart, since ParseUrl yields no value for them.
 */
#include "monetization/crosspromo/internal/UrlParts.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Halvern::CrossPromo::internal::IsOpenableUrl;
using Halvern::CrossPromo::internal::ParseUrl;
using Halvern::CrossPromo::internal::SchemeForLog;

struct PartsCase {
    const char* name;
    const char* url;
    const char* scheme;
    const char* host;
    const char* path;
    const char* query;
};

class UrlPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(UrlPartsTest, SplitsTheAddress)
{
    const auto parts = ParseUrl(GetParam().url);
    // This has to be an ASSERT: it leaves the test when there is no value, so the lines below
    // don't dereference an empty optional.
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->scheme, GetParam().scheme);
    EXPECT_EQ(parts->host, GetParam().host);
    EXPECT_EQ(parts->path, GetParam().path);
    EXPECT_EQ(parts->query, GetParam().query);
}

// In UserAndPort the text before '@' and the port are dropped from the host. A backslash ends the
// host as a slash does, so in BackslashEndsTheHost the later '@' belongs to the path and can't
// move the host. The query comes without its '?', and a '#' fragment is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlPartsTest,
    testing::Values(
        PartsCase{"Store", "https://play.google.com/store/apps/details?id=com.a&hl=de#top", "https", "play.google.com",
                  "/store/apps/details", "id=com.a&hl=de"},
        PartsCase{"UserAndPort", "http://play.google.com@evil.example:8080/x", "http", "evil.example", "/x", ""},
        PartsCase{"BackslashEndsTheHost", "https://evil.example\\@play.google.com/?id=a", "https", "evil.example",
                  "\\@play.google.com/", "id=a"},
        PartsCase{"QueryRightAfterHost", "https://play.google.com?id=a", "https", "play.google.com", "", "id=a"},
        PartsCase{"Ipv6", "http://[::1]:9000/v2/x?q=1", "http", "[::1]", "/v2/x", "q=1"},
        PartsCase{"NoAuthority", "market://details?id=a", "market", "details", "", "id=a"},
        PartsCase{"Opaque", "javascript:alert(1)", "javascript", "", "alert(1)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlPartsRelativeTest, RelativeAddressesHaveNoParts)
{
    EXPECT_FALSE(ParseUrl("/store/apps/details?id=a").has_value());
    // The colon stands after the '?', so the text before it is no scheme.
    EXPECT_FALSE(ParseUrl("details?id=a:b").has_value());
    EXPECT_FALSE(ParseUrl("").has_value());
    // A scheme can't begin with a digit.
    EXPECT_FALSE(ParseUrl("1http://a").has_value());
}

struct OpenableCase {
    const char* name;
    const char* url;
    bool openable;
    const char* logged;  // what a refusal names
};

class OpenableUrlTest : public testing::TestWithParam<OpenableCase> {};

TEST_P(OpenableUrlTest, OnlyWebAndStoreAddressesOpen)
{
    EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable);
    EXPECT_EQ(SchemeForLog(GetParam().url), GetParam().logged);
}

// A web scheme alone isn't enough: WebWithoutHost has an empty host and is refused. Intent is
// refused for its own scheme although its fragment names `market`. Letter case is folded, so
// `HTTP` opens and is logged as `http`.
INSTANTIATE_TEST_SUITE_P(Cases, OpenableUrlTest,
                         testing::Values(OpenableCase{"Https", "https://play.google.com/store", true, "https"},
                                         OpenableCase{"HttpUpperCase", "HTTP://ads.test/c", true, "http"},
                                         OpenableCase{"Market", "market://details?id=a", true, "market"},
                                         OpenableCase{"WebWithoutHost", "https:///etc/passwd", false, "https"},
                                         OpenableCase{"Intent", "intent://details#Intent;scheme=market;end", false,
                                                      "intent"},
                                         OpenableCase{"File", "file:///data/data/app/secret", false, "file"},
                                         OpenableCase{"Content", "content://contacts/people", false, "content"},
                                         OpenableCase{"Javascript", "JavaScript:alert(1)", false, "javascript"},
                                         OpenableCase{"Relative", "/store/apps/details?id=a", false, "(no scheme)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
