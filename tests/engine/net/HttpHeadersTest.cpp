/*
 * Checks that header lookups ignore case while the stored list keeps the fields as they were
 * added, in spelling and order.
 */
#include "engine/net/HttpHeaders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(HttpHeadersTest, NamesMatchInAnyCaseAndKeepTheirSpelling)
{
    Engine::HttpHeaders headers;
    headers.Add("Content-Type", "image/png");
    headers.Add("Set-Cookie", "a=1");
    headers.Add("set-cookie", "b=2");

    EXPECT_EQ(headers.Get("CONTENT-TYPE"), "image/png");
    // Add does not merge fields of one name, so both cookies stay separate and in order.
    EXPECT_EQ(headers.GetAll("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));
    // A missing header gives an empty optional, which differs from a header present with an empty
    // value.
    EXPECT_FALSE(headers.Get("Content-Length").has_value());
    EXPECT_EQ(headers.Fields()[2].first, "set-cookie");
}

TEST(HttpHeadersTest, SetReplacesEveryFieldOfTheName)
{
    Engine::HttpHeaders headers;
    headers.Add("Accept", "text/html");
    headers.Add("ACCEPT", "text/plain");
    headers.Add("Range", "bytes=0-9");
    // Three fields went in; Set leaves one for both spellings of Accept, so with Range the size is
    // 2.
    headers.Set("accept", "application/json");

    EXPECT_EQ(headers.GetAll("Accept"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(headers.Size(), 2u);
    EXPECT_TRUE(headers.Remove("RANGE"));
    EXPECT_FALSE(headers.Contains("Range"));
    EXPECT_FALSE(headers.Remove("Range"));
}

}  // namespace
