/*
 * Checks the unsigned digit-text arithmetic of NumberHelper in two ways. Small tables fix the
 * exact result texts, including how zero, leading zeros and empty operands are written, which
 * differs from one operation to the next. Larger operands, random or built around hard quotient
 * digits, are then compared with fixed answers or with the slow routines in bignum_ref. The random
 * test also ties the operations together, adding the divisor back to a difference to recover the
 * first operand.
 */
#include "bignum/NumberHelper.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/bignum/ReferenceDigits.h"
#include "tests/support/LogCapture.h"

using engine::LogChannel;

namespace {

struct BinaryCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(NumberHelper, AddKeepsTheLongerOperandsLeadingZeros) {
    // The result is as wide as the longer operand, plus one digit if a carry runs out at the top:
    // "0099" + "1" is "0100", while "999" + "1" grows to "1000". An empty operand adds nothing,
    // and two empty ones give an empty text, not "0".
    for (BinaryCase c : {BinaryCase{"999", "1", "1000"},
                         {"1", "999", "1000"},
                         {"007", "1", "008"},
                         {"1", "007", "008"},
                         {"0099", "1", "0100"},
                         {"0", "0", "0"},
                         {"00", "0", "00"},
                         {"", "5", "5"},
                         {"", "", ""},
                         {"5", "5", "10"},
                         {"99999999999999999999", "1", "100000000000000000000"}}) {
        EXPECT_EQ(NumberHelper::Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
}

TEST(NumberHelper, SignedSubtractionReportsTheSign) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
        bool negative;
    };
    for (Case c : {Case{"12", "5", "7", false},
                   {"5", "12", "7", true},
                   {"12", "12", "0", false},
                   {"007", "7", "0", false},
                   {"1000", "1", "999", false},
                   {"1", "1000", "999", true},
                   {"005", "3", "2", false},
                   {"3", "005", "2", true},
                   {"0", "0", "0", false}}) {
        // The flag starts with the opposite of the expected answer, so a call that forgets to
        // write it fails in both directions.
        bool negative = !c.negative;
        // This form takes the operands in either order and returns the magnitude, with the sign in
        // the flag: 5 - 12 gives "7" and true. Equal values give "0" and false.
        EXPECT_EQ(NumberHelper::Sub(c.a, c.b, negative), c.expected) << c.a << " - " << c.b;
        EXPECT_EQ(negative, c.negative) << c.a << " - " << c.b;
    }
}

TEST(NumberHelper, UnsignedSubtractionDropsLeadingZerosAndGivesEmptyForEqual) {
    // The form without a flag has no way to report a sign, and in each case here the first operand
    // is at least as large as the second. Equal values give an empty text, where the signed form
    // gives "0".
    for (BinaryCase c : {BinaryCase{"1000", "1", "999"},
                         {"10000000001", "10000000000", "1"},
                         {"12", "12", ""},
                         {"100", "100", ""},
                         {"0050", "3", "47"},
                         {"5", "003", "2"}}) {
        EXPECT_EQ(NumberHelper::Sub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    }
}

TEST(NumberHelper, ProductHasNoLeadingZerosAndZeroIsEmpty) {
    // A zero product is the empty text, so a caller that prints it has to supply the "0" itself.
    // The larger cases sit at word limits: 4294967296 is 2^32, and its square,
    // 18446744073709551616, is one more than the largest unsigned 64-bit value.
    for (BinaryCase c : {BinaryCase{"0", "123", ""},
                         {"123", "000", ""},
                         {"", "5", ""},
                         {"007", "3", "21"},
                         {"12", "12", "144"},
                         {"999999999", "999999999", "999999998000000001"},
                         {"9999999999", "9999999999", "99999999980000000001"},
                         {"4294967296", "4294967296", "18446744073709551616"},
                         {"1000000000", "1000000000", "1000000000000000000"},
                         {"123456789012345678901234567890", "10", "1234567890123456789012345678900"}}) {
        EXPECT_EQ(NumberHelper::Mut(c.a, c.b), c.expected) << c.a << " * " << c.b;
    }
}

TEST(NumberHelper, QuotientDropsTheRemainder) {
    // Unlike a product, a zero quotient is written "0". Operands have to be compared by value, not
    // by text length: "12" / "003" is 4 although the divisor has more characters.
    for (BinaryCase c : {BinaryCase{"1000", "5", "200"},
                         {"1050", "5", "210"},
                         {"7", "7", "1"},
                         {"3", "7", "0"},
                         {"7", "2", "3"},
                         {"007", "7", "1"},
                         {"0012", "3", "4"},
                         {"1000", "05", "200"},
                         {"99", "09", "11"},
                         {"0", "5", "0"},
                         // A divisor written with more characters than the dividend still divides.
                         {"12", "003", "4"},
                         {"12", "0000000000000000000000000003", "4"},
                         {"18446744073709551616", "4294967296", "4294967296"},
                         {"100000000000000000000000000000", "1000000000", "100000000000000000000"},
                         {"100000000000000000000000000000", "99999999999", "1000000000010000000"}}) {
        EXPECT_EQ(NumberHelper::Div(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(NumberHelper, ZeroDivisorLogsAndGivesZero) {
    // An empty divisor counts as zero, just like "0" and "00".
    for (const char* divisor : {"0", "00", ""}) {
        bftest::LogCapture cap;
        EXPECT_EQ(NumberHelper::Div("123", divisor), "0") << '"' << divisor << '"';
        EXPECT_EQ(cap.lines(LogChannel::Error), std::vector<std::string>{"除数不能为0"});
    }
}

TEST(NumberHelper, CompareByNumericValue) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Leading zeros carry no weight and the empty text equals zero, so "0010" is above "9"
    // although a plain text comparison would put it below.
    for (Case c : {Case{"7", "007", 0},
                   {"", "0", 0},
                   {"000", "", 0},
                   {"10", "9", 1},
                   {"9", "10", -1},
                   {"123", "124", -1},
                   {"124", "123", 1},
                   {"0010", "9", 1},
                   {"9", "0010", -1},
                   {"99999999999999999999", "99999999999999999998", 1}}) {
        EXPECT_EQ(NumberHelper::CompareTwoStringNum(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the operands must flip the sign of the answer. This call also passes
        // std::string arguments where the one above passes character pointers.
        EXPECT_EQ(NumberHelper::CompareTwoStringNum(std::string(c.b), std::string(c.a)), -c.expected);
    }
}

// Products and quotients run on machine words and must not be fed anything but digits: other
// characters give a zero result instead of garbage limbs (a zero divisor limb among them).
TEST(NumberHelper, NonDigitTextsGiveZeroProductsAndQuotients) {
    for (BinaryCase c :
         {BinaryCase{"12a", "3", ""}, {"3", "x", ""}, {"-5", "5", ""}, {"99999999999999999999:9", "7", ""}}) {
        EXPECT_EQ(NumberHelper::Mut(c.a, c.b), c.expected) << c.a << " * " << c.b;
    }
    // The colon comes right after '9' in ASCII and the slash right before '0', so these texts
    // catch a digit check that is off by one at either end.
    for (BinaryCase c : {BinaryCase{"12a", "3", "0"},
                         {"999999999999999999999999999999999999999999", "1::::::::::", "0"},
                         {"99999999999999999999999999999999999999999999999999", "9999999999//", "0"}}) {
        EXPECT_EQ(NumberHelper::Div(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// The Into forms write over whatever the destination held.
TEST(NumberHelper, IntoFormsReplaceTheDestination) {
    // One string serves all four calls, so each starts with leftover text. The first is longer
    // than its result, and the zero product has to empty the string, not leave the "3" in place.
    std::string out = "garbage that is longer than the result";
    NumberHelper::AddInto(out, "1", "2");
    EXPECT_EQ(out, "3");
    NumberHelper::MutInto(out, "0", "2");
    EXPECT_EQ(out, "");
    NumberHelper::DivInto(out, "10", "3");
    EXPECT_EQ(out, "3");
    bool negative = false;
    NumberHelper::SubInto(out, "3", "10", negative);
    EXPECT_EQ(out, "7");
    EXPECT_TRUE(negative);
}

// Random operands of every size class, cross-checked against the literal digit algorithms; the
// sizes straddle the one-word shortcuts (19 digits) and the nine-digit limb boundaries.
std::string randomDigits(std::mt19937_64& rng, std::size_t n, bool allowLeadingZeros) {
    std::uniform_int_distribution<int> d(0, 9);
    std::string s(n, '0');
    for (auto& c : s) c = static_cast<char>('0' + d(rng));
    // A leading zero is replaced by '1', so the number really has n significant digits. The run
    // written below starts at index 1 and stops before n / 2, which keeps this first digit: for n
    // = 10 it covers indices 1 to 4.
    if (!allowLeadingZeros && s[0] == '0') s[0] = '1';
    // Runs of nines and zeros make quotient estimates wrong more often than uniform digits.
    if (n > 4 && d(rng) < 3)
        std::fill(s.begin() + 1, s.begin() + static_cast<long>(n / 2), d(rng) < 5 ? '9' : '0');
    return s;
}

TEST(NumberHelper, AgreesWithDigitByDigitArithmetic) {
    // The fixed seed repeats the same operands on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 rng(20261223);
    const std::size_t sizes[] = {1, 2, 5, 8, 9, 10, 17, 18, 19, 20, 27, 28, 37, 60, 61, 150, 301};
    for (std::size_t la : sizes) {
        for (std::size_t lb : sizes) {
            for (int rep = 0; rep < 6; ++rep) {
                // Of the six rounds, 0 and 3 allow leading zeros in a, 1 and 4 allow them in b,
                // and 2 and 5 allow them in neither.
                std::string a = randomDigits(rng, la, rep % 3 == 0);
                std::string b = randomDigits(rng, lb, rep % 3 == 1);
                SCOPED_TRACE(a + " , " + b);
                ASSERT_EQ(NumberHelper::Mut(a, b), bignum_ref::mul(a, b));
                int cmp = bignum_ref::compare(a, b);
                ASSERT_EQ(NumberHelper::CompareTwoStringNum(a, b), cmp);
                // A b made only of zeros cannot be used as a divisor, and the reference division
                // would never finish on it. The product and the comparison have already been
                // checked by then.
                if (bignum_ref::strip(b).empty()) continue;
                std::string q = cmp < 0 ? "0" : bignum_ref::div(a, b);
                ASSERT_EQ(NumberHelper::Div(a, b), q);
                bool negative = false;
                std::string diff = NumberHelper::Sub(a, b, negative);
                ASSERT_EQ(negative, cmp < 0);
                // The reference subtraction needs the larger operand first, so the order follows
                // cmp. It gives an empty text for equal values, where the signed Sub gives "0".
                std::string expectedDiff =
                    cmp == 0 ? "0" : (cmp > 0 ? bignum_ref::sub(a, b) : bignum_ref::sub(b, a));
                ASSERT_EQ(diff, expectedDiff);
                // (a - b) + b gives back a's value.
                if (cmp > 0) {
                    // Compared by value, since Add can carry over leading zeros that a does not
                    // have.
                    ASSERT_EQ(bignum_ref::compare(NumberHelper::Add(diff, b), a), 0);
                }
            }
        }
    }
}

// Dividends just below q * divisor: a quotient digit guessed from the leading limbs comes out one
// too large here unless the guess is made with enough of the divisor (with and without a small
// leading limb in the divisor).
TEST(NumberHelper, DividendsJustBelowAMultiple) {
    // In the second pair, twice the divisor is 1000000000000000001999999998, one more than the
    // dividend, so the quotient is 1. The leading nine-digit groups alone suggest 1000000000 /
    // 500000000 = 2, and only the lower groups show that this is too much.
    for (BinaryCase c :
         {BinaryCase{"499999999500000000999999998000000000", "500000000000000000999999999", "999999998"},
          {"1000000000000000001999999997", "500000000000000000999999999", "1"},
          {"299999999700000000999999998000000000", "300000000000000000999999999", "999999998"},
          {"600000000000000001999999997", "300000000000000000999999999", "1"},
          {"999999999999999998999999999000000000", "1000000000999999999999999999", "999999998"},
          {"2000000001999999999999999997", "1000000000999999999999999999", "1"},
          {"123456789864197531135802468864197531012345678", "999999999000000000999999999",
           "123456789987654320"}}) {
        EXPECT_EQ(NumberHelper::Div(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// Quotient digits whose leading-limb ratio lies a hair above a whole number, so the lowered
// estimate is one short and the remainder has to give up the divisor once more.
TEST(NumberHelper, QuotientDigitEstimatedOneShortIsCompleted) {
    for (BinaryCase c : {
             BinaryCase{"693000994900421890068909793090969690077499603090772001090010983",
                        "8770599329000969850067997952808990915", "79014098000000571938177030"},
             {"9603999799996509690203301010200000358020096190994", "2070899909190006968903",
              "4637597286752951364755985320"},
             {"49030509398981194960929320759059055047908009239", "269090800051950",
              "182208047950786451524489000004317"},
             {"4020999900034990009940700009099990969266", "6890096681", "583591215943779586268000004730"},
             {"9099990979909980029499007910036909307900999490", "5000077509009096099480020",
              "1819969983168000006593"},
             {"709909288097029994609400400999669000699018", "4699106999944918800499049394",
              "151073233298444"},
         }) {
        // The expected quotients are written out in full, so this check does not depend on the
        // reference division.
        EXPECT_EQ(NumberHelper::Div(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// Quotient = floor(a / b) exactly: q * b <= a < (q + 1) * b, on operands built to make the
// per-limb quotient estimate overshoot (divisor tops just above half the limb range, dividends
// of repeated patterns).
TEST(NumberHelper, QuotientBoundsHoldOnAdversarialOperands) {
    const std::vector<std::string> divisors = {
        "500000000000000001",           "500000000999999999",
        "999999999999999999",           "100000000000000000001",
        "500000000500000000500000000",  "999999999000000000999999999",
        "1000000000000000000000000001", "123456789000000000000000000987654321"};
    const std::vector<std::string> dividends = {
        "999999999999999999999999999999999999999999999999999999",
        "499999999999999999500000000000000000499999999999999999",
        "1000000000000000000000000000000000000000000000000000000000000",
        "250000000250000000250000000250000000250000000250000000250000000",
        "999999998000000001999999998000000001999999998000000001"};
    for (const auto& b : divisors) {
        for (const auto& a : dividends) {
            SCOPED_TRACE(a + " / " + b);
            std::string q = NumberHelper::Div(a, b);
            std::string qb = NumberHelper::Mut(q, b);
            if (qb.empty()) qb = "0";
            // Together the two bounds admit only the exact floor. For 7 / 2, a quotient of 4 fails
            // the first because 8 > 7, and a quotient of 2 fails the second because 4 + 2 is not
            // above 7.
            ASSERT_LE(NumberHelper::CompareTwoStringNum(qb, a), 0);
            // Adding b once to q * b gives (q + 1) * b without a second multiplication.
            ASSERT_GT(NumberHelper::CompareTwoStringNum(NumberHelper::Add(qb, b), a), 0);
            // The bounds rely on Mut and Add from the same library, so the independent division
            // confirms the digits as well.
            ASSERT_EQ(q, bignum_ref::div(a, b));
        }
    }
}

}  // namespace
