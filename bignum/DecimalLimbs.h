#pragma once
// The machine-word arithmetic under NumberHelper's multiplication and division. Digit texts are
// cut into base-10^9 limbs (least significant first), so text converts to limbs and back in
// linear time, nine digits per step. Scratch limbs live in per-thread buffers that only grow, so
// the hot path allocates nothing once warm. Callers pass significant digits only: '0'..'9', no
// leading zeros, at least one digit.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bignum_detail {

inline constexpr std::uint32_t kLimbBase = 1000000000u;
inline constexpr std::size_t kLimbDigits = 9;

// Appends the product of two significant digit texts to out (no leading zeros; "0" never occurs
// because neither operand is zero).
void multiplyDigits(std::string_view a, std::string_view b, std::string& out);

// Appends the integer quotient a / b of two significant digit texts to out; b is not zero and
// a >= b, so the quotient has at least one non-zero digit.
void divideDigits(std::string_view a, std::string_view b, std::string& out);

// Strips leading '0' characters (an all-zero text becomes empty).
inline std::string_view significant(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    return s.substr(i);
}

// Eight characters at a time: a byte is a digit when its high nibble is 3 and adding 6 keeps it.
inline bool allDigits(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) !=
            0x3333333333333333ull)
            return false;
    }
    for (; n > 0; --n, ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

}  // namespace bignum_detail
