/*
 * Checks the text forms of DateTime and TimeSpan in both directions. Fixed values are written and
 * compared with exact text, then text is parsed back, including many near misses that must yield
 * nothing. The forms differ in what they keep: the general and sortable ones stop at whole
 * seconds, while the round-trip one keeps every tick and marks UTC. DateTime equality ignores the
 * kind, so the kind is checked on its own where it matters.
 */
#include "engine/runtime/DateTimeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DateTimeText;
using Engine::TimeSpan;

TEST(DateTimeTextTest, WritesTheFixedForms)
{
    // The fraction is 120 milliseconds, or 1,200,000 ticks, plus 3 ticks, which the round-trip
    // form shows as .1200003.
    const DateTime time = DateTime(2026, 3, 7, 14, 5, 9, 120).AddTicks(3);
    EXPECT_EQ(DateTimeText::FormatGeneral(time), "03/07/2026 14:05:09");
    EXPECT_EQ(DateTimeText::FormatSortable(time), "2026-03-07T14:05:09");
    EXPECT_EQ(DateTimeText::FormatRoundTrip(time), "2026-03-07T14:05:09.1200003");
    // The fraction keeps its seven digits even when it is zero, and UTC adds a Z.
    EXPECT_EQ(DateTimeText::FormatRoundTrip(DateTime(2026, 3, 7, DateTimeKind::Utc)), "2026-03-07T00:00:00.0000000Z");
    // A local time gets no suffix, so its text is the same as that of an unspecified time.
    EXPECT_EQ(DateTimeText::FormatRoundTrip(DateTime(2026, 3, 7, DateTimeKind::Local)), "2026-03-07T00:00:00.0000000");
    // The year is padded to four digits.
    EXPECT_EQ(DateTimeText::FormatGeneral(DateTime::MinValue), "01/01/0001 00:00:00");
}

TEST(DateTimeTextTest, EachFormReadsBackToTheSameValue)
{
    // One tick short of the next second, so a writer that rounded instead of cutting off would
    // give 23:59:59.
    const DateTime time = DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc).AddTicks(9'999'999);
    // The general form loses the fraction, so the value read back is earlier by exactly those
    // 9,999,999 ticks.
    EXPECT_EQ(DateTimeText::TryParse(DateTimeText::FormatGeneral(time)), time.AddTicks(-9'999'999));
    EXPECT_EQ(DateTimeText::TryParse(DateTimeText::FormatSortable(time)), time.AddTicks(-9'999'999));

    const std::optional<DateTime> roundTrip = DateTimeText::TryParse(DateTimeText::FormatRoundTrip(time));
    ASSERT_TRUE(roundTrip.has_value());
    // Ticks and kind are compared separately because comparing the two dates would say nothing
    // about the kind.
    EXPECT_EQ(roundTrip->Ticks(), time.Ticks());
    EXPECT_EQ(roundTrip->Kind(), DateTimeKind::Utc);
    // The general form has no place for a UTC mark, so the kind comes back unspecified.
    EXPECT_EQ(DateTimeText::TryParse(DateTimeText::FormatGeneral(time))->Kind(), DateTimeKind::Unspecified);
}

struct ParseCase {
    const char* name;
    const char* text;
    // Holds nothing when the text must be refused.
    std::optional<DateTime> expected;
};

class DateTimeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParse, AcceptsOnlyTheKnownForms)
{
    // The kind plays no part in this comparison, which is why the row ending in Z can expect a
    // date built without one.
    EXPECT_EQ(DateTimeText::TryParse(GetParam().text), GetParam().expected);
}

