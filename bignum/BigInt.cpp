#include "bignum/BigInt.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "bignum/DecimalLimbs.h"
#include "bignum/NumberHelper.h"
#include "engine/core/Log.h"

using bignum_detail::allDigits;

namespace {

void logInvalid(std::string_view taken) {
    std::string message = "Error,数字不合法";
    message.append(taken);
    engine::log::error(message);
}

// Products and quotients are digits by construction (their inputs are checked on the way in), so
// only the empty text (zero product, empty quotient) needs turning into "0".
void finishChecked(BigInt& r) {
    if (r.value->empty()) r.value->assign(1, '0');
}

// Sums and differences are checked like a converted text: besides the empty text, a text that is
// not all digits (only possible when a caller wrote `value` by hand) is rejected with the usual
// message.
void finish(BigInt& r) {
    std::string& v = *r.value;
    if (v.empty()) {
        v.assign(1, '0');
    } else if (!allDigits(v)) {
        logInvalid(v);
        v.assign(1, '0');
    }
}

// An empty result with room for `digits` digits and a sign, so that neither the operation nor a
// ToString() on the temporary result has to grow the text again.
BigInt withValue(bool negative, std::size_t digits) {
    BigInt r;
    r.value.emplace();
    r.value->reserve(digits + 1);
    r.isNegative = negative;
    return r;
}

std::size_t longer(std::string_view a, std::string_view b) {
    return a.size() > b.size() ? a.size() : b.size();
}

// The float in fixed-point form with one decimal (nearest tenth, "." as separator), with the
// usual words for the values that have no digits; those then fail the digit check.
std::string fixedOneDecimal(float x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.1f}", x);
}

// Digit text to float; texts too large for a float (39 digits and more) come out as infinity.
float digitsToFloat(std::string_view s) {
    char buf[48];
    if (s.size() >= sizeof buf) return HUGE_VALF;
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    return std::strtof(buf, nullptr);
}

double digitsToDouble(std::string_view s) {
    char buf[48];
    if (s.size() >= sizeof buf) return HUGE_VAL;
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    return std::strtod(buf, nullptr);
}

// a / b of two short digit texts. When a text exceeds the float range the quotient is taken in
// double precision instead, so two large numbers of similar size still give their true share
// rather than infinity over infinity.
float shortQuotient(std::string_view a, std::string_view b) {
    float fa = digitsToFloat(a);
    float fb = digitsToFloat(b);
    if (!std::isinf(fa) && !std::isinf(fb)) return fa / fb;
    return static_cast<float>(digitsToDouble(a) / digitsToDouble(b));
}

}  // namespace

// conversions

void BigInt::assignChecked(std::string_view taken) {
    if (!taken.empty() && allDigits(taken)) {
        value.emplace(taken);
        return;
    }
    logInvalid(taken);
    value.emplace(1, '0');
}

BigInt::BigInt(std::string_view text) {
    if (text.empty()) {
        value.emplace(1, '0');
        return;
    }
    if (text.front() == '-') {
        isNegative = true;
        text.remove_prefix(1);
    }
    assignChecked(text);
}

BigInt::BigInt(std::string&& text) {
    std::string_view view(text);
    if (view.empty() || view.front() == '-' || !allDigits(view)) {
        *this = BigInt(view);
        return;
    }
    value.emplace(std::move(text));
}

BigInt::BigInt(const char* text) : BigInt(text ? std::string_view(text) : std::string_view()) {}

BigInt::BigInt(std::int32_t number) : value(std::to_string(std::llabs(number))), isNegative(number < 0) {}

std::string BigInt::ToString() && {
    if (!value) return isNegative ? std::string(1, '-') : std::string();
    std::string out = std::move(*value);
    if (isNegative) out.insert(out.begin(), '-');
    return out;
}

std::string BigInt::ToString() const& {
    std::string out;
    if (isNegative) out.push_back('-');
    if (value) out.append(*value);
    return out;
}

std::size_t BigInt::GetHashCode() const {
    return value ? std::hash<std::string>{}(*value) : 0;
}

// arithmetic

