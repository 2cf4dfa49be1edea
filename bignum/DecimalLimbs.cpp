#include "bignum/DecimalLimbs.h"

#include <bit>
#include <cstring>
#include <vector>

namespace bignum_detail {
namespace {

using Limbs = std::vector<std::uint32_t>;
__extension__ typedef unsigned __int128 U128;
using Wide = std::vector<std::uint64_t>;

// Grown on demand and kept, so steady-state multiplication and division allocate nothing but the
// result text.
struct Scratch {
    Limbs a, b, r, q, un;
    Wide wide;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

std::uint32_t parseSmall(const char* p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + static_cast<std::uint32_t>(p[i] - '0');
    return v;
}

// Eight digits at once (multiply-and-shift pairing of neighbouring digits).
std::uint32_t parseEight(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return parseSmall(p, 8);
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v = (v & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
    v = (v & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
    return static_cast<std::uint32_t>((v & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32);
}

std::uint32_t parseNine(const char* p) {
    return static_cast<std::uint32_t>(p[0] - '0') * 100000000u + parseEight(p + 1);
}

std::uint64_t parseU64(std::string_view s) {
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) v = v * 100000000u + parseEight(s.data() + i);
    for (; i < s.size(); ++i) v = v * 10 + static_cast<std::uint64_t>(s[i] - '0');
    return v;
}

void toLimbs(std::string_view s, Limbs& out) {
    std::size_t n = s.size();
    std::size_t count = (n + kLimbDigits - 1) / kLimbDigits;
    out.resize(count);
    const char* end = s.data() + n;
    for (std::size_t i = 0; i + 1 < count; ++i) out[i] = parseNine(end - kLimbDigits * (i + 1));
    out[count - 1] = parseSmall(s.data(), n - kLimbDigits * (count - 1));
}

void writeNine(char* p, std::uint32_t v) {
    p[0] = static_cast<char>('0' + v / 100000000u);
    v %= 100000000u;
    std::memcpy(p + 1, kPairs + 2 * (v / 1000000u), 2);
    std::memcpy(p + 3, kPairs + 2 * (v / 10000u % 100u), 2);
    std::memcpy(p + 5, kPairs + 2 * (v / 100u % 100u), 2);
    std::memcpy(p + 7, kPairs + 2 * (v % 100u), 2);
}

// Two digits per step from the pair table.
void appendU64(std::uint64_t v, std::string& out) {
    char buf[20];
    char* p = buf + sizeof buf;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * v, 2);
    } else {
        *--p = static_cast<char>('0' + v);
    }
    out.append(p, buf + sizeof buf);
}

constexpr std::uint64_t kTen19 = 10000000000000000000ull;

// At most 38 digits.
U128 parseU128(std::string_view s) {
    if (s.size() <= 19) return parseU64(s);
    const std::size_t head = s.size() - 19;
    return static_cast<U128>(parseU64(s.substr(0, head))) * kTen19 + parseU64(s.substr(head));
}

void appendU128(U128 v, std::string& out) {
    if ((v >> 64) == 0) {
        appendU64(static_cast<std::uint64_t>(v), out);
        return;
    }
    appendU64(static_cast<std::uint64_t>(v / kTen19), out);
    std::uint64_t low = static_cast<std::uint64_t>(v % kTen19);
    char buf[19];
    for (std::size_t i = 19; i-- > 0; low /= 10) buf[i] = static_cast<char>('0' + low % 10);
    out.append(buf, 19);
}

// Appends limbs[0..count) most significant first, the top limb without leading zeros.
void appendLimbs(const std::uint32_t* limbs, std::size_t count, std::string& out) {
    while (count > 1 && limbs[count - 1] == 0) --count;
    char top[kLimbDigits];
    writeNine(top, limbs[count - 1]);
    std::size_t lead = 0;
    while (lead + 1 < kLimbDigits && top[lead] == '0') ++lead;
    const std::size_t at = out.size();
    out.resize(at + (kLimbDigits - lead) + kLimbDigits * (count - 1));
    char* p = out.data() + at;
    std::memcpy(p, top + lead, kLimbDigits - lead);
    p += kLimbDigits - lead;
    for (std::size_t i = count - 1; i-- > 0; p += kLimbDigits) writeNine(p, limbs[i]);
}

// num / d and num % d for num below 10^18, without a hardware division: the quotient estimated
// from a floating-point reciprocal is off by at most one (53-bit precision against 60-bit
// operands), and one integer correction step settles it.
struct Divisor {
    std::uint64_t d;
    double inverse;
    explicit Divisor(std::uint64_t value) : d(value), inverse(1.0 / static_cast<double>(value)) {}

