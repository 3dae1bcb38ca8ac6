/*
 * Checks that a POST payload built from an object carries the compact JSON text and a binary body
 * of the same length in bytes.
 */
#include "framework/core/json/JsonPayload.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/framework/core/json/JsonTestTypes.h"

namespace {

using Halvern::Serialization::Json::JsonPayload;

JsonTests::Sample NonAsciiSample()
{
    JsonTests::Sample sample;
    sample.a = 1;
    sample.b = "caf\xC3\xA9";
    return sample;
}

TEST(JsonPayloadTest, APostFromAnObjectHoldsItsTextAndBytes)
{
    JsonTests::RegisterTestTypes();
    const JsonPayload payload = JsonPayload::CreatePostFromObject(NonAsciiSample());
    EXPECT_EQ(payload.Payload(), "{\"a\":1,\"b\":\"caf\xC3\xA9\"}");
    // Both sizes are 19, though the text has 18 characters.
    EXPECT_EQ(payload.BinaryData().size(), payload.Payload().size());  // UTF-8 bytes, not characters
}

}  // namespace
