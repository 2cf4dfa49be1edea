#include "bignum/NumberHelper.h"

#include <cstring>

#include "bignum/DecimalLimbs.h"
#include "engine/core/Log.h"

using bignum_detail::allDigits;
using bignum_detail::significant;

namespace {

int digit(char c) { return c - '0'; }

// Sum of two digit texts aligned at the right, longer first; the result is as long as the longer
// one (its leading zeros kept) plus a leading "1" when the top position carries.
void addAligned(std::string& out, std::string_view longer, std::string_view shorter) {
    const std::size_t n = longer.size();
    const std::size_t m = shorter.size();
    out.resize(n + 1);
    char* dst = out.data() + 1;
    int carry = 0;
    std::size_t i = n;
    for (std::size_t k = m; k-- > 0;) {
        --i;
        int sum = digit(longer[i]) + digit(shorter[k]) + carry;
        carry = sum > 9;
        dst[i] = static_cast<char>('0' + (carry ? sum - 10 : sum));
    }
    while (i-- > 0) {
        int sum = digit(longer[i]) + carry;
        carry = sum > 9;
        dst[i] = static_cast<char>('0' + (carry ? sum - 10 : sum));
    }
    if (carry) {
        out[0] = '1';
    } else {
        out.erase(0, 1);
    }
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
    const std::size_t n = big.size();
    const std::size_t m = small.size() < n ? small.size() : n;
    out.resize(n);
    int borrow = 0;
    std::size_t i = n;
    for (std::size_t k = 0; k < n; ++k) {
        --i;
        int d = digit(big[i]) - (k < m ? digit(small[small.size() - 1 - k]) : 0) - borrow;
        borrow = d < 0;
        out[i] = static_cast<char>('0' + (borrow ? d + 10 : d));
    }
    std::size_t lead = 0;
    while (lead < n && out[lead] == '0') ++lead;
    out.erase(0, lead);
}

void NumberHelper::SubInto(std::string& out, std::string_view num1, std::string_view num2,
                           bool& isnegative) {
    isnegative = false;
    int cmp = CompareTwoStringNum(num1, num2);
    if (cmp == 0) {
        out.assign("0");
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
        out.assign("0");
        return;
    }
    int cmp = CompareTwoStringNum(num1, num2);
    if (cmp < 0) {
        out.assign("0");
        return;
    }
    if (cmp == 0) {
        out.assign("1");
        return;
    }
    std::string_view a = significant(num1);
    if (!allDigits(a) || !allDigits(b)) {
        out.assign("0");
        return;
    }
    bignum_detail::divideDigits(a, b, out);
}

int NumberHelper::CompareTwoStringNum(std::string_view num1, std::string_view num2) {
    std::string_view a = significant(num1);
    std::string_view b = significant(num2);
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
    if (a.empty()) return 0;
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
