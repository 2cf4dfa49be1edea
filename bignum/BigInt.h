#pragma once
// A signed decimal integer of any size, for hit points, attack values, prices and gold. The
// magnitude is a digit text (`value`, most significant first, never signed), the sign a flag, and
// `isNull` marks a number not yet computed. Texts are wrapped as they are (007 stays 007) after a
// digit check; results of -, * and / carry no leading zeros, sums keep the longer operand's.
// Zero may carry the sign flag ("-0", below a plain 0).
//
// == and the ordering operators compare numerically; Equals and std::hash/std::equal_to compare
// the texts themselves (007 and 7 are different keys), so BigInt works as an unordered_map key.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct BigInt {
    std::optional<std::string> value;  // absent only in the null big number
    bool isNegative = false;
    bool isNull = false;

    BigInt() = default;

    // conversions

    // Validates the text: an optional leading "-" and one or more digits. Anything else logs
    // "Error,数字不合法" + the text (without its "-") and gives 0 with that sign. Empty gives 0.
    BigInt(std::string_view text);
    BigInt(const std::string& text) : BigInt(std::string_view(text)) {}
    BigInt(std::string&& text);
    BigInt(const char* text);  // nullptr is treated as the empty text
    BigInt(std::int32_t number);
    // A truth value, whichever, gives the null big number (used as "not computed yet").
    template <class B>
    requires std::same_as<B, bool> BigInt(B) : isNull(true) {}

    std::string ToString() const&;
    // A temporary hands its digit text over instead of copying it: (a + b).ToString().
    std::string ToString() &&;
    static bool IsNullOrEmpty(const BigInt& a) { return a.isNull; }

    // arithmetic (operands are read through value and isNegative only)

    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    friend BigInt operator/(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, std::int32_t n);
    // a * f truncated toward zero, with f resolved to six decimals; both orders agree.
    friend BigInt operator*(const BigInt& a, float f);
    friend BigInt operator*(float f, const BigInt& a) { return a * f; }
    // a / b as a float, from leading digits when the texts are long.
    static float DivFloat(const BigInt& a, const BigInt& b);

    // numeric comparisons

    friend bool operator<(const BigInt& a, const BigInt& b);
    friend bool operator>(const BigInt& a, const BigInt& b);
    friend bool operator<=(const BigInt& a, const BigInt& b);
    friend bool operator>=(const BigInt& a, const BigInt& b);  // false when either has no value
    friend bool operator==(const BigInt& a, const BigInt& b);
    friend bool operator!=(const BigInt& a, const BigInt& b) { return !(a == b); }

    // identity as a key

    bool Equals(const BigInt& other) const { return value == other.value && isNegative == other.isNegative; }
    std::size_t GetHashCode() const;

    // display with unit suffixes (BigIntUnitFormat.cpp)

    std::string ToUnitFormat() const;
    // A missing or empty text shows as "0". The overloads only spare callers a conversion.
    static std::string BigInt2UnitFormat(std::string_view Value);
    static std::string BigInt2UnitFormat(const std::string& Value) {
        return BigInt2UnitFormat(std::string_view(Value));
    }
    static std::string BigInt2UnitFormat(const char* Value) {
        return BigInt2UnitFormat(Value ? std::string_view(Value) : std::string_view());
    }
    static std::string BigInt2UnitFormat(const std::optional<std::string>& Value) {
        return BigInt2UnitFormat(Value ? std::string_view(*Value) : std::string_view());
    }
    static std::string BigInt2UnitFormat2(std::string_view Value);
    static std::string BigInt2UnitFormat2(const std::string& Value) {
        return BigInt2UnitFormat2(std::string_view(Value));
    }
    static std::string BigInt2UnitFormat2(const char* Value) {
        return BigInt2UnitFormat2(Value ? std::string_view(Value) : std::string_view());
    }
    static std::string BigInt2UnitFormat2(const std::optional<std::string>& Value) {
        return BigInt2UnitFormat2(Value ? std::string_view(*Value) : std::string_view());
    }

  private:
    std::string_view digits() const { return value ? std::string_view(*value) : std::string_view(); }
    void assignChecked(std::string_view taken);
};

template <>
struct std::hash<BigInt> {
    std::size_t operator()(const BigInt& b) const noexcept { return b.GetHashCode(); }
};

// Hash containers must use the same equality as the hash, which is the identity one.
template <>
struct std::equal_to<BigInt> {
    bool operator()(const BigInt& a, const BigInt& b) const { return a.Equals(b); }
};
