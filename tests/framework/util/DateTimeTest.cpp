// [framework][util] calendar parts and kind conversions.

#include "framework/util/DateTime.h"

#include <gtest/gtest.h>

#include "tests/framework/util/FixedTimeZone.h"

using namespace BaseFramework;

TEST(DateTimeTest, PartsRoundTripAndWeekdays) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int dayOfWeek;
    };
    // Weekdays count from Sunday as 0, so Monday is 1 and Thursday, 1 January 1970, is 4. The rows
    // include both ends of the range, years 1 and 9999, and a leap day in a century year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},  // the first day was a Monday
        {1970, 1, 1, 0, 0, 0, 0, 4},  {2000, 2, 29, 23, 59, 59, 999, 2},
        {2024, 1, 5, 7, 8, 9, 10, 5}, {9999, 12, 31, 23, 59, 59, 999, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        auto v = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Year(), c.y);
        EXPECT_EQ(v->Month(), c.mo);
        EXPECT_EQ(v->Day(), c.d);
        EXPECT_EQ(v->Hour(), c.h);
        EXPECT_EQ(v->Minute(), c.mi);
        EXPECT_EQ(v->Second(), c.s);
        EXPECT_EQ(v->Millisecond(), c.ms);
        EXPECT_EQ(v->DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::kUnixEpochTicks);
    // 1900 divides by 100 but not by 400, so it has no 29 February. Year 0 lies below the range
    // and April has 30 days. Invalid parts give an empty optional, not a date moved to the nearest
    // valid one.
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 4, 31));
}

TEST(DateTimeTest, ConversionsFollowTheKind) {
    bftest::FixedTimeZone zone(bftest::kUtcPlus8);
    DateTime wall = *DateTime::FromParts(2024, 1, 5, 12);
    // SpecifyKind only changes the label, so both copies still read 12:00. The conversions do the
    // shifting: local 12:00 becomes 04:00 universal, and universal 12:00 becomes 20:00 local.
    // Converting to the kind a value already has changes nothing.
    const DateTime local = wall.SpecifyKind(DateTimeKind::Local);
    const DateTime utc = wall.SpecifyKind(DateTimeKind::Utc);

    EXPECT_EQ(local.ToUniversalTime().Hour(), 4);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime().Hour(), 20);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unspecified counts as local one way and as universal the other.
    EXPECT_EQ(wall.ToUniversalTime().Hour(), 4);
    EXPECT_EQ(wall.ToLocalTime().Hour(), 20);
    // Across midnight the date moves too.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1, 3, 0, 0, 0, DateTimeKind::Local)->ToUniversalTime().Day(), 31);
}

TEST(DateTimeTest, ArithmeticStopsAtTheEnds) {
    DateTime min = DateTime::MinValue();
    // Sums are held between tick 0 and kMaxTicks, so stepping past either end stays there and
    // neither wraps nor throws.
    EXPECT_EQ((min + TimeSpan(-1)).Ticks(), 0);
    DateTime max(DateTime::kMaxTicks, DateTimeKind::Utc);
    EXPECT_EQ((max + TimeSpan(5)).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(((min + TimeSpan(10)) - min).count(), 10);
}
