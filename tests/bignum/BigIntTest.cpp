/*
 * Pins down how BigInt behaves as a value: a digit text with a separate sign flag and a separate
 * null flag. The cases run from conversions through arithmetic, comparisons and the float quotient
 * to use as a hash key. Most are tables of texts compared through ToString, so leading zeros and a
 * negative zero count as part of the result. Where logging matters, a LogCapture is opened before
 * the operation and its Error lines are compared afterwards.
 */
#include "bignum/BigInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "bignum/BigIntText.h"
#include "framework/core/DotNetText.h"
#include "tests/bignum/ReferenceDigits.h"
#include "tests/support/LogCapture.h"

using engine::LogChannel;

namespace {

std::vector<std::string> errors(const bftest::LogCapture& cap) {
    return cap.lines(LogChannel::Error);
}

// conversions

TEST(BigInt, TextConversionValidatesAndKeepsTheDigits) {
    struct Case {
        const char* text;
        const char* value;
        bool negative;
        // The sign is taken off before the digits are checked, so the logged text lacks the first
        // minus: "-x" logs "x" and "--5" logs "-5".
        const char* logged;  // nullptr: nothing logged
    };
    // A rejected text becomes "0" but keeps the sign already read, as "-x" shows. Accepted digits
    // are stored as written: "007" stays "007", and the empty text becomes "0" without a log line.
    const Case cases[] = {
        {"", "0", false, nullptr},
        {"12", "12", false, nullptr},
        {"-12", "12", true, nullptr},
        {"007", "007", false, nullptr},
        {"-0", "0", true, nullptr},
        {"12a", "0", false, "Error,数字不合法12a"},
        {"-x", "0", true, "Error,数字不合法x"},
        {"-", "0", true, "Error,数字不合法"},
        {"--5", "0", true, "Error,数字不合法-5"},
        {"+5", "0", false, "Error,数字不合法+5"},
        {" 5", "0", false, "Error,数字不合法 5"},
        {"5 ", "0", false, "Error,数字不合法5 "},
        {"12\n", "0", false, "Error,数字不合法12\n"},
        {"1.5", "0", false, "Error,数字不合法1.5"},
        {"\xd9\xa3", "0", false, "Error,数字不合法\xd9\xa3"},  // an Arabic-Indic digit is not a digit here
    };
    // Every way in: string_view, const std::string&, a moved std::string, char pointer, ToBigInt.
    const std::vector<std::pair<const char*, std::function<BigInt(const char*)>>> routes = {
        {"view", [](const char* t) { return BigInt(std::string_view(t)); }},
        {"string",
         [](const char* t) {
             // A named string is an lvalue, so this route cannot bind to an overload that takes an
             // rvalue. The next route passes a temporary for that purpose.
             const std::string s(t);
             return BigInt(s);
         }},
        {"moved", [](const char* t) { return BigInt(std::string(t)); }},
        {"pointer", [](const char* t) { return BigInt(t); }},
        {"ToBigInt", [](const char* t) { return ToBigInt(t); }},
    };
    for (const auto& [route, make] : routes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(route) + " \"" + c.text + "\"");
            // A new capture for each case keeps the lines of earlier conversions out of this
            // comparison.
            bftest::LogCapture cap;
            BigInt b = make(c.text);
            // This has to be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(b.value.has_value());
            EXPECT_EQ(*b.value, c.value);
            EXPECT_EQ(b.isNegative, c.negative);
            EXPECT_FALSE(b.isNull);
            EXPECT_EQ(errors(cap),
                      c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        }
    }
}

TEST(BigInt, MissingTextIsZero) {
    // The cast gives the null a character pointer type, so the text conversion is the one tested.
    // The result is an ordinary zero, not the null number.
    BigInt b(static_cast<const char*>(nullptr));
    EXPECT_EQ(b.ToString(), "0");
    EXPECT_FALSE(b.isNull);
}

TEST(BigInt, IntegerConversionTakesTheAbsoluteDigits) {
    struct Case {
        std::int32_t n;
        const char* text;
    };
    // INT_MIN is the edge case: its magnitude, 2147483648, is one more than INT_MAX, so negating
    // it in 32 bits would overflow.
    for (Case c : {Case{0, "0"}, {7, "7"}, {-5, "-5"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}}) {
        BigInt b = c.n;
        EXPECT_EQ(b.ToString(), c.text);
        EXPECT_EQ(b.isNegative, c.n < 0);
        EXPECT_FALSE(b.isNull);
    }
}