namespace {

// a + b when `same` (the signs agree for a sum, differ for a difference), else a - b, following
// the sign table. One result object and one return, so the result is built in place.
BigInt addOrSubtract(bool aNegative, bool same, std::string_view da, std::string_view db) {
    BigInt r = withValue(same && aNegative, longer(da, db) + 1);
    if (same) {
        NumberHelper::AddInto(*r.value, da, db);
    } else if (aNegative) {
        NumberHelper::SubInto(*r.value, db, da, r.isNegative);
    } else {
        NumberHelper::SubInto(*r.value, da, db, r.isNegative);
    }
    finish(r);
    return r;
}

}  // namespace

BigInt operator+(const BigInt& a, const BigInt& b) {
    return addOrSubtract(a.isNegative, a.isNegative == b.isNegative, a.digits(), b.digits());
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    return addOrSubtract(a.isNegative, a.isNegative != b.isNegative, a.digits(), b.digits());
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt r = withValue(a.isNegative != b.isNegative, a.digits().size() + b.digits().size());
    NumberHelper::MutInto(*r.value, a.digits(), b.digits());
    finishChecked(r);
    return r;
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    BigInt r = withValue(a.isNegative != b.isNegative, a.digits().size() + 1);
    NumberHelper::DivInto(*r.value, a.digits(), b.digits());
    finishChecked(r);
    return r;
}

BigInt operator*(const BigInt& a, std::int32_t n) {
    return a * BigInt(std::to_string(n));
}

BigInt operator*(const BigInt& a, float f) {
    // Scale to six decimals and round to the tenth as the text form does, then multiply exactly
    // and drop the six decimals again.
    std::string scaled = fixedOneDecimal(f * 1000000.0f);
    std::size_t dot = scaled.find('.');
    if (dot != std::string::npos) scaled.resize(dot);
    BigInt product = a * BigInt(std::move(scaled));
    std::string& v = *product.value;
    if (v.size() <= 6) {
        v.assign(1, '0');
    } else {
        v.resize(v.size() - 6);
    }
    return product;
}

float BigInt::DivFloat(const BigInt& a, const BigInt& b) {
    std::string_view sa = a.digits();
    std::string_view sb = b.digits();
    const std::size_t la = sa.size(), lb = sb.size();
    float r;
    if (la < 40 && lb < 40) {
        r = shortQuotient(sa, sb);
    } else if ((la > lb ? la - lb : lb - la) > 10) {
        r = la > lb ? 1.0f : 0.0f;
    } else {
        // Cut both by the same power of ten, keeping the shorter one's leading digit.
        std::size_t m = la < lb ? la : lb;
        r = shortQuotient(sa.substr(0, la - m + 1), sb.substr(0, lb - m + 1));
    }
    return a.isNegative != b.isNegative ? -r : r;
}

// numeric comparisons

bool operator<(const BigInt& a, const BigInt& b) {
    if (a.isNegative != b.isNegative) return a.isNegative;
    int c = NumberHelper::CompareTwoStringNum(a.digits(), b.digits());
    return a.isNegative ? c > 0 : c < 0;
}

bool operator>(const BigInt& a, const BigInt& b) {
    if (a.isNegative != b.isNegative) return b.isNegative;
    int c = NumberHelper::CompareTwoStringNum(a.digits(), b.digits());
    return a.isNegative ? c < 0 : c > 0;
}

bool operator<=(const BigInt& a, const BigInt& b) {
    if (a.isNegative != b.isNegative) return a.isNegative;
    int c = NumberHelper::CompareTwoStringNum(a.digits(), b.digits());
    return a.isNegative ? c >= 0 : c <= 0;
}

bool operator>=(const BigInt& a, const BigInt& b) {
    if (!a.value || !b.value) return false;
    if (a.isNegative != b.isNegative) return b.isNegative;
    int c = NumberHelper::CompareTwoStringNum(a.digits(), b.digits());
    return a.isNegative ? c <= 0 : c >= 0;
}

bool operator==(const BigInt& a, const BigInt& b) {
    if (a.isNegative != b.isNegative) return false;
    return NumberHelper::CompareTwoStringNum(a.digits(), b.digits()) == 0;
}