// Slash dates may have one-digit months, days and hours, but minutes and seconds need two digits.
// ISO dates need two digits throughout and accept one to seven fraction digits, where .5 means 500
// milliseconds. A time needs its seconds, the year needs four digits, and an offset such as +01:00
// is refused. Spaces around the text are ignored, while other trailing characters are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeParse,
    testing::Values(
        ParseCase{"General", "03/07/2026 14:05:09", DateTime(2026, 3, 7, 14, 5, 9)},
        ParseCase{"SingleDigits", "3/7/2026 2:05:09", DateTime(2026, 3, 7, 2, 5, 9)},
        ParseCase{"GeneralDateOnly", "12/31/1999", DateTime(1999, 12, 31)},
        ParseCase{"IsoDateOnly", "2026-03-07", DateTime(2026, 3, 7)},
        ParseCase{"Sortable", "2026-03-07T14:05:09", DateTime(2026, 3, 7, 14, 5, 9)},
        ParseCase{"ShortFraction", "2026-03-07T14:05:09.5Z", DateTime(2026, 3, 7, 14, 5, 9, 500)},
        ParseCase{"SurroundingSpace", " 2026-03-07 ", DateTime(2026, 3, 7)}, ParseCase{"Empty", "", std::nullopt},
        ParseCase{"TrailingGarbage", "03/07/2026 14:05:09x", std::nullopt},
        ParseCase{"TrailingGarbageIso", "2026-03-07T14:05:09.0000000Zx", std::nullopt},
        ParseCase{"Feb30", "02/30/2026", std::nullopt}, ParseCase{"Hour24", "03/07/2026 24:00:00", std::nullopt},
        ParseCase{"Month13", "2026-13-01", std::nullopt}, ParseCase{"TwoDigitYear", "3/7/26", std::nullopt},
        ParseCase{"SingleDigitMinute", "3/7/2026 2:5:09", std::nullopt},
        ParseCase{"MissingSeconds", "3/7/2026 2:05", std::nullopt},
        ParseCase{"SingleDigitIsoMonth", "2026-3-07", std::nullopt},
        ParseCase{"EightFractionDigits", "2026-03-07T14:05:09.12345678", std::nullopt},
        ParseCase{"EmptyFraction", "2026-03-07T14:05:09.", std::nullopt},
        ParseCase{"Offset", "2026-03-07T14:05:09+01:00", std::nullopt},
        ParseCase{"ThreeDigitMonth", "003/07/2026", std::nullopt}, ParseCase{"Words", "yesterday", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A span and its one written form, used for both writing and reading.
struct SpanCase {
    const char* name;
    TimeSpan span;
    const char* text;
};

class TimeSpanText : public testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanText, WritesAndReadsBack)
{
    EXPECT_EQ(DateTimeText::FormatTimeSpan(GetParam().span), GetParam().text);
    EXPECT_EQ(DateTimeText::TryParseTimeSpan(GetParam().text), GetParam().span);
}

// Days appear only when they are not zero, and the fraction is either absent or seven digits long,
// so 15 ticks read .0000015. A negative span has one sign in front, though its parts were all
// given as negative. The minimum is one tick larger in size than the maximum, so a parser that
// builds the positive value first and negates it would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, TimeSpanText,
                         testing::Values(SpanCase{"Zero", TimeSpan::Zero, "00:00:00"},
                                         SpanCase{"Time", TimeSpan(1, 2, 3), "01:02:03"},
                                         SpanCase{"Days", TimeSpan(3, 4, 5, 6, 0), "3.04:05:06"},
                                         SpanCase{"Fraction", TimeSpan(15), "00:00:00.0000015"},
                                         SpanCase{"Negative", TimeSpan(-1, -2, -3, -4, -500), "-1.02:03:04.5000000"},
                                         SpanCase{"Max", TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
                                         SpanCase{"Min", TimeSpan::MinValue, "-10675199.02:48:05.4775808"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTextTest, TimeSpanParserTakesShortFormsAndRejectsOthers)
{
    // A lone number counts days, while two numbers are hours and minutes.
    EXPECT_EQ(DateTimeText::TryParseTimeSpan("2"), TimeSpan(2, 0, 0, 0, 0));
    EXPECT_EQ(DateTimeText::TryParseTimeSpan("1:02"), TimeSpan(1, 2, 0));
    // The sign belongs to the whole span, so it must survive even though the hours after it are
    // zero.
    EXPECT_EQ(DateTimeText::TryParseTimeSpan(" -0:00:01.5 "), TimeSpan::FromSeconds(-1.5));
    // Among these, hours stop at 23 and minutes and seconds at 59, so "100:00" is not read as a
    // hundred hours. The long value ending in 808 is one tick above the maximum and would fit only
    // with a minus sign.
    for (const char* bad : {"", "-", "24:00:00", "1:60", "1:00:60", "1.", "1:", "::", "1:02:03.", "1:02:03.12345678",
                            "10675199.02:48:05.4775808", "99999999.00:00:00", "1:02:03x", "100:00", "1,5"}) {
        EXPECT_EQ(DateTimeText::TryParseTimeSpan(bad), std::nullopt) << bad;
    }
}

}  // namespace