TEST(BigInt, TruthValueGivesTheNullNumber) {
    for (bool flag : {true, false}) {
        // Both truth values give the same null number. A bool is therefore never read as 1 or 0,
        // and false must not be used to mean zero.
        BigInt b = flag;
        EXPECT_TRUE(b.isNull);
        EXPECT_FALSE(b.value.has_value());
        EXPECT_FALSE(b.isNegative);
        EXPECT_TRUE(BigInt::IsNullOrEmpty(b));
    }
    // IsNullOrEmpty looks at the flag only, not at the digits.
    EXPECT_FALSE(BigInt::IsNullOrEmpty(BigInt("")));
    EXPECT_FALSE(BigInt::IsNullOrEmpty(BigInt("0")));
    // The default object has no digits and no null flag. Giving it an empty text by hand shows
    // that missing digits alone do not make it count as null.
    BigInt hand;
    hand.value = "";
    EXPECT_FALSE(BigInt::IsNullOrEmpty(hand));
}

TEST(BigInt, ToStringPutsTheSignBeforeTheDigits) {
    EXPECT_EQ(BigInt("-12").ToString(), "-12");
    // Zero keeps its minus, so text output can tell "-0" from "0".
    EXPECT_EQ(BigInt("-0").ToString(), "-0");
    EXPECT_EQ(BigInt("007").ToString(), "007");
    EXPECT_EQ(BigInt(true).ToString(), "");
    EXPECT_EQ(BaseFramework::ToText(BigInt("-42")), "-42");
    // A temporary result hands its text over; the text must come out the same.
    EXPECT_EQ((BigInt("-5") * BigInt("3")).ToString(), "-15");
    EXPECT_EQ((BigInt("-5") * BigInt("0")).ToString(), "-0");
    EXPECT_EQ((BigInt("123456789012345678901234567890") + BigInt("1")).ToString(),
              "123456789012345678901234567891");
    // The null number above was a temporary; this one is a named constant, which cannot give its
    // text away. Both must print as empty.
    const BigInt null = true;
    EXPECT_EQ(null.ToString(), "");
}

// arithmetic

struct OpCase {
    const char* a;
    char op;
    const char* b;
    // Compared with the ToString text, so "008" and "8", or "-0" and "0", are different outcomes.
    const char* expected;
};

BigInt apply(const BigInt& a, char op, const BigInt& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        // Any character other than the three above divides, so a mistyped operator in a table
        // would run as a division.
        default:
            return a / b;
    }
}

