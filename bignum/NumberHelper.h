#pragma once
// Arithmetic on the decimal digit texts that hold big numbers' magnitudes: sum, difference,
// product, integer quotient and comparison. Inputs are digit texts ('0'..'9', most significant
// first, leading zeros allowed); outputs are digit texts. The sum keeps the longer operand's
// leading zeros; difference, product and quotient carry none, and a zero product or an equal
// unsigned difference is the empty text (BigInt turns it into "0").
//
// The *Into forms write into a text the caller owns (cleared first), so the big-number operators
// allocate nothing beyond their result; `out` must not be one of the inputs. Products and
// quotients are computed on machine words (see DecimalLimbs.h), sums and differences digit by
// digit, so that the sum can keep its leading zeros.

#include <string>
#include <string_view>

class NumberHelper {
  public:
    NumberHelper() = delete;

    static std::string Add(std::string_view num1, std::string_view num2);
    // num1 - num2 as a magnitude; isnegative tells whether num1 < num2. Equal operands give "0".
    static std::string Sub(std::string_view num1, std::string_view num2, bool& isnegative);
    // big - small for big >= small, without leading zeros (empty when equal). Digit by digit over
    // big's length: digits of small beyond that length are not read.
    static std::string Sub(std::string_view big, std::string_view small);
    static std::string Mut(std::string_view num1, std::string_view num2);
    // Integer quotient; a zero divisor logs "除数不能为0" and gives "0".
    static std::string Div(std::string_view num1, std::string_view num2);
    // 1, 0 or -1 by numeric value; leading zeros do not count and an empty text is zero.
    static int CompareTwoStringNum(std::string_view num1, std::string_view num2);

    static void AddInto(std::string& out, std::string_view num1, std::string_view num2);
    static void SubInto(std::string& out, std::string_view num1, std::string_view num2, bool& isnegative);
    static void SubInto(std::string& out, std::string_view big, std::string_view small);
    static void MutInto(std::string& out, std::string_view num1, std::string_view num2);
    static void DivInto(std::string& out, std::string_view num1, std::string_view num2);
};
