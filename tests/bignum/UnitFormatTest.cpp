/*
 * Checks the table of 525 number units and the short texts built with it. The first tests pin down
 * the table itself: which keys exist, as numbers and as text, and which unit each range gives. The
 * format tests then rely on those rows, since the count of three-digit groups behind the head
 * digits is the key of the unit. The same result is reached by several routes: raw digit strings,
 * optional or null text, a BigInt, and free text that is validated first and logged when it is no
 * number.
 */
#include "bignum/UnitsHelper.h"

#include <gtest/gtest.h>

#include <set>

#include "bignum/BigInt.h"
#include "bignum/BigIntText.h"
#include "tests/bignum/ReferenceDigits.h"
#include "tests/support/LogCapture.h"

namespace {

using bignum_ref::digitsOf;

// Keys 0 to 4 have units of their own, and from 5 on the two letters count in base 26. Key 523 is
// 5 + 19 * 26 + 24, so the letters are number 19 and number 24 counted from 0: "ty". Key 14
// carries a trailing space in its unit, which also appears in the formatted texts below. Key 0 has
// an empty unit, which is not the same as having none.
TEST(UnitsHelper, TableRowsFollowThePowersOfAThousand) {
    const UnitsHelper& units = UnitsHelper::GetInstace();
    EXPECT_EQ(&units, &UnitsHelper::GetInstace());
    EXPECT_EQ(UnitsHelper::RowNum, 525);
    EXPECT_EQ(units.unitsDic.size(), 525u);
    struct Case {
        int key;
        const char* unit;
    };
    for (Case c : {Case{0, ""},
                   {1, "K"},
                   {2, "M"},
                   {3, "B"},
                   {4, "T"},
                   {5, "aa"},
                   {6, "ab"},
                   {13, "ai"},
                   {14, "aj "},
                   {15, "ak"},
                   {30, "az"},
                   {31, "ba"},
                   {523, "ty"},
                   {524, "tz"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(units.GetUnit(c.key).has_value());
        EXPECT_EQ(*units.GetUnit(c.key), c.unit);
        ASSERT_TRUE(units.GetUnit(std::to_string(c.key)).has_value());
        EXPECT_EQ(*units.GetUnit(std::to_string(c.key)), c.unit);
    }
}

TEST(UnitsHelper, KeysOutsideTheTableHaveNoUnit) {
    const UnitsHelper& units = UnitsHelper::GetInstace();
    for (int key : {-1, 525, 100000}) EXPECT_FALSE(units.GetUnit(key).has_value()) << key;
    // Text keys match by their exact spelling: "014" and " 1" find nothing although 14 and 1 are
    // in the table, and "K" is a unit, not a key.
    for (const char* key : {"525", "-1", "014", "", "K", " 1"})
        EXPECT_FALSE(units.GetUnit(key).has_value()) << key;
}

TEST(UnitsHelper, TwoLetterUnitsAreDistinctAndRunFromAToT) {
    const UnitsHelper& units = UnitsHelper::GetInstace();
    std::set<std::string> seen;
    for (int k = 5; k < UnitsHelper::RowNum; ++k) {
        std::string unit(*units.GetUnit(k));
        // The unit of key 14 ends in a space, so it is dropped before the length check.
        if (k == 14) unit.pop_back();
        ASSERT_EQ(unit.size(), 2u) << k;
        EXPECT_GE(unit[0], 'a');
        EXPECT_LE(unit[0], 't');
        EXPECT_GE(unit[1], 'a');
        EXPECT_LE(unit[1], 'z');
        seen.insert(unit);
    }
    // Keys 5 to 524 are 520 units, which is exactly 20 first letters times 26 second letters, so a
    // smaller set would mean a repeated unit.
    EXPECT_EQ(seen.size(), 520u);
}

struct FormatCase {
    std::string digits;
    std::string shown;
};

// With n digits the key is (n - 1) / 3 and the rest of the digits form the head. "12345" gives key
// 1 and head 12, then the next digit as decimal: "12.3K". The decimal is cut, not rounded, and a
// zero is left out, so "1999" is "1.9K" and "1050" is "1K".
TEST(BigIntUnitFormat, HeadDigitsOneTruncatedDecimalAndUnit) {
    const FormatCase cases[] = {
        {"", "0"},
        {"0", "0"},
        {"999", "999"},
        {"007", "007"},
        {"1000", "1K"},
        {"1050", "1K"},
        {"1234", "1.2K"},
        {"1999", "1.9K"},
        {"12345", "12.3K"},
        {"999999", "999.9K"},
        {"1000000", "1M"},
        {"0012", "0K"},  // leading zeros are digits like any other here
        {digitsOf(10), "1B"},
        {digitsOf(13), "1T"},
        {digitsOf(16), "1aa"},
        {digitsOf(43), "1aj "},
        {digitsOf(43, "15"), "1.5aj "},
        {digitsOf(45, "999"), "999aj "},
        {digitsOf(46, "1"), "1ak"},
        {digitsOf(1575, "123"), "123tz"},
        {digitsOf(1575, "1234"), "123.4tz"},
        {digitsOf(1573), "1tz"},
        {digitsOf(1576, "15"), "1.5"},  // past the table: no unit
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(BigInt::BigInt2UnitFormat(c.digits), c.shown)
            << c.digits.size() << " digits " << c.digits.substr(0, 8);
    }
}

// Two groups stay visible here, so the unit is one key lower than in the short form: "1234567" has
// key 2 there but shows "1,234K". The table therefore lasts three digits longer, up to 1578.
TEST(BigIntUnitFormat, GroupedFormShowsOneThousandsGroup) {
    const FormatCase cases[] = {
        {"", "0"},
        {"999", "999"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234K"},
        {"123456789", "123,456K"},
        {digitsOf(16), "1,000T"},
        {digitsOf(46, "1234"), "1,234aj "},
        {digitsOf(1576, "1234"), "1,234tz"},
        {digitsOf(1579, "1234"), "1,234"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(BigInt::BigInt2UnitFormat2(c.digits), c.shown)
            << c.digits.size() << " digits " << c.digits.substr(0, 8);
    }
}

TEST(BigIntUnitFormat, MissingTextShowsZero) {
    EXPECT_EQ(BigInt::BigInt2UnitFormat(std::optional<std::string>()), "0");
    EXPECT_EQ(BigInt::BigInt2UnitFormat2(std::optional<std::string>()), "0");
    EXPECT_EQ(BigInt::BigInt2UnitFormat(static_cast<const char*>(nullptr)), "0");
    EXPECT_EQ(BigInt(true).ToUnitFormat(), "0");
}

TEST(BigIntUnitFormat, NumberShowsItsMagnitudeOnly) {
    EXPECT_EQ(BigInt("-1234").ToUnitFormat(), "1.2K");
    EXPECT_EQ(BigInt("-0").ToUnitFormat(), "0");
    EXPECT_EQ(BigInt(digitsOf(43)).ToUnitFormat(), "1aj ");
}

// The sign is taken off before the check, so the logged text for "-1x" is "1x". Empty text counts
// as zero and logs nothing.
TEST(BigIntUnitFormat, TextExtensionValidatesFirst) {
    struct Case {
        const char* text;
        const char* shown;
        const char* logged;
    };
    for (Case c : {Case{"1234567", "1.2M", nullptr},
                   {"-1234", "1.2K", nullptr},
                   {"", "0", nullptr},
                   {"12a", "0", "Error,数字不合法12a"},
                   {"-1x", "0", "Error,数字不合法1x"}}) {
        bftest::LogCapture cap;
        EXPECT_EQ(ToUnitFormat(c.text), c.shown) << c.text;
        EXPECT_EQ(cap.lines(engine::LogChannel::Error),
                  c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
}

}  // namespace
