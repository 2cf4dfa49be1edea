#pragma once
// Text helpers for big numbers: a digit text (optionally signed) to BigInt, and straight to its
// short display form. Both validate like the BigInt conversion, logging invalid texts.

#include <string>
#include <string_view>

#include "bignum/BigInt.h"

inline BigInt ToBigInt(std::string_view text) {
    return BigInt(text);
}
inline std::string ToUnitFormat(std::string_view text) {
    return BigInt(text).ToUnitFormat();
}
