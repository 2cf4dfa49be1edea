// [framework][util] writing and exact reading of date patterns.

#include "framework/util/DateFormat.h"

#include <gtest/gtest.h>

#include "tests/framework/util/DateParts.h"
#include "tests/framework/util/FixedTimeZone.h"

using namespace BaseFramework;

namespace {

using bftest::at;

}  // namespace

TEST(DateFormatTest, Writes) {
    // The value has no kind of its own, so zzz and z take their offset from the process zone. The
    // object needs a name to stay alive until the end of the test.
    bftest::FixedTimeZone zone(bftest::kUtcPlus8);
    const DateTime v = at(2024, 1, 5, 7, 8, 9, 120);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // A single letter is a standard pattern: d gives the whole short date, while %d gives just the
    // day number. With 120 milliseconds fff writes 120, but FFF drops trailing zeros and writes
    // 12. The r pattern prints GMT without converting, so 07:08:09 stays as it is even in a zone
    // eight hours ahead.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-01-05 07:08:09"},
        {"r", "Fri, 05 Jan 2024 07:08:09 GMT"},
        {"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", "Fri, 05 Jan 2024 07:08:09 GMT"},
        {"dddd d MMMM yy", "Friday 5 January 24"},
        {"h:mm tt", "7:08 AM"},
        {"HH:mm:ss.fff", "07:08:09.120"},
        {"ss.FFF", "09.12"},
        {"'at' \\H H", "at H 7"},
        {"zzz z", "+08:00 +8"},
        {"d", "01/05/2024"},
        {"s", "2024-01-05T07:08:09"},
        {"%d", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The placeholder makes a refused pattern show up as a readable mismatch instead of an
        // access to an empty optional.
        EXPECT_EQ(DateFormat::Format(v, c.pattern).value_or("<none>"), c.text);
    }
    // A Utc value ignores the process zone: its offset is zero and K writes Z.
    EXPECT_EQ(DateFormat::Format(at(2024, 1, 5, 0, 0, 0, 0, DateTimeKind::Utc), "zzz K").value_or(""),
              "+00:00 Z");
    EXPECT_EQ(DateFormat::Format(at(2024, 1, 5, 12), "h tt").value_or(""), "12 PM");
}

TEST(DateFormatTest, UnusablePatternsGiveNothing) {
    // In turn: no pattern, an unknown letter, a quote left open, a backslash and a percent sign
    // with nothing after them, and nine fraction digits, finer than a tick of 100 nanoseconds can
    // hold. Writing and reading must refuse the same patterns.
    for (const char* pattern : {"", "Q", "'open", "HH\\", "%", "fffffffff"}) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(DateFormat::Format(at(2024, 1, 5), pattern).has_value());
        EXPECT_FALSE(DateFormat::ParseExact("2024", pattern).has_value());
    }
}