    std::uint64_t divide(std::uint64_t num, std::uint64_t& rem) const {
        auto q = static_cast<std::uint64_t>(static_cast<double>(num) * inverse);
        auto r = static_cast<std::int64_t>(num - q * d);
        const auto sd = static_cast<std::int64_t>(d);
        while (r < 0) {
            --q;
            r += sd;
        }
        while (r >= sd) {
            ++q;
            r -= sd;
        }
        rem = static_cast<std::uint64_t>(r);
        return q;
    }
};

void divideShort(const Limbs& u, std::uint32_t d, Limbs& q) {
    q.resize(u.size());
    const Divisor div(d);
    std::uint64_t rem = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        q[i] = static_cast<std::uint32_t>(div.divide(rem * kLimbBase + u[i], rem));
    }
}

// r[0..n] -= qd * v[0..n); returns the new top limb r[n], negative if qd was too large. The
// products are split into limb halves first, so the only chain from limb to limb is a borrow of
// at most two.
std::int64_t mulSub(std::uint32_t* r, const std::uint32_t* v, std::size_t n, std::uint64_t qd) {
    const auto sB = static_cast<std::int64_t>(kLimbBase);
    std::uint64_t hiPrev = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t p = qd * v[i];
        const std::uint64_t hi = p / kLimbBase;
        auto t = static_cast<std::int64_t>(r[i]) - static_cast<std::int64_t>(p - hi * kLimbBase) -
                 static_cast<std::int64_t>(hiPrev) - borrow;
        borrow = static_cast<std::int64_t>(t < 0) + static_cast<std::int64_t>(t < -sB);
        r[i] = static_cast<std::uint32_t>(t + borrow * sB);
        hiPrev = hi;
    }
    return static_cast<std::int64_t>(r[n]) - static_cast<std::int64_t>(hiPrev) - borrow;
}

// r[0..n] += v[0..n) (after a quotient digit that was one too large).
void addBack(std::uint32_t* r, const std::uint32_t* v, std::size_t n, std::int64_t& top) {
    std::uint64_t c = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t s = static_cast<std::uint64_t>(r[i]) + v[i] + c;
        c = s >= kLimbBase;
        r[i] = static_cast<std::uint32_t>(c ? s - kLimbBase : s);
    }
    top += static_cast<std::int64_t>(c);
}

// r[0..n] >= v[0..n)?
bool atLeast(const std::uint32_t* r, const std::uint32_t* v, std::size_t n) {
    if (r[n] != 0) return true;
    for (std::size_t i = n; i-- > 0;)
        if (r[i] != v[i]) return r[i] > v[i];
    return true;
}

// r[0..n] -= v[0..n) for r >= v (after a quotient digit that was one too small).
void subOnce(std::uint32_t* r, const std::uint32_t* v, std::size_t n) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t t = static_cast<std::int64_t>(r[i]) - v[i] - borrow;
        borrow = t < 0;
        r[i] = static_cast<std::uint32_t>(t < 0 ? t + static_cast<std::int64_t>(kLimbBase) : t);
    }
    r[n] = static_cast<std::uint32_t>(static_cast<std::int64_t>(r[n]) - borrow);
}

