/*
 * Checks that JSON content built from an object exposes the compact text, the same text as UTF-8
 * bytes, and the media type.
 */
#include "framework/core/json/JsonHttpContent.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/framework/core/json/JsonTestTypes.h"

namespace {

using Halvern::Serialization::Json::JsonHttpContent;

JsonTests::Sample NonAsciiSample()
{
    JsonTests::Sample sample;
    sample.a = 1;
    sample.b = "caf\xC3\xA9";
    return sample;
}

TEST(JsonHttpContentTest, TheBodyIsTheUtf8OfTheCompactText)
{
    JsonTests::RegisterTestTypes();
    const JsonHttpContent content(NonAsciiSample());
    const std::string expected = "{\"a\":1,\"b\":\"caf\xC3\xA9\"}";
    EXPECT_EQ(content.Text(), expected);
    // The é takes two bytes, C3 A9, so a body with one byte per character would fail here.
    EXPECT_EQ(content.Bytes(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(JsonHttpContent::MediaType(), "application/json");
}

}  // namespace
