#include "bignum/NumberHelper.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bignum/DecimalLimbs.h"
#include "engine/core/Log.h"

using bignum_detail::allDigits;
using bignum_detail::significant;

namespace {

int digit(char c) {
    return c - '0';
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// Eight digit characters as a word with the last (least significant) digit in the lowest byte,
// so that carries run upwards as in a plain integer addition.
std::uint64_t loadDigits(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v - '0' * kOnes;
}

void storeDigits(char* p, std::uint64_t v) {
    v += '0' * kOnes;
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

// Eight digits of y for x's positions [start, start + 8), y aligned at the right of x; positions
// outside y read as '0'. off = y.size() - x.size(), so x position p is y position p + off.
std::uint64_t loadAligned(std::string_view y, std::ptrdiff_t start) {
    const auto m = static_cast<std::ptrdiff_t>(y.size());
    if (start >= 0 && start + 8 <= m) return loadDigits(y.data() + start);
    char buf[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    for (std::ptrdiff_t k = 0; k < 8; ++k)
        if (start + k >= 0 && start + k < m) buf[k] = y[static_cast<std::size_t>(start + k)];
    return loadDigits(buf);
}

// out[0..n) = x + y (+ carry), digit by digit from the right over x's length, eight digits per
// step: every byte is biased by 246 so that a digit sum of ten or more carries into the next byte
// by itself, and the bias is taken back from the bytes that did not carry. With complement set,
// y's digits are replaced by 9 - digit, which turns the addition into x - y with a borrow when
// the initial carry is 1. Returns the carry out of the top digit.
template <bool Complement>
int addDigitwise(std::string_view x, std::string_view y, char* out, int carry) {
    const std::size_t n = x.size();
    const std::ptrdiff_t off = static_cast<std::ptrdiff_t>(y.size()) - static_cast<std::ptrdiff_t>(n);
    std::size_t e = n;
    for (; e >= 8; e -= 8) {
        const std::uint64_t X = loadDigits(x.data() + e - 8);
        std::uint64_t Y = loadAligned(y, static_cast<std::ptrdiff_t>(e) - 8 + off);
        if constexpr (Complement) Y = 9 * kOnes - Y;
        const std::uint64_t biased = X + 0xF6 * kOnes;  // at most 255 per byte: no carry yet
        std::uint64_t t = biased + Y;
        int out1 = t < biased;
        std::uint64_t u = t + static_cast<std::uint64_t>(carry);
        int out2 = u < t;
        const std::uint64_t noCarry = (u >> 7) & kOnes;  // bytes still at 246..255
        u -= noCarry * 0xF6;
        storeDigits(out + e - 8, u);
        carry = out1 | out2;
    }
    while (e-- > 0) {
        const std::ptrdiff_t yi = static_cast<std::ptrdiff_t>(e) + off;
        int yd = yi >= 0 ? digit(y[static_cast<std::size_t>(yi)]) : 0;
        if constexpr (Complement) yd = 9 - yd;
        int sum = digit(x[e]) + yd + carry;
        carry = sum > 9;
        out[e] = static_cast<char>('0' + (carry ? sum - 10 : sum));
    }
    return carry;
}

// Sum of two digit texts aligned at the right, longer first; the result is as long as the longer
// one (its leading zeros kept) plus a leading "1" when the top position carries.
// Short results are built on the stack and copied once; resizing the text first would clear it
// and a carry or stripped zeros would then move it again.
constexpr std::size_t kStackDigits = 64;

void addAligned(std::string& out, std::string_view longer, std::string_view shorter) {
    const std::size_t n = longer.size();
    if (n < kStackDigits) {
        char buf[kStackDigits];
        buf[0] = '1';
        const int carry = addDigitwise<false>(longer, shorter, buf + 1, 0);
        out.assign(buf + 1 - carry, n + static_cast<std::size_t>(carry));
        return;
    }
    out.resize(n);
    if (addDigitwise<false>(longer, shorter, out.data(), 0)) out.insert(out.begin(), '1');
}

}  // namespace

// sums and differences

void NumberHelper::AddInto(std::string& out, std::string_view num1, std::string_view num2) {
    out.clear();
    if (num1.size() > num2.size()) {
        addAligned(out, num1, num2);
    } else {
        addAligned(out, num2, num1);
    }
}

void NumberHelper::SubInto(std::string& out, std::string_view big, std::string_view small) {
    // Digits of small beyond big's length are not read, as in a borrow walk over big.
    if (small.size() > big.size()) small = small.substr(small.size() - big.size());
    const std::size_t n = big.size();
    if (n < kStackDigits) {
        char buf[kStackDigits];
        addDigitwise<true>(big, small, buf, 1);
        std::size_t lead = 0;
        while (lead < n && buf[lead] == '0') ++lead;
        out.assign(buf + lead, n - lead);
        return;
    }
    out.resize(n);
    addDigitwise<true>(big, small, out.data(), 1);
    std::size_t lead = 0;
    while (lead < n && out[lead] == '0') ++lead;
    out.erase(0, lead);
}

void NumberHelper::SubInto(std::string& out, std::string_view num1, std::string_view num2, bool& isnegative) {
    isnegative = false;
    int cmp = CompareTwoStringNum(num1, num2);
    if (cmp == 0) {
        out.assign(1, '0');
        return;
    }
    if (cmp > 0) {
        SubInto(out, num1, num2);
        return;
    }
    isnegative = true;
    SubInto(out, num2, num1);
}

// products and quotients

void NumberHelper::MutInto(std::string& out, std::string_view num1, std::string_view num2) {
    out.clear();
    std::string_view a = significant(num1);
    std::string_view b = significant(num2);
    if (a.empty() || b.empty()) return;  // zero product: empty text
    if (!allDigits(a) || !allDigits(b)) return;
    bignum_detail::multiplyDigits(a, b, out);
}

void NumberHelper::DivInto(std::string& out, std::string_view num1, std::string_view num2) {
    out.clear();
    std::string_view b = significant(num2);
    if (b.empty()) {
        engine::log::error("除数不能为0");
        out.assign(1, '0');
        return;
    }
    int cmp = CompareTwoStringNum(num1, num2);
    if (cmp < 0) {
        out.assign(1, '0');
        return;
    }
    if (cmp == 0) {
        out.assign(1, '1');
        return;
    }
    std::string_view a = significant(num1);
    if (!allDigits(a) || !allDigits(b)) {
        out.assign(1, '0');
        return;
    }
    bignum_detail::divideDigits(a, b, out);
}

int NumberHelper::CompareTwoStringNum(std::string_view num1, std::string_view num2) {
    std::string_view a = significant(num1);
    std::string_view b = significant(num2);
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
    // Short texts are compared in place; a library call costs more than the loop.
    if (a.size() <= 16) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x != y) return x > y ? 1 : -1;
        }
        return 0;
    }
    int c = std::memcmp(a.data(), b.data(), a.size());
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// fresh-text forms

std::string NumberHelper::Add(std::string_view num1, std::string_view num2) {
    std::string out;
    AddInto(out, num1, num2);
    return out;
}

std::string NumberHelper::Sub(std::string_view num1, std::string_view num2, bool& isnegative) {
    std::string out;
    SubInto(out, num1, num2, isnegative);
    return out;
}

std::string NumberHelper::Sub(std::string_view big, std::string_view small) {
    std::string out;
    SubInto(out, big, small);
    return out;
}

std::string NumberHelper::Mut(std::string_view num1, std::string_view num2) {
    std::string out;
    MutInto(out, num1, num2);
    return out;
}

std::string NumberHelper::Div(std::string_view num1, std::string_view num2) {
    std::string out;
    DivInto(out, num1, num2);
    return out;
}
