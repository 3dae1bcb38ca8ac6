/*
 * Checks how key/value pairs become the escaped query of a URL, and that such a payload travels in
 * the address of a GET with no binary body.
 */
#include "framework/core/web/UrlEncodedPayload.h"

#include <gtest/gtest.h>

namespace {

using Halvern::Web::UrlEncodedPayload;

TEST(UrlEncodedPayloadTest, PairsBecomeAQueryWithEscapedValues)
{
    // Unescaped, "a&b=c/d" would read as two parameters. The accented letter is escaped byte by
    // byte from its UTF-8 form, C3 A9.
    const UrlEncodedPayload payload = UrlEncodedPayload::CreateFromDictionary(
        {{"app", "card haul"}, {"q", "a&b=c/d"}, {"name", "\xC3\xA9t\xC3\xA9"}});
    EXPECT_EQ(payload.Payload(), "?app=card%20haul&q=a%26b%3Dc%2Fd&name=%C3%A9t%C3%A9");
    EXPECT_TRUE(payload.AttachToUri());
    EXPECT_EQ(payload.DefaultMethod(), "GET");
    EXPECT_TRUE(payload.BinaryData().empty());
}

TEST(UrlEncodedPayloadTest, UnreservedCharactersStayAndNoPairsGiveNothing)
{
    EXPECT_EQ(UrlEncodedPayload::EscapeDataString("AZaz09-._~"), "AZaz09-._~");
    // Without pairs even the leading "?" is left out.
    EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary({}).Payload(), "");
}

}  // namespace
