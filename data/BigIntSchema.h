#pragma once
// How a BigInt is stored in a record: a nested value-type record "BigInt" with the digit text
// `value` (null for a number that has none), `isNegative` and `isNull`, in that order. Include
// this wherever a record with BigInt members is written or read.

#include <string_view>

#include "bignum/BigInt.h"
#include "framework/serialize/NrbfSchema.h"

template <>
struct BaseFramework::NrbfSchema<BigInt> {
    static constexpr std::string_view className = "BigInt";
    static constexpr bool isValueType = true;
    template <class M>
    static void Describe(M& members, BigInt& value) {
        members("value", value.value)("isNegative", value.isNegative)("isNull", value.isNull);
    }
};
