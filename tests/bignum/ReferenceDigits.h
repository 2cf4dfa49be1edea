#pragma once
// Slow, literal digit-by-digit arithmetic on digit texts, written independently of the library
// from the rules the game relies on, to cross-check the machine-word code on many operands.

#include <string>
#include <vector>

namespace bignum_ref {

// "1" followed by zeros up to n digits, or a head followed by zeros.
inline std::string digitsOf(std::size_t n, const char* head = "1") {
    std::string s(head);
    s.resize(n, '0');
    return s;
}

inline std::string strip(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    return s.substr(i);
}

inline int compare(const std::string& x, const std::string& y) {
    std::string a = strip(x), b = strip(y);
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    return 0;
}

// big - small with big >= small, leading zeros stripped ("" when equal).
inline std::string sub(const std::string& big, const std::string& small) {
    std::string out;
    int borrow = 0;
    for (std::size_t k = 0; k < big.size(); ++k) {
        int d = big[big.size() - 1 - k] - '0' - (k < small.size() ? small[small.size() - 1 - k] - '0' : 0) -
                borrow;
        borrow = d < 0;
        out.push_back(static_cast<char>('0' + (borrow ? d + 10 : d)));
    }
    return strip(std::string(out.rbegin(), out.rend()));
}

// Schoolbook product, "" for zero.
inline std::string mul(const std::string& a, const std::string& b) {
    std::vector<int> r(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t k = b.size(); k-- > 0;) {
            r[i + k + 1] += (a[i] - '0') * (b[k] - '0');
            r[i + k] += r[i + k + 1] / 10;
            r[i + k + 1] %= 10;
        }
    std::string out;
    for (int d : r)
        if (!out.empty() || d != 0) out.push_back(static_cast<char>('0' + d));
    return out;
}

// Long division by repeated subtraction over the significant digits; b is not zero.
inline std::string div(const std::string& a0, const std::string& b0) {
    std::string a = strip(a0), b = strip(b0), rem, q;
    for (char c : a) {
        rem.push_back(c);
        int count = 0;
        while (compare(rem, b) >= 0) {
            rem = sub(rem, b);
            ++count;
        }
        if (!q.empty() || count != 0) q.push_back(static_cast<char>('0' + count));
    }
    return q.empty() ? "0" : q;
}

}  // namespace bignum_ref
