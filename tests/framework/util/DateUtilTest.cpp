// [framework][util] date texts, spans and milliseconds.

#include "framework/util/DateUtil.h"

#include <gtest/gtest.h>

#include "tests/framework/util/DateParts.h"
#include "tests/framework/util/FixedTimeZone.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

using bftest::at;

TimeSpan seconds(std::int64_t s) {
    return TimeSpan(s * DateTime::kTicksPerSecond);
}

}  // namespace

TEST(DateUtilTest, ReadingLooseDateTexts) {
    const DateTime fallback = DateUtil::defaultDateTime;
    struct Case {
        const char* text;
        DateTime expected;
    };
    const Case cases[] = {
        {"2024/01/05", at(2024, 1, 5)},
        {"2024/1/5", fallback},  // the lone last digit is not read: two numbers
        {"2024/1/15", at(2024, 1, 15)},
        {"2024-01-05 12:30:0", at(2024, 1, 5, 12, 30)},  // five numbers, rewritten
        {"2024-01-05 12:30", at(2024, 1, 5, 12, 30)},
        {"2024-01-05 12:30:00", at(2024, 1, 5, 12, 30)},  // six numbers, read as it is
        {"2024-1-05 12:30:00", fallback},                 // ... and then the exact read fails
        {"20240105", at(2024, 1, 5)},                     // compact forms
        {"2024010512", at(2024, 1, 5, 12)},
        {"202401051230", at(2024, 1, 5, 12, 30)},
        {"20240105123000", fallback},    // six numbers, used unchanged, unreadable
        {"2024-01-05 12345", fallback},  // a later run of five digits
        {"2024-01-05 25:00", fallback},  // hour past 24
        {"2024-01-05 12:61", fallback},  // minute past 60
        {"2024-01-05 24:00", fallback},  // passes the number check, not the read
        {"2024-02-30", fallback},
        {"99999999999999999999/01/05", fallback},  // a first run too long for a number
        {"", fallback},
        {"no digits", fallback},
        {"5", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime v = DateUtil::GetDateTime(c.text);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(v.Kind(), v == fallback ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
}

TEST(DateUtilTest, NumbersOfADateText) {
    using Numbers = std::vector<int>;
    EXPECT_EQ(DateUtil::getTimeInfoFromString("20240105123000123"), (Numbers{2024, 1, 5, 12, 30, 0, 123}));
    EXPECT_EQ(DateUtil::getTimeInfoFromString("202401051"),
              (Numbers{2024, 1, 5}));  // the ninth digit is dropped
    EXPECT_EQ(DateUtil::getTimeInfoFromString("1 2 3 4 5 6 7 8 99999"), (Numbers{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(DateUtil::getTimeInfoFromString("12345 1 10"),
              (Numbers{12345, 1, 10}));  // five digits lead: one number
    EXPECT_FALSE(DateUtil::getTimeInfoFromString("2024 01"));
    EXPECT_EQ(DateUtil::FixDateString("2024.1.05"), "2024-01-05 00:00:00");
    EXPECT_EQ(DateUtil::FixDateString("a2024-01-05 1:2:3b"), "a2024-01-05 1:2:3b");
    EXPECT_EQ(DateUtil::FixDateString("2024 01"), "");
}

TEST(DateUtilTest, GivenFormatAppliesToTextsWithManyNumbers) {
    EXPECT_EQ(DateUtil::GetDateTime("2024-01-05 12:30:00.250", "yyyy-MM-dd HH:mm:ss.fff"),
              at(2024, 1, 5, 12, 30, 0, 250));
    // With five numbers or fewer the text is rewritten in the default form first.
    EXPECT_EQ(DateUtil::GetDateTime("05.01.2024", "dd.MM.yyyy"), DateUtil::defaultDateTime);
}

TEST(DateUtilTest, WritingTexts) {
    DateTime v = at(2024, 1, 5, 7, 8, 9);
    EXPECT_EQ(DateUtil::GetDateString(v), "2024-01-05 07:08:09");
    EXPECT_EQ(DateUtil::GetDateString(v, "yyyy/MM/dd"), "2024/01/05");
    bftest::LogCapture log;
    EXPECT_EQ(DateUtil::GetDateString(v, "Q"), "");
    EXPECT_TRUE(log.contains(engine::LogChannel::Warning, "[DateUtil] GetDateString: unusable format Q"));
}

TEST(DateUtilTest, TimeSpans) {
    struct Case {
        const char* text;
        TimeSpan span;
    };
    const Case cases[] = {
        {"1:2:3", seconds(3723)},
        {"26:05:09", seconds(26 * 3600 + 5 * 60 + 9)},
        {" 1 : 2 : 3 ", seconds(3723)},
        {"-1:0:0", seconds(-3600)},
        {"+1:0:0", seconds(3600)},
        {"1:2:3:4", seconds(3723)},  // parts past the third are not read
        {"1:2:x", seconds(0)},
        {"1:2:", seconds(0)},
        {"1:2", seconds(0)},
        {"", seconds(0)},
        {"1.5:0:0", seconds(0)},
        {"99999999999:0:0", seconds(0)},  // too large for a number
        {"+-1:0:0", seconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateUtil::GetTimeSpan(c.text), c.span);
    }
    EXPECT_EQ(DateUtil::GetTimeSpanString(seconds(26 * 3600 + 5 * 60 + 9)), "02:05:09");
    EXPECT_EQ(DateUtil::GetTimeSpanString(seconds(0)), "00:00:00");
    EXPECT_EQ(DateUtil::GetTimeSpanString(seconds(100 * 3600 + 59)), "04:00:59");
}

TEST(DateUtilTest, Milliseconds) {
    bftest::FixedTimeZone zone(bftest::kUtcPlus8);
    const DateTime epoch = DateUtil::defaultDateTime;
    EXPECT_EQ(DateUtil::CurrentTimeMillis(epoch + TimeSpan(15'000'000)), 1500);
    // Toward zero on both sides of 1970, never floor.
    EXPECT_EQ(DateUtil::CurrentTimeMillis(epoch + TimeSpan(-5'000)), 0);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(epoch + TimeSpan(-15'000)), -1);

    DateTime localEight = at(1970, 1, 1, 8, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(localEight, true), 0);
    EXPECT_EQ(DateUtil::CurrentTimeMillis(localEight, false), 8 * 3600 * 1000);

    std::int64_t before = (DateTime::UtcNow().Ticks() - DateTime::kUnixEpochTicks) / 10'000;
    std::int64_t now = DateUtil::CurrentTimeMillis();
    std::int64_t after = (DateTime::UtcNow().Ticks() - DateTime::kUnixEpochTicks) / 10'000;
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(DateUtilTest, SameCalendarDate) {
    EXPECT_TRUE(DateUtil::IsToday(at(2024, 1, 5, 0, 0, 0), at(2024, 1, 5, 23, 59, 59)));
    EXPECT_FALSE(DateUtil::IsToday(at(2024, 1, 5, 23, 59, 59), at(2024, 1, 6)));
    EXPECT_FALSE(DateUtil::IsToday(at(2023, 1, 5), at(2024, 1, 5)));
}