TEST(DateFormatTest, ReadsExactly) {
    struct Case {
        const char* text;
        const char* pattern;
        bool ok;
    };
    // Range checks follow the calendar: 29 February passes in 2024 and fails in 2023, year 0 does
    // not exist, and hour 24 and minute 60 are out of range. With h the hour stops at 12, so 13 PM
    // fails. 5 January 2024 was a Friday, which is why the Sat row is refused.
    const Case cases[] = {
        {"2024-01-05 07:08:09", "yyyy-MM-dd HH:mm:ss", true},
        {"2024-1-05 07:08:09", "yyyy-MM-dd HH:mm:ss", false},    // MM wants two digits
        {"2024-1-5 7:8:9", "yyyy-M-d H:m:s", true},              // one letter takes one or two
        {"2024-01-05 07:08:09 ", "yyyy-MM-dd HH:mm:ss", false},  // nothing may be left over
        {" 2024-01-05 07:08:09", "yyyy-MM-dd HH:mm:ss", false},
        {"2024-01-05", "yyyy-MM-dd HH:mm:ss", false},  // nor missing
        {"24-01-05", "yyyy-MM-dd", false},
        {"2024-02-29", "yyyy-MM-dd", true},
        {"2023-02-29", "yyyy-MM-dd", false},
        {"2024-13-01", "yyyy-MM-dd", false},
        {"2024-01-05 24:00:00", "yyyy-MM-dd HH:mm:ss", false},
        {"2024-01-05 23:60:00", "yyyy-MM-dd HH:mm:ss", false},
        {"0000-01-05", "yyyy-MM-dd", false},
        {"Fri, 05 Jan 2024 07:08:09 GMT", "r", true},
        {"fri, 05 jan 2024 07:08:09 GMT", "r", true},   // names ignore letter case
        {"Sat, 05 Jan 2024 07:08:09 GMT", "r", false},  // the day name must fit the date
        {"Fri, 05 Jan 2024 07:08:09 UTC", "r", false},
        {"13 PM", "h tt", false},
        {"12 AM", "h tt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(DateFormat::ParseExact(c.text, c.pattern).has_value(), c.ok);
    }
}

TEST(DateFormatTest, ReadValuesAndKinds) {
    bftest::FixedTimeZone zone(bftest::kUtcPlus8);
    auto plain = DateFormat::ParseExact("2024-01-05 07:08:09.5", "yyyy-MM-dd HH:mm:ss.f");
    ASSERT_TRUE(plain);
    // One f reads tenths of a second, so .5 becomes 500 milliseconds.
    EXPECT_EQ(*plain, at(2024, 1, 5, 7, 8, 9, 500));
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);

    auto noon = DateFormat::ParseExact("12 AM", "hh tt");
    ASSERT_TRUE(noon);
    // On the twelve-hour clock 12 AM is midnight, so the 12 must turn into 0.
    EXPECT_EQ(noon->Hour(), 0);

    // An offset in the text gives the local time of that moment.
    struct Case {
        const char* text;
        const char* pattern;
        DateStyles styles;
        DateTime expected;
        DateTimeKind kind;
    };
    // Each offset is taken off first and the eight hours of the test zone are then added. 07:00
    // +0100 is 06:00 universal and 14:00 local; 07:00 -01:30 is 08:30 universal and 16:30 local.
    // AssumeUniversal treats a text without an offset like one ending in Z. With neither, the
    // clock time stays untouched and the kind is Unspecified.
    const Case cases[] = {
        {"2024-01-05 07:00 +0100", "yyyy-MM-dd HH:mm zzz", DateStyles::None, at(2024, 1, 5, 14),
         DateTimeKind::Local},
        {"2024-01-05 07:00 -01:30", "yyyy-MM-dd HH:mm zzz", DateStyles::None, at(2024, 1, 5, 16, 30),
         DateTimeKind::Local},
        {"2024-01-05 07:00Z", "yyyy-MM-dd HH:mmK", DateStyles::None, at(2024, 1, 5, 15), DateTimeKind::Local},
        {"2024-01-05 07:00", "yyyy-MM-dd HH:mm", DateStyles::AssumeUniversal, at(2024, 1, 5, 15),
         DateTimeKind::Local},
        {"2024-01-05 07:00", "yyyy-MM-dd HH:mm", DateStyles::None, at(2024, 1, 5, 7),
         DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = DateFormat::ParseExact(c.text, c.pattern, DateCulture::Invariant(), c.styles);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, c.expected);
        // Equality compares the time alone: the expected values are Unspecified and still equal
        // Local results. The kind therefore needs its own check.
        EXPECT_EQ(v->Kind(), c.kind);
    }
    // An offset of fifteen hours is out of range, so the whole text is refused.
    EXPECT_FALSE(DateFormat::ParseExact("2024-01-05 07:00 +1500", "yyyy-MM-dd HH:mm zzz"));
}

TEST(DateFormatTest, LenientReader) {
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    };
    // With slashes and the year last, the month comes first: 1/5/2024 is 5 January. Spaces around
    // the text are ignored. The empty expected values of the failing rows are never compared.
    const Case cases[] = {
        {"2024-01-05 07:08:09", true, at(2024, 1, 5, 7, 8, 9)},
        {"  2024/1/5  ", true, at(2024, 1, 5)},
        {"1/5/2024 7:08:09 PM", true, at(2024, 1, 5, 19, 8, 9)},
        {"5 Jan 2024 07:08:09", true, at(2024, 1, 5, 7, 8, 9)},
        {"not a date", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = DateFormat::Parse(c.text);
        // Fatal on a mismatch, so the optional is not read when it is empty.
        ASSERT_EQ(v.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*v, c.expected);
        }
    }
}