TEST(BigInt, ArithmeticFollowsTheSignTable) {
    // Sums keep the leading zeros of the longer operand, while products and quotients drop them:
    // "007" + "1" is "008" but "007" * "3" is "21". Quotients truncate toward zero, so -7 / 2 is
    // -3, not -4. In a sum "-0" counts as negative: with another "-0" the signs agree and the
    // minus stays, with "0" they differ and the result is a plain "0".
    const OpCase cases[] = {
        // sums: signs alike add, signs differing subtract
        {"999", '+', "1", "1000"},
        {"007", '+', "1", "008"},
        {"1", '+', "007", "008"},
        {"-5", '+', "-7", "-12"},
        {"-5", '+', "12", "7"},
        {"-12", '+', "5", "-7"},
        {"5", '+', "-12", "-7"},
        {"12", '+', "-5", "7"},
        {"12", '+', "-12", "0"},
        {"-0", '+', "-0", "-0"},
        {"-0", '+', "0", "0"},
        {"0", '+', "-0", "0"},
        {"-007", '+', "-1", "-008"},
        // differences
        {"5", '-', "12", "-7"},
        {"-5", '-', "-12", "7"},
        {"-12", '-', "-5", "-7"},
        {"12", '-', "12", "0"},
        {"1000", '-', "1", "999"},
        {"-5", '-', "3", "-8"},
        {"5", '-', "-3", "8"},
        {"007", '-', "-1", "008"},
        {"-12", '-', "-12", "0"},
        {"0", '-', "0", "0"},
        // products: the sign is negative when exactly one operand is, zero included
        {"0", '*', "123", "0"},
        {"-5", '*', "0", "-0"},
        {"0", '*', "-5", "-0"},
        {"-5", '*', "-5", "25"},
        {"-5", '*', "3", "-15"},
        {"007", '*', "3", "21"},
        {"123456789012345678901234567890", '*', "-987654321098765432109876543210",
         "-121932631137021795226185032733622923332237463801111263526900"},
        // quotients
        {"1000", '/', "5", "200"},
        {"1050", '/', "5", "210"},
        {"7", '/', "7", "1"},
        {"3", '/', "7", "0"},
        {"-7", '/', "2", "-3"},
        {"7", '/', "-2", "-3"},
        {"-7", '/', "-2", "3"},
        {"-3", '/', "7", "-0"},
        {"0", '/', "-5", "-0"},
        {"12", '/', "003", "4"},
        {"121932631137021795226185032733622923332237463801111263526900", '/',
         "123456789012345678901234567890", "987654321098765432109876543210"},
    };
    for (const OpCase& c : cases) {
        bftest::LogCapture cap;
        BigInt r = apply(BigInt(c.a), c.op, BigInt(c.b));
        EXPECT_EQ(r.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_FALSE(r.isNull);
        EXPECT_TRUE(errors(cap).empty()) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// Plain integers and texts mix with big numbers through the conversions, as game code writes them.
TEST(BigInt, MixesWithIntegersAndTexts) {
    BigInt hp = "1000";
    // The plain integer is converted first and then subtracted digit by digit: 1000 - 250 leaves
    // "750", the value the following lines build on.
    hp = hp - 250;
    EXPECT_EQ(hp.ToString(), "750");
    EXPECT_EQ((1000 + hp).ToString(), "1750");
    EXPECT_TRUE(hp > 0);
    EXPECT_FALSE(hp <= 0);
    EXPECT_TRUE(hp == "750");
    // Equality goes by numeric value, so the leading zero in the text makes no difference.
    EXPECT_TRUE("0750" == hp);
    EXPECT_EQ((hp * 2).ToString(), "1500");
    EXPECT_EQ((hp * 0.1f).ToString(), "75");
}

TEST(BigInt, DivisionByZeroLogsAndGivesSignedZero) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    for (Case c :
         {Case{"5", "0", "0"}, {"5", "00", "0"}, {"-5", "0", "-0"}, {"5", "-0", "-0"}, {"0", "0", "0"}}) {
        bftest::LogCapture cap;
        // The sign still follows the operands although the division fails: 5 / -0 gives "-0",
        // while 5 / 00 gives "0". A divisor counts as zero by its value, whatever its length.
        EXPECT_EQ((BigInt(c.a) / BigInt(c.b)).ToString(), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(errors(cap), std::vector<std::string>{"除数不能为0"});
    }
}

TEST(BigInt, ResultsAreRecheckedLikeConvertedTexts) {
    BigInt bad;
    bad.value = "1x";  // written by hand, bypassing the conversion
    bftest::LogCapture cap;
    // The addition itself does not reject the stray character. Its result text goes through the
    // digit check, which turns it into zero and logs once.
    BigInt r = bad + BigInt("1");
    EXPECT_EQ(r.ToString(), "0");
    ASSERT_EQ(errors(cap).size(), 1u);
    // Only the start of the line is compared, because the rest holds whatever text the addition
    // made out of "1x".
    EXPECT_EQ(errors(cap)[0].rfind("Error,数字不合法", 0), 0u);
}

TEST(BigInt, IntegerFactorIsConvertedWithItsSign) {
    struct Case {
        const char* a;
        std::int32_t n;
        const char* expected;
    };
    // The last case takes the smallest 32-bit integer: 2 * 2147483648 is 4294967296, so neither
    // the factor's magnitude nor the product fits a signed 32-bit integer.
    for (Case c : {Case{"5", 3, "15"},
                   {"5", -3, "-15"},
                   {"-5", -3, "15"},
                   {"5", 0, "0"},
                   {"-5", 0, "-0"},
                   {"2", INT_MIN, "-4294967296"}}) {
        EXPECT_EQ((BigInt(c.a) * c.n).ToString(), c.expected) << c.a << " * " << c.n;
    }
}

TEST(BigInt, FloatFactorResolvesSixDecimalsAndTruncates) {
    struct Case {
        const char* a;
        float f;
        const char* expected;
    };
    // The factor acts as a whole number of millionths, and what remains after the division by 10^6
    // is cut off. For 1234 * 0.1f that is 1234 * 100000 / 1000000 = 123.4, giving "123". 1.297e-5f
    // is 12.97 millionths and counts as 13, while 1.294e-5f is 12.94 and falls to 12. Without this
    // tolerance 100 * 0.29f would give 28, since the float lies slightly below 0.29.
    const Case cases[] = {
        {"1234", 0.1f, "123"},
        {"9", 0.1f, "0"},
        {"5", 0.1f, "0"},
        {"5", 1.5f, "7"},
        {"5", -1.5f, "-7"},
        {"-5", 1.5f, "-7"},
        {"-5", -1.5f, "7"},
        {"1000000", 0.1f, "100000"},
        {"100", 0.29f, "29"},
        // f * 10^6 within 0.05 below a whole number counts as that whole number
        {"1000000", 1.297e-5f, "13"},
        {"1000000", 1.294e-5f, "12"},
        {"1000000", -1.297e-5f, "-13"},
        {"1000000", 2.9999999e-6f, "3"},
        // below a millionth the factor is zero; a negative one keeps its sign on the zero
        {"5", 1e-7f, "0"},
        {"5", -1e-7f, "-0"},
        {"0", 0.5f, "0"},
        {"123456789012345678901234567890", 0.5f, "61728394506172839450617283945"},
        {"007", 2.0f, "14"},
    };
    for (const Case& c : cases) {
        bftest::LogCapture cap;
        BigInt a(c.a);
        EXPECT_EQ((a * c.f).ToString(), c.expected) << c.a << " * " << c.f;
        // The factor may stand on either side, and both orders must give the same text.
        EXPECT_EQ((c.f * a).ToString(), c.expected) << c.f << " * " << c.a;
        EXPECT_TRUE(errors(cap).empty());
    }
}

TEST(BigInt, NonFiniteFloatFactorLogsAndGivesZero) {
    struct Case {
        float f;
        const char* expected;
        const char* logged;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The sign is separated from the factor before the check, so negative infinity logs "Infinity"
    // without a minus and gives "-0".
    for (Case c : {Case{inf, "0", "Error,数字不合法Infinity"},
                   {-inf, "-0", "Error,数字不合法Infinity"},
                   {std::numeric_limits<float>::quiet_NaN(), "0", "Error,数字不合法NaN"},
                   {1e35f, "0", "Error,数字不合法Infinity"}}) {  // 1e35 * 10^6 overflows the float
        bftest::LogCapture cap;
        EXPECT_EQ((BigInt("5") * c.f).ToString(), c.expected) << c.f;
        EXPECT_EQ(errors(cap), std::vector<std::string>{c.logged});
    }
}

// comparisons

TEST(BigInt, ComparisonsDecideBySignThenMagnitude) {
    struct Case {
        const char* a;
        const char* b;
        bool lt, gt, le, ge, eq;
    };
    // Signs are compared before digits, which puts "-0" below "0" and makes the two unequal. With
    // equal signs the numeric value decides, so "007" equals "7". Between two negatives the larger
    // magnitude is the smaller number: -12 is below -9.
    const Case cases[] = {
        {"-1", "0", true, false, true, false, false},
        {"0", "-1", false, true, false, true, false},
        {"-3", "-2", true, false, true, false, false},
        {"-2", "-3", false, true, false, true, false},
        {"007", "7", false, false, true, true, true},
        {"-007", "-7", false, false, true, true, true},
        {"-0", "0", true, false, true, false, false},
        {"0", "-0", false, true, false, true, false},
        {"5", "5", false, false, true, true, true},
        {"12", "9", false, true, false, true, false},
        {"-12", "-9", true, false, true, false, false},
        {"99999999999999999999", "100000000000000000000", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        BigInt a(c.a), b(c.b);
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(a < b, c.lt);
        EXPECT_EQ(a > b, c.gt);
        EXPECT_EQ(a <= b, c.le);
        EXPECT_EQ(a >= b, c.ge);
        EXPECT_EQ(a == b, c.eq);
        EXPECT_EQ(a != b, !c.eq);
    }
}

TEST(BigInt, AtLeastIsFalseWhenEitherSideHasNoDigits) {
    const BigInt null = true;
    const BigInt unset;  // default: no digits, not flagged null
    for (const BigInt& missing : {null, unset}) {
        EXPECT_FALSE(missing >= BigInt("5"));
        EXPECT_FALSE(BigInt("5") >= missing);
        // This is false even for a number compared with itself, so a false >= does not prove that
        // the left side is smaller.
        EXPECT_FALSE(missing >= missing);
    }
}

// float quotient

using bignum_ref::digitsOf;

TEST(BigInt, DivFloatUsesLeadingDigitsOfLongTexts) {
    struct Case {
        std::string a, b;
        float expected;
    };
    // Texts of similar length give the true ratio even when a value exceeds the largest float,
    // about 3.4e38: 1.234e44 / 5e41 is 246.8. In the long cases with more than ten digits between
    // the lengths, the result is 1 if the dividend is longer and 0 if the divisor is. Length means
    // characters, which is why the zero-padded 5 divided by 2 gives 1.0 and not 2.5.
    const Case cases[] = {
        {"50", "200", 0.25f},
        {"-50", "200", -0.25f},
        {"50", "-200", -0.25f},
        {"-50", "-200", 0.25f},
        {"1", "3", 1.0f / 3.0f},
        {digitsOf(39, "5"), digitsOf(39, "2"), 2.5f},  // both beyond the float range
        {digitsOf(45, "1"), digitsOf(30, "9"), 1.0f},  // more than ten digits apart
        {digitsOf(45, "9"), digitsOf(60, "1"), 0.0f},
        {digitsOf(45, "1234"), digitsOf(42, "5"), 246.8f},  // 4 and 1 leading digits
        {digitsOf(40, "123456"), digitsOf(35, "2"), 61728.0f},
        {"0000000000000000000000000000000000000000000005", "2", 1.0f},  // leading zeros count as length
    };
    for (const Case& c : cases) {
        // The comparison allows a few units in the last place, since quotients such as 1/3 are
        // rounded.
        EXPECT_FLOAT_EQ(BigInt::DivFloat(BigInt(c.a), BigInt(c.b)), c.expected) << c.a << " / " << c.b;
    }
}

TEST(BigInt, DivFloatByZeroFollowsFloatDivision) {
    // Unlike the / operator, which gives a signed zero, the float quotient returns infinity with
    // the dividend's sign, or NaN for 0 / 0.
    EXPECT_EQ(BigInt::DivFloat(BigInt("1"), BigInt("0")), std::numeric_limits<float>::infinity());
    EXPECT_EQ(BigInt::DivFloat(BigInt("-1"), BigInt("0")), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(BigInt::DivFloat(BigInt("0"), BigInt("0"))));
}

// identity as a key

TEST(BigInt, KeyIdentityComparesTextsAndSign) {
    EXPECT_TRUE(BigInt("7").Equals(BigInt("7")));
    // Equals is stricter than ==, which treats these two as the same number.
    EXPECT_FALSE(BigInt("007").Equals(BigInt("7")));
    EXPECT_FALSE(BigInt("-7").Equals(BigInt("7")));
    EXPECT_TRUE(BigInt(true).Equals(BigInt(false)));
    // Leaving the sign out of the hash is allowed: equal keys still hash alike, and 7 and -7
    // merely collide until Equals tells them apart.
    EXPECT_EQ(std::hash<BigInt>{}(BigInt("-7")), std::hash<BigInt>{}(BigInt("7")));  // sign not hashed

    std::unordered_map<BigInt, int> map;
    map[BigInt("7")] = 1;
    map[BigInt("007")] = 2;
    map[BigInt("-7")] = 3;
    // The integer converts to the text "7", so this finds the first entry and raises it from 1 to
    // 11 instead of adding a fourth key.
    map[BigInt(7)] += 10;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(BigInt("7")), 11);
    EXPECT_EQ(map.at(BigInt("007")), 2);
    EXPECT_EQ(map.at(BigInt("-7")), 3);

    // The null number, zero and negative zero are three separate keys.
    std::unordered_set<BigInt> set{BigInt(true), BigInt("0"), BigInt("-0")};
    EXPECT_EQ(set.size(), 3u);
}

TEST(BigInt, IsACopiedValue) {
    BigInt a("123");
    BigInt b = a;
    // Assigning a new result to the copy must leave the original's digits alone.
    b = b + BigInt("1");
    EXPECT_EQ(a.ToString(), "123");
    EXPECT_EQ(b.ToString(), "124");
}

}  // namespace