// Long division of limbs (schoolbook, one base-10^9 quotient digit per step); v has at least two
// limbs and u >= v. Each quotient digit is estimated from the leading limbs in double precision:
// three limbs of the divisor (all of them if it has two) and one more of the running remainder
// leave a relative error far below 10^-14, and the estimate is lowered by that much, so it is the
// true digit or one less. One less shows as a remainder still >= v and costs one extra subtraction;
// the divisor needs no scaling. The remainder is left behind in un.
void divideLong(const Limbs& u, const Limbs& v, Limbs& un, Limbs& q) {
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n;
    const auto B = static_cast<double>(kLimbBase);

    un.assign(u.begin(), u.end());
    un.push_back(0);
    q.assign(m + 1, 0);

    const std::size_t k = n < 3 ? n : 3;
    double vTop = 0;
    for (std::size_t i = n; i-- > n - k;) vTop = vTop * B + v[i];
    const double inverse = (1.0 - 1e-14) / vTop;
    const double powB[4] = {1.0, B, B * B, B * B * B};

    for (std::size_t j = m + 1; j-- > 0;) {
        std::uint32_t* r = un.data() + j;
        // Summed as a tree rather than by Horner's rule: the terms do not wait for each other.
        const std::uint32_t* t = r + (n - k);
        double rTop = static_cast<double>(t[k]) * powB[k] + static_cast<double>(t[k - 1]) * powB[k - 1];
        if (k == 3)
            rTop += static_cast<double>(t[1]) * B + static_cast<double>(t[0]);
        else
            rTop += static_cast<double>(t[0]);
        const double estimate = rTop * inverse;
        std::uint64_t qd = estimate >= 1.0 ? static_cast<std::uint64_t>(estimate) : 0;
        if (qd >= kLimbBase) qd = kLimbBase - 1;
        if (qd != 0) {
            std::int64_t top = mulSub(r, v.data(), n, qd);
            while (top < 0) {  // not expected with the lowered estimate; kept as a guard
                addBack(r, v.data(), n, top);
                --qd;
            }
            r[n] = static_cast<std::uint32_t>(top);
        }
        while (atLeast(r, v.data(), n)) {
            subOnce(r, v.data(), n);
            ++qd;
        }
        q[j] = static_cast<std::uint32_t>(qd);
    }
}

}  // namespace

void multiplyDigits(std::string_view a, std::string_view b, std::string& out) {
    out.reserve(out.size() + a.size() + b.size());
    // Both fit one machine word and so does the product (below 10^19).
    if (a.size() + b.size() <= 19) {
        appendU64(parseU64(a) * parseU64(b), out);
        return;
    }
    Scratch& s = scratch();
    toLimbs(a, s.a);
    toLimbs(b, s.b);
    const std::size_t na = s.a.size(), nb = s.b.size();
    // Column sums stay in 64 bits for 18 rows of products below 10^18 each, so carries are only
    // propagated every 18 rows instead of after every product.
    constexpr std::size_t kRowsPerCarry = 18;
    Wide& r = s.wide;
    r.assign(na + nb, 0);
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t ai = s.a[i];
        std::uint64_t* row = r.data() + i;
        for (std::size_t j = 0; j < nb; ++j) row[j] += ai * s.b[j];
        if ((i + 1) % kRowsPerCarry == 0 || i + 1 == na) {
            std::uint64_t carry = 0;
            for (std::size_t k = 0; k < r.size(); ++k) {
                std::uint64_t t = r[k] + carry;
                r[k] = t % kLimbBase;
                carry = t / kLimbBase;
            }
        }
    }
    s.r.resize(r.size());
    for (std::size_t k = 0; k < r.size(); ++k) s.r[k] = static_cast<std::uint32_t>(r[k]);
    appendLimbs(s.r.data(), s.r.size(), out);
}

void divideDigits(std::string_view a, std::string_view b, std::string& out) {
    out.reserve(out.size() + a.size() - b.size() + 1);
    if (a.size() <= 19) {
        appendU64(parseU64(a) / parseU64(b), out);
        return;
    }
    // Up to 38 digits over up to 19: two machine words over one.
    if (a.size() <= 38 && b.size() <= 19) {
        appendU128(parseU128(a) / parseU64(b), out);
        return;
    }
    Scratch& s = scratch();
    toLimbs(a, s.a);
    if (b.size() <= kLimbDigits) {
        divideShort(s.a, parseSmall(b.data(), b.size()), s.q);
    } else {
        toLimbs(b, s.b);
        divideLong(s.a, s.b, s.un, s.q);
    }
    appendLimbs(s.q.data(), s.q.size(), out);
}

}  // namespace bignum_detail
