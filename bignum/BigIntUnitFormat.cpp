#include "bignum/BigInt.h"
#include "bignum/UnitsHelper.h"

namespace {

void appendUnit(std::string& out, std::size_t k) {
    auto unit = UnitsHelper::GetInstace().GetUnit(k < UnitsHelper::RowNum ? static_cast<int>(k) : -1);
    if (unit) out.append(*unit);
}

}  // namespace

// Leading one to three digits, one truncated decimal unless it is 0, and the unit of the power
// of 1000: 1234 -> "1.2K", 1050 -> "1K". Below four characters the text shows as it is.
std::string BigInt::BigInt2UnitFormat(std::string_view Value) {
    if (Value.empty()) return "0";
    const std::size_t L = Value.size();
    if (L < 4) return std::string(Value);
    const std::size_t k = (L - 1) / 3;
    const std::size_t h = L - 3 * k;
    std::string out(Value.substr(0, h));
    const char d = Value[h];
    if (d != '0') {
        out.push_back('.');
        out.push_back(d);
    }
    appendUnit(out, k);
    return out;
}

// Head digits, ",", the next three digits and the unit one step below: 1234567 -> "1,234K".
std::string BigInt::BigInt2UnitFormat2(std::string_view Value) {
    if (Value.empty()) return "0";
    const std::size_t L = Value.size();
    if (L < 4) return std::string(Value);
    const std::size_t k = (L - 1) / 3;
    const std::size_t h = L - 3 * k;
    std::string out(Value.substr(0, h));
    out.push_back(',');
    out.append(Value.substr(h, 3));
    appendUnit(out, k - 1);
    return out;
}

// The magnitude only: a negative number shows without its sign.
std::string BigInt::ToUnitFormat() const {
    return BigInt2UnitFormat(value);
}
